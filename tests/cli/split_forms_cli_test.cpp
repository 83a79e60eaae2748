#include <gtest/gtest.h>

#include <filesystem>

#include "core/molecules/compound_identity.h"
#include "tests/support/cli_runner.h"
#ifdef IDENTITY_HAVE_ZLIB
#include "tests/support/gzip_bytes.h"
#endif
#include "tests/support/npy_bytes.h"
#include "tests/support/temp_dir.h"

namespace identity {
namespace {

using test::CliResult;
using test::RunCli;
using test::TempDir;

// One split of 12 records written in every form: all four sets, a record in no set, compounds
// with a comma and a double quote; the table with a byte-order mark and CR LF.
const std::string kForms = std::string(IDENTITY_TEST_DATA) + "/split_forms/";
// The folder's files are gzip: a build without zlib leaves it out.
const std::vector<std::string> kEveryForm{kForms + "split.txt", kForms + "split.csv", kForms + "split.json",
#ifdef IDENTITY_HAVE_ZLIB
                                          kForms + "split"
#endif
};
const std::string kOther = kForms + "other.txt";
const std::string kLabels = "--labels=train=+,inv=-,val=#,test=*";

// The output from its first empty line on, where the names of the splits no longer show.
std::string WithoutNames(const std::string& output) {
  const auto empty = output.find("\n\r\n") != std::string::npos ? output.find("\n\r\n") : output.find("\n\n");
  return output.substr(empty);
}

// The record numbers and markers of --differences, without the keys: a table's key is its label.
std::string RecordsAndMarkers(const std::string& differences) {
  std::string kept;
  std::size_t start = 0;
  while (start < differences.size()) {
    const std::size_t end = differences.find('\n', start);
    std::size_t third = start;
    for (int i = 0; i < 3; ++i) third = differences.find('\t', third) + 1;
    kept += differences.substr(start, third - start) + '\n';
    start = end + 1;
  }
  return kept;
}

TEST(SplitFormsCliTest, TheSameSplitInEveryFormGivesTheSameResults) {
  const std::vector<std::vector<std::string>> modes{{}, {"--table"}, {"--table", "--format=csv"}, {"--differences"}};
  for (const auto& mode : modes) {
    std::vector<std::string> args = mode;
    args.insert(args.end(), {kLabels, kEveryForm[0], kOther});
    const CliResult markers = RunCli(args);
    ASSERT_EQ(markers.exitCode, cli_exit::kSuccess) << markers.err;
    for (const std::string& form : kEveryForm) {
      args.end()[-2] = form;
      const CliResult result = RunCli(args);
      EXPECT_EQ(result.exitCode, cli_exit::kSuccess) << form << ": " << result.err;
      if (mode == std::vector<std::string>{"--differences"}) {
        EXPECT_EQ(RecordsAndMarkers(result.out), RecordsAndMarkers(markers.out)) << form;
      } else if (mode.size() == 2) {
        const auto figures = [](const std::string& csv) {
          std::string kept;
          for (std::size_t start = 0; start < csv.size(); start = csv.find('\n', start) + 1) {
            const std::string line = csv.substr(start, csv.find('\n', start) - start);
            kept += line.substr(line.find(',', line.find(',') + 1)) + '\n';
          }
          return kept;
        };
        EXPECT_EQ(figures(result.out), figures(markers.out)) << form;
      } else {
        EXPECT_EQ(WithoutNames(result.out), WithoutNames(markers.out)) << form;
      }
    }
  }
}

TEST(SplitFormsCliTest, PairwiseTakesEveryFormAndEverySplitOfAJsonFile) {
  TempDir dir;
  test::WriteFile(dir / "folds.json", R"([{"train": "0-9", "test": "10,11"}, {"train": "2-11", "test": "0-1"}])");
  std::vector<std::string> args{"--pairwise", "--format=csv", kLabels};
  args.insert(args.end(), kEveryForm.begin(), kEveryForm.end());
  args.push_back(dir / "folds.json");
  const CliResult result = RunCli(args);
  ASSERT_EQ(result.exitCode, cli_exit::kSuccess) << result.err;
  EXPECT_NE(result.out.find("/split.csv," + kForms + "split.json,12,100.0,100.0,1.0000,1.0\n"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find((dir / "folds.json:1,") + (dir / "folds.json:2,12,66.7,")), std::string::npos)
      << result.out;
}

TEST(SplitFormsCliTest, CompoundsOfATableAreCheckedAgainstAMarkerFile) {
  const CliResult same = RunCli({"--check-compounds", kLabels, kForms + "split.txt", kForms + "split.csv"});
  EXPECT_EQ(same.exitCode, cli_exit::kSuccess) << same.err;
  EXPECT_EQ(same.out, "The 12 records of both splits list the same compounds in the same order.\n");
  const CliResult other =
      RunCli({"--check-compounds", kLabels, "--compound-column=id", kForms + "split.txt", kForms + "split.csv"});
  EXPECT_EQ(other.exitCode, cli_exit::kCompoundsDiffer);
  EXPECT_EQ(other.out.substr(0, other.out.find('\n')), "1\t\"CCO\"\t\"m1\"");
}

TEST(SplitFormsCliTest, OptionsForTablesReachTheReader) {
  TempDir dir;
  test::WriteFile(dir / "a.tsv", "m1\ttrain\nm2\ttest\n");
  test::WriteFile(dir / "b.txt", "id;fold;set\nm1;x;VAL\nm2;y;test\n");
  test::WriteFile(dir / "c.csv", "+1 CCO\n*2 CCN\n");
  test::WriteFile(dir / "d.txt", "*1 m1\n*2 m2\n");
  const CliResult noHeader = RunCli({"--differences", "--no-header", dir / "a.tsv", dir / "d.txt"});
  EXPECT_EQ(noHeader.exitCode, cli_exit::kSuccess) << noHeader.err;
  EXPECT_EQ(noHeader.out, "1\t+\t*\t\"+train\"\t\"*1 \"\n");
  const CliResult semicolons =
      RunCli({"--split-format=table", "--delimiter=;", "--label-column=set", "--differences", dir / "b.txt", "-"},
             LocalFiles(), "id;set\nm1;TRAIN\nm2;test\n");
  EXPECT_EQ(semicolons.exitCode, cli_exit::kSuccess) << semicolons.err;
  EXPECT_EQ(semicolons.out, "1\t#\t+\t\"#VAL\"\t\"+TRAIN\"\n");
  const CliResult markers = RunCli({"--split-format=markers", "--differences", dir / "c.csv", dir / "d.txt"});
  EXPECT_EQ(markers.exitCode, cli_exit::kSuccess) << markers.err;
  EXPECT_EQ(markers.out, "1\t+\t*\t\"+1 \"\t\"*1 \"\n");
}

TEST(SplitFormsCliTest, BadInputIsAnErrorAndNothingIsWritten) {
  TempDir dir;
  const std::string good = dir / "good.txt";
  test::WriteFile(good, "+1 CCO\n+2 CCN\n");
  test::WriteFile(dir / "quote.csv", "id,split\n1,train\n2,\"test\n");
  test::WriteFile(dir / "short.csv", "id,smiles,split\n1,CCO,train\n2,CCN\n");
  test::WriteFile(dir / "header.csv", "id,split\n");
  test::WriteFile(dir / "fold.csv", "id,split\n1,train\n2,fold3\n");
  test::WriteFile(dir / "corrupt.csv.gz", "id,split\n1,train\n");
  test::WriteFile(dir / "parse.json", "[{\"train\": [0, 1]}");
  test::WriteFile(dir / "shape.json", "{\"train\": {\"rows\": [0]}}");
  test::WriteFile(dir / "two.json", "[{\"train\": [0, 1]}, {\"test\": [0, 1]}]");
  test::WriteFile(dir / "deep.json", std::string(100'000, '[') + std::string(100'000, ']'));
  std::filesystem::create_directory(dir / "folder");
  test::WriteFile(dir / "folder/smiles.csv", "");

  struct Case {
    std::string split;
    std::string message;
  };
  const std::vector<Case> cases{
      {"quote.csv", "quote.csv: line 3: a quoted field is not closed at the end of the file"},
      {"short.csv", "short.csv: line 3: 2 fields, too few for the label column (3)"},
      {"header.csv", "header.csv: the table holds a header and no records"},
      {"fold.csv", "fold.csv: line 3: unknown set label \"fold3\"; map it with --labels"},
#ifdef IDENTITY_HAVE_ZLIB
      {"corrupt.csv.gz", "corrupt.csv.gz: the gzip data is corrupt (incorrect header check)"},
#else
      {"corrupt.csv.gz", "corrupt.csv.gz: this build reads no gzip files: it was made without zlib"},
#endif
      {"parse.json",
       "parse.json: the JSON does not parse at byte 19: syntax error while parsing array - "
       "unexpected end of input; expected ']'"},
      {"shape.json", "shape.json: \"train\": a list is an array of row numbers or a string of ranges"},
      {"two.json:3", "two.json: the file holds 2 splits; there is no split 3"},
      {"two.json", "two.json: the file holds 2 splits; name one as " + (dir / "two.json") + ":K"},
      {"deep.json",
       "deep.json: the JSON nests arrays and objects more than 64 deep at byte 65; index lists nest a few deep"},
      {"folder", "folder: the folder holds no index file named train, val or test"},
  };
  for (const Case& c : cases) {
    for (const auto& mode : std::vector<std::string>{"--table", "--differences", "--pairwise"}) {
      if (c.split == "two.json" && mode == "--pairwise") continue;  // there it stands for both splits
      const CliResult result = RunCli({mode, "-o", dir / "out.txt", good, dir / c.split});
      EXPECT_EQ(result.exitCode, cli_exit::kInOutError) << c.split << mode;
      EXPECT_EQ(result.err, "identity-cli: " + (dir / c.message) + "\n") << mode;
      EXPECT_FALSE(test::FileExists(dir / "out.txt")) << c.split << mode;
    }
  }
#ifdef IDENTITY_HAVE_ZLIB
  const std::string compressed = test::GzipBytes(test::ReadFile(kForms + "split.csv"));
  test::WriteFile(dir / "cut.csv.gz", compressed.substr(0, compressed.size() - 2));
  const CliResult cut = RunCli({kLabels, kForms + "split.txt", dir / "cut.csv.gz"});
  EXPECT_EQ(cut.err, "identity-cli: " + (dir / "cut.csv.gz") + ": the gzip data is cut short\n");
#endif
}

TEST(SplitFormsCliTest, WrongOptionsAreWrongCalls) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--delimiter=ab"}, "--delimiter takes one byte other than a double quote or a line end (\\t for a tab)"},
      {{"--delimiter=\""}, "--delimiter takes one byte other than a double quote or a line end (\\t for a tab)"},
      {{"--labels=train"},
       "--labels takes LABEL=SET,... with SET one of + - # * training invisible calibration validation none"},
      {{"--records=0"}, "--records takes a number of records, at least 1"},
      {{"--records=x"}, "--records takes a number of records, at least 1"},
  };
  for (const auto& [options, message] : cases) {
    std::vector<std::string> args = options;
    args.insert(args.end(), {"a.txt", "b.txt"});
    const CliResult result = RunCli(args);
    EXPECT_EQ(result.exitCode, cli_exit::kWrongCall) << options[0];
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "identity-cli: " + message);
  }
  const CliResult format = RunCli({"--split-format=xml", "a.txt", "b.txt"});
  EXPECT_EQ(format.exitCode, cli_exit::kWrongCall);
}

TEST(SplitFormsCliTest, PairwiseCountsTheSplitsOfAJsonFileNamedAlone) {
  test::MemoryFiles files;
  files.files = {{"folds.json", R"([[[0, 1], [2]], [[1, 2], [0]], [[0, 2], [1]]])"},
                 {"one.json", R"({"train": [0], "test": [1]})"}};
  const CliResult folds = RunCli({"--pairwise", "--format=csv", "folds.json"}, files);
  EXPECT_EQ(folds.exitCode, cli_exit::kSuccess) << folds.err;
  EXPECT_NE(folds.out.find("folds.json:2,folds.json:3,3,33.3,"), std::string::npos) << folds.out;
  const CliResult one = RunCli({"--pairwise", "one.json"}, files);
  EXPECT_EQ(one.exitCode, cli_exit::kWrongCall);
  EXPECT_EQ(one.err,
            "identity-cli: one.json: --pairwise needs at least two splits, and this file holds one\n"
            "Try 'identity-cli --help' for more information.\n");
  const CliResult byCompound = RunCli({"--pairwise", "--match=compound", "folds.json"}, files);
  EXPECT_EQ(byCompound.exitCode, cli_exit::kWrongCall);
  EXPECT_EQ(byCompound.err.substr(0, byCompound.err.find('\n')), "identity-cli: --pairwise needs at least two splits");
}

// A training tool's folder after training, and a folder of *_set files whose training and
// calibration sets share a compound.
test::MemoryFiles FoldersOfTrainingTools() {
  test::MemoryFiles files;
  files.files = {
      {"fold_0/train_smiles.csv", "smiles\nCCO\nCCN\n"},
      {"fold_0/train_full.csv", "smiles,y\nCCO,1\nCCN,0\n"},
      {"fold_0/val_smiles.csv", "smiles\nCCC\n"},
      {"fold_0/val_full.csv", "smiles,y\nCCC,1\n"},
      {"fold_0/test_smiles.csv", "smiles\nCCCl\n"},
      {"fold_0/test_full.csv", "smiles,y\nCCCl,0\n"},
      {"fold_0/test_preds.csv", "smiles,y\nCCCl,0.2\n"},
      {"fold_0/test_scores.json", "{\"rmse\": [\n0.3]}\n"},
      {"sets/train_set.csv", "smiles\nCCO\nCCN\n"},
      {"sets/valid_set.csv", "smiles\nCCO\n"},
      {"sets/test_set.csv", "smiles\nCCCl\n"},
      {"two/train.csv", "smiles\nCCO\n"},
      {"two/train_set.csv", "smiles\nCCN\n"},
      {"Drug.csv", "Drug_ID,Drug,Y,split\nD1,CCO,0.5,train\nD2,CCN,1.5,test\n"},
  };
  return files;
}

TEST(SplitFormsCliTest, AFolderReadsOneFilePerSetAndSaysWhatItPassedOver) {
  const test::MemoryFiles files = FoldersOfTrainingTools();
  const CliResult chemistry = RunCli({"--leakage", "fold_0"}, files);
  EXPECT_EQ(chemistry.exitCode, cli_exit::kSuccess) << chemistry.err;
  EXPECT_EQ(chemistry.out, "fold_0: 0 of 4 compounds stand in two or more sets; 0 are repeated within one set\n");
  EXPECT_EQ(chemistry.err,
            "identity-cli: fold_0: read test_smiles.csv, train_smiles.csv, val_smiles.csv; passed over "
            "test_full.csv, test_preds.csv, test_scores.json, train_full.csv, val_full.csv\n"
            "identity-cli: fold_0: compounds read from column 1, \"smiles\" (--compound-column names another)\n");
  const CliResult leaks = RunCli({"--leakage", "--compound-column=smiles", "sets"}, files);
  EXPECT_EQ(leaks.exitCode, cli_exit::kCompoundsDiffer) << leaks.err;
  EXPECT_EQ(leaks.out.substr(0, leaks.out.find('\n')),
            "sets: 1 of 3 compounds stands in two or more sets; 0 are repeated within one set");
  const CliResult two = RunCli({"--leakage", "two"}, files);
  EXPECT_EQ(two.exitCode, cli_exit::kInOutError);
  EXPECT_EQ(two.err,
            "identity-cli: two: train.csv and train_set.csv both name the training set, and a split's folder holds "
            "one file per set: move one out of the folder\n");
}

TEST(SplitFormsCliTest, NotesComeInTheOrderOfTheSplitsBeforeHowTheRunEnded) {
  const test::MemoryFiles files = FoldersOfTrainingTools();
  const CliResult result = RunCli({"--leakage", "Drug.csv", "fold_0", "two"}, files);
  EXPECT_EQ(result.exitCode, cli_exit::kInOutError);
  EXPECT_EQ(result.err,
            "identity-cli: Drug.csv: compounds read from column 2, \"Drug\" (--compound-column names another)\n"
            "identity-cli: fold_0: read test_smiles.csv, train_smiles.csv, val_smiles.csv; passed over "
            "test_full.csv, test_preds.csv, test_scores.json, train_full.csv, val_full.csv\n"
            "identity-cli: fold_0: compounds read from column 1, \"smiles\" (--compound-column names another)\n"
            "identity-cli: two: train.csv and train_set.csv both name the training set, and a split's folder holds "
            "one file per set: move one out of the folder\n");
}

// Four lines of docs/examples/chembl/random.csv saved from a data frame with its index, the first
// compound again in the test set: under a SMILES column of a name Identity knows (smi.csv), and one
// it does not (std.csv).
test::MemoryFiles DataFramesOfOneSplit() {
  const std::string rows =
      "0,O=S(=O)(Nc1cccs1)c2ccc(Oc3ccccc3c4ccccc4)c(c2)C#N,5.48,train\n"
      "1,OC(=O)c1ccc(cc1)c2cc(Cl)ccc2Oc3ccc(cc3C#N)S(=O)(=O)Nc4ncns4,5.48,test\n"
      "2,Cc1cnc(NS(=O)(=O)c2ccc(Oc3ccccc3c4ccccc4)c(c2)C#N)s1,5.50,test\n"
      "3,O=S(=O)(Nc1cccs1)c2ccc(Oc3ccccc3c4ccccc4)c(c2)C#N,5.48,test\n";
  test::MemoryFiles files;
  files.files = {{"smi.csv", ",smi,pIC50,split\n" + rows}, {"std.csv", "Unnamed: 0,smiles_std,pIC50,split\n" + rows}};
  return files;
}

TEST(SplitFormsCliTest, ACompoundColumnIsTakenByItsNameOrTheRunThatReadsCompoundsIsRefused) {
  const test::MemoryFiles files = DataFramesOfOneSplit();
  const std::string noColumn =
      "identity-cli: std.csv: no compound column among the header's columns: Unnamed: 0, smiles_std, pIC50, split; "
      "name one with --compound-column\n";
  const std::string leaked = "identity-cli: std.csv: 1 compound stands in two or more sets\n";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  };
  std::vector<Case> cases{
      {{"--leakage", "smi.csv"},
       cli_exit::kCompoundsDiffer,
       "identity-cli: smi.csv: compounds read from column 2, \"smi\" (--compound-column names another)\n"
       "identity-cli: smi.csv: 1 compound stands in two or more sets\n"},
      {{"--leakage", "std.csv"}, cli_exit::kInOutError, noColumn},
      {{"--match=compound", "std.csv", "smi.csv"}, cli_exit::kInOutError, noColumn},
      {{"--check-compounds", "std.csv", "smi.csv"}, cli_exit::kInOutError, noColumn},
      {{"--activities", "--activity-column=pIC50", "--duplicates", "std.csv"}, cli_exit::kInOutError, noColumn},
      {{"--leakage", "--compound-column=smiles_std", "std.csv"}, cli_exit::kCompoundsDiffer, leaked},
      // By position, the labels alone are read.
      {{"-o", "report.txt", "std.csv", "smi.csv"}, cli_exit::kSuccess, ""},
      {{"--table", "std.csv", "smi.csv"}, cli_exit::kSuccess, ""},
      {{"--differences", "std.csv", "smi.csv"}, cli_exit::kSuccess, ""},
      {{"--pairwise", "std.csv", "smi.csv"}, cli_exit::kSuccess, ""},
      {{"--activities", "--activity-column=pIC50", "std.csv"}, cli_exit::kSuccess, ""},
  };
  if (MoleculesAvailable()) cases.push_back({{"--similarity", "std.csv"}, cli_exit::kInOutError, noColumn});
  for (const Case& c : cases) {
    const CliResult result = RunCli(c.args, files);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.args[0] << " " << c.args[1] << ": " << result.err;
    EXPECT_EQ(result.err, c.err) << c.args[0] << " " << c.args[1];
  }
}

TEST(SplitFormsCliTest, IndexListsBeyondTheLimitSayHowToGiveTheRecords) {
  test::MemoryFiles files;
  files.files = {{"a.txt", "+1 x\n*2 y\n"}, {"huge.json", R"({"train":"0-2000000000","test":"2000000001"})"}};
  const CliResult result = RunCli({"a.txt", "huge.json"}, files);
  EXPECT_EQ(result.exitCode, cli_exit::kInOutError);
  EXPECT_EQ(result.err,
            "identity-cli: huge.json: \"train\": row 2000000000 is too high: without a number of records given, rows "
            "go up to 99999999; give the number with --records=N\n");
}

// A row beyond int64 is refused with the number as the file holds it, not as a clamped one: text,
// .npy and JSON, above and below; a long one by its start and length.
TEST(SplitFormsCliTest, ARowBeyondEveryIntegerIsSaidAsTheFileWritesIt) {
  const std::string tooHigh =
      " is too high: without a number of records given, rows go up to 99999999; give the "
      "number with --records=N\n";
  const std::string digits500 = "1" + std::string(499, '0');
  struct Case {
    std::string file;
    std::string text;
    std::vector<std::string> settings;
    std::string err;  // after "identity-cli: "
  };
  const std::vector<Case> cases{
      {"f/train.txt", "0\n1e20\n", {}, "f: \"train\": row 1e20" + tooHigh},
      {"f/train.txt", "0\n9223372036854775808\n", {}, "f: \"train\": row 9223372036854775808" + tooHigh},
      {"f/train.txt",
       "0\n9223372036854775808\n",
       {"--records=3"},
       "f: \"train\": row 9223372036854775808 is not below the 3 records of --records\n"},
      {"f/train.txt", "0\n-1e20\n", {}, "f: \"train\": row -1e20 is negative\n"},
      {"f/train.txt",
       "0\n" + digits500 + "\n",
       {},
       "f: \"train\": row " + digits500.substr(0, 40) + "...(500 bytes)" + tooHigh},
      {"f/train.npy",
       test::NpyBytes(test::NpyDict("<u8", "(2,)"), test::LittleEndianBytes({0, ~std::uint64_t{0}}, 8)),
       {},
       "f: \"train\": row 18446744073709551615" + tooHigh},
      {"s.json",
       R"({"train":[0,18446744073709551615],"test":[1]})",
       {},
       "s.json: \"train\": row 18446744073709551615" + tooHigh},
  };
  for (const Case& c : cases) {
    test::MemoryFiles files;
    files.files = {{"a.txt", "+1 x\n*2 y\n+3 z\n"}, {"f/test.txt", "1\n"}, {c.file, c.text}};
    std::vector<std::string> args = c.settings;
    args.insert(args.end(), {"a.txt", c.file.starts_with("f/") ? "f" : c.file});
    const CliResult result = RunCli(args, files);
    EXPECT_EQ(result.exitCode, cli_exit::kInOutError) << c.err;
    EXPECT_EQ(result.err, "identity-cli: " + c.err);
  }
}

}  // namespace
}  // namespace identity
