/*
 * Runs the command line through RunCli on splits held in a MemoryFiles map and checks exit code,
 * standard output, standard error and written files when records are paired by compound instead of
 * by line. A test fills the map, passes arguments that name its entries, and reads the outcome
 * from the CliResult or, for -o, from the same map. Expectations are literal text or a second run
 * that has to agree, such as a comparison by position. A split line holds a set marker, a key and
 * a compound, and messages number records from 1 whatever number the key shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/molecules/compound_identity.h"
#include "tests/support/cli_runner.h"

namespace identity {
namespace {

using test::CliResult;
using test::MemoryFiles;
using test::RunCli;

// Six different compounds, so nothing repeats and each one can be paired. Against the two splits
// below only CCN changes its set, from '-' here to '+' there.
const std::string kSplit = "+1 CCO\n-2 CCN\n#3 c1ccccc1\n*4 CCC\n+5 CCCl\n.6 CS\n";
// kSplit's records in another order, one set changed.
const std::string kShuffled = "*4 CCC\n.6 CS\n+5 CCCl\n+1 CCO\n#3 c1ccccc1\n+2 CCN\n";
// kShuffled put in kSplit's compound order, so line n of both holds the same compound and a
// comparison by position forms the same pairs as matching kShuffled by compound.
const std::string kSorted = "+1 CCO\n+2 CCN\n#3 c1ccccc1\n*4 CCC\n+5 CCCl\n.6 CS\n";

// A CSV output by position as it reads by compound: every line ends with the unmatched counts.
std::string WithUnmatchedColumns(const std::string& csv, const std::string& counts) {
  std::string result;
  std::istringstream lines(csv);
  std::string line;
  // getline drops the line break, so it is added back after the new columns: with counts "0,0" the
  // line "x,1" becomes "x,1,0,0". The flag falls after the first pass, so only the first line gets
  // column names, and an empty csv stays empty.
  for (bool header = true; std::getline(lines, line); header = false)
    result += line + (header ? ",unmatched_split1,unmatched_split2\n" : "," + counts + "\n");
  return result;
}

// The positional run on the sorted split is the reference. Apart from the fields that matching by
// compound adds, the run on the shuffled split must print the same bytes, in text, CSV and JSON.
TEST(CompoundMatchTest, ShuffledSplitGivesThePositionalResultsOfItsSortedForm) {
  const std::vector<std::vector<std::string>> modes{{}, {"--table"}, {"--format=csv"}, {"--table", "--format=json"}};
  for (const auto& mode : modes) {
    // Both maps use the names a and b, so file names in the two outputs cannot cause a difference.
    MemoryFiles shuffled, sorted;
    shuffled.files = {{"a", kSplit}, {"b", kShuffled}};
    sorted.files = {{"a", kSplit}, {"b", kSorted}};
    std::vector<std::string> args = mode;
    args.insert(args.end(), {"a", "b"});
    const CliResult position = RunCli(args, sorted);
    // Added only after the positional run, because both runs use this one vector.
    args.insert(args.begin(), "--match=compound");
    const CliResult compound = RunCli(args, shuffled);
    EXPECT_EQ(compound.exitCode, cli_exit::kSuccess) << compound.err;
    EXPECT_EQ(compound.err, "");
    ASSERT_EQ(position.exitCode, cli_exit::kSuccess);
    // The text modes match neither prefix tested below, so their expected output stays exactly
    // that of the positional run.
    std::string expected = position.out;
    // The fields end with a line break and two spaces, so "total" keeps its indentation once they
    // are inserted in front of it.
    const std::string compoundFields =
        "\"match\": \"compound\",\n  \"compound_identity\": \"text\",\n  "
        "\"compound_identity_definition\": \"the compound's text, byte for byte\",\n  "
        "\"unmatched_split1\": 0,\n  \"unmatched_split2\": 0,\n  ";
    // The JSON must hold "total": if it were not found, insert would get npos and throw
    // std::out_of_range.
    if (expected.starts_with("{")) expected.insert(expected.find("\"total\""), compoundFields);
    if (expected.starts_with("split1,")) expected = WithUnmatchedColumns(expected, "0,0");
    EXPECT_EQ(compound.out, expected);
  }
}

// The table's rows stand in another order than kSorted and have an id column, so the figures agree
// only if pairing uses the smiles column. The empty split cell of CS has to read like the marker
// '.', and train, valid and test like '+', '#' and '*'.
TEST(CompoundMatchTest, ATablesCompoundIsItsCompoundColumn) {
  MemoryFiles files;
  files.files = {{"a", kSplit},
                 {"b.csv",
                  "id,smiles,split\nm4,CCC,test\nm6,CS,\nm5,CCCl,train\nm1,CCO,train\n"
                  "m3,c1ccccc1,valid\nm2,CCN,train\n"},
                 {"b", kSorted}};
  const CliResult table = RunCli({"--match=compound", "--table", "--format=csv", "a", "b.csv"}, files);
  const CliResult markers = RunCli({"--table", "--format=csv", "a", "b"}, files);
  ASSERT_EQ(table.exitCode, cli_exit::kSuccess) << table.err;
  std::string expected = WithUnmatchedColumns(markers.out, "0,0");
  // The reference names its second split b, the table run b.csv. Searching again from the same
  // place ends the loop, as ",b.csv," no longer contains ",b,".
  for (std::size_t at = expected.find(",b,"); at != std::string::npos; at = expected.find(",b,", at))
    expected.replace(at, 3, ",b.csv,");
  EXPECT_EQ(table.out, expected);
}

// Unmatched compounds do not fail the call. They are counted for each split and named on standard
// error, while the figures rest on the shared compounds alone.
TEST(CompoundMatchTest, UnmatchedCompoundsAreCountedNamedAndLeftOutOfTheFigures) {
  MemoryFiles files;
  std::string many;
  // The keys restart at 1 behind two other lines of split a, so X1 has key +1 but is record 3.
  // This shows that messages use the record's place and not its key.
  for (int i = 1; i <= 12; ++i) many += "+" + std::to_string(i) + " X" + std::to_string(i) + "\n";
  files.files = {{"a", "+1 CCO\n*2 CCN\n" + many}, {"b", "+1 CCN\n+2 CCO\n-3 CS\n"}};
  const CliResult result = RunCli({"--match=compound", "--format=json", "a", "b"}, files);
  EXPECT_EQ(result.exitCode, cli_exit::kSuccess);
  // CCO and CCN are shared, so 2 records are compared. CCO is '+' in both and counts as identical;
  // CCN is '*' against '+' and does not.
  EXPECT_NE(result.out.find("\"records\": 2,"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\"unmatched_split1\": 12,"), std::string::npos);
  EXPECT_NE(result.out.find("\"unmatched_split2\": 1,"), std::string::npos);
  EXPECT_NE(result.out.find("\"identical\": 1,"), std::string::npos);
  // A list of names stops after ten and ends in "...", so X11 and X12 are counted but not named.
  // The wording also changes between "compounds are" and "compound is".
  EXPECT_EQ(result.err,
            "identity-cli: a: 12 compounds are not in b: X1 (record 3), X2 (record 4), X3 (record 5), X4 (record 6), "
            "X5 (record 7), X6 (record 8), X7 (record 9), X8 (record 10), X9 (record 11), X10 (record 12), ...\n"
            "identity-cli: b: 1 compound is not in a: CS (record 3)\n");
}

// A compound that stands twice in a split has no single partner. The call is refused as a whole,
// and the message lists the repeats under the split that holds them.
TEST(CompoundMatchTest, ARepeatedCompoundIsListedUnderItsOwnSplitAndNothingIsWrittenInEveryMode) {
  const std::string hint =
      "identity-cli: --repeats=first pairs the first record of each such compound, --repeats=drop leaves them out\n";
  // The count is of repeating records, and each line points back to the first one: CCO at records
  // 1, 3 and 4 gives 2, with records 3 and 4 both repeating record 1. A split without repeats gets
  // no block, as a in the first case.
  const std::vector<std::pair<std::string, std::string>> splits{
      {"+1 CCO\n*2 CCN\n",
       "identity-cli: b: 1 compound stands again in this split and cannot be paired:\n"
       "  record 3 repeats record 1: CCN\n"},
      {"+1 CCO\n*2 CCN\n+3 CCO\n+4 CCO\n",  // split 1 repeats one compound twice, split 2 another once
       "identity-cli: a: 2 compounds stand again in this split and cannot be paired:\n"
       "  record 3 repeats record 1: CCO\n  record 4 repeats record 1: CCO\n"
       "identity-cli: b: 1 compound stands again in this split and cannot be paired:\n"
       "  record 3 repeats record 1: CCN\n"},
  };
  for (const auto& [first, err] : splits) {
    for (const char* mode : {"--table", "--differences", "--pairwise"}) {
      MemoryFiles files;
      files.files = {{"a", first}, {"b", "+1 CCN\n+2 CCO\n-3 CCN\n"}};
      const CliResult result = RunCli({"--match=compound", mode, "-o", "out", "a", "b"}, files);
      EXPECT_EQ(result.exitCode, cli_exit::kCompoundsDiffer) << mode;
      // The hint on --repeats comes once, after the blocks of all splits, however many there are.
      EXPECT_EQ(result.err, err + hint) << mode;
      // Output would land in this map under "out", so a missing entry shows that nothing was
      // written, not even an empty file.
      EXPECT_EQ(files.files.count("out"), 0u) << mode;
    }
  }
}

// Split 1 and 2 share CCO (same set), CCN and CS (other sets); X is only in split 1, Y only in split 2.
const std::string kFirst = "+1 CCO\n*2 CCN\n#3 CS\n+4 X\n";
// CCO, CCN and CS are records 1, 2 and 3 of kFirst but 3, 2 and 1 here, so a mix-up of the two
// record numbers shows for CCO and CS.
const std::string kSecond = "-1 CS\n+2 CCN\n+3 CCO\n-4 Y\n";

struct DifferencesCase {
  std::string format;
  std::string out;
};

// CCO is '+' in both splits and is left out. CCN and CS follow in the order of split 1, then X
// from split 1, then Y from split 2.
TEST(CompoundDifferencesTest, PairsWhoseSetsDifferInSplit1sOrderThenEveryUnmatchedCompound) {
  // The same four rows in each format. The side that lacks a compound is an empty field in text
  // and CSV and null in JSON, which is one object per line and not an array. A key is the text
  // before the compound, so "*2 " keeps its trailing space.
  const std::vector<DifferencesCase> cases{
      {"text",
       "2\t2\t*\t+\t\"*2 \"\t\"+2 \"\t\"CCN\"\t\"CCN\"\n"
       "3\t1\t#\t-\t\"#3 \"\t\"-1 \"\t\"CS\"\t\"CS\"\n"
       "4\t\t+\t\t\"+4 \"\t\t\"X\"\t\n"
       "\t4\t\t-\t\t\"-4 \"\t\t\"Y\"\n"},
      {"csv",
       "record1,record2,marker1,marker2,key1,key2,key1_padding,key2_padding,compound1,compound2\n"
       "2,2,*,+,*2 ,+2 ,0,0,CCN,CCN\n"
       "3,1,#,-,#3 ,-1 ,0,0,CS,CS\n"
       "4,,+,,+4 ,,0,,X,\n"
       ",4,,-,,-4 ,,0,,Y\n"},
      {"json",
       "{\"record1\":2,\"record2\":2,\"marker1\":\"*\",\"marker2\":\"+\",\"key1\":\"*2 \",\"key2\":\"+2 \","
       "\"key1_padding\":0,\"key2_padding\":0,\"compound1\":\"CCN\",\"compound2\":\"CCN\"}\n"
       "{\"record1\":3,\"record2\":1,\"marker1\":\"#\",\"marker2\":\"-\",\"key1\":\"#3 \",\"key2\":\"-1 \","
       "\"key1_padding\":0,\"key2_padding\":0,\"compound1\":\"CS\",\"compound2\":\"CS\"}\n"
       "{\"record1\":4,\"record2\":null,\"marker1\":\"+\",\"marker2\":null,\"key1\":\"+4 \",\"key2\":null,"
       "\"key1_padding\":0,\"key2_padding\":null,\"compound1\":\"X\",\"compound2\":null}\n"
       "{\"record1\":null,\"record2\":4,\"marker1\":null,\"marker2\":\"-\",\"key1\":null,\"key2\":\"-4 \","
       "\"key1_padding\":null,\"key2_padding\":0,\"compound1\":null,\"compound2\":\"Y\"}\n"},
  };
  for (const DifferencesCase& c : cases) {
    MemoryFiles files;
    files.files = {{"a", kFirst}, {"b", kSecond}};
    const CliResult result = RunCli({"--differences", "--match=compound", "--format=" + c.format, "a", "b"}, files);
    EXPECT_EQ(result.exitCode, cli_exit::kSuccess) << c.format;
    EXPECT_EQ(result.out, c.out) << c.format;
    // Only counts appear here, without the names that other modes add, since the unmatched
    // compounds are already rows of the output.
    EXPECT_EQ(result.err, "identity-cli: a: 1 compound is not in b\nidentity-cli: b: 1 compound is not in a\n")
        << c.format;
  }
}

// The limit of ten names in messages does not apply to the rows of --differences, and with -o the
// rows go to the file while standard output stays empty.
TEST(CompoundDifferencesTest, ListsEveryUnmatchedCompoundAndWritesANamedFileOnSuccess) {
  MemoryFiles files;
  std::string many;
  for (int i = 1; i <= 12; ++i) many += "+" + std::to_string(i) + " X" + std::to_string(i) + "\n";
  // X5 is '+' in both splits and yields no row, which leaves 11 of the 12. Split b has nothing
  // unmatched, so standard error has no line for it.
  files.files = {{"a", many}, {"b", "+1 X5\n"}};
  const CliResult result = RunCli({"--differences", "--match=compound", "-o", "out", "a", "b"}, files);
  EXPECT_EQ(result.exitCode, cli_exit::kSuccess);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(std::count(files.files["out"].begin(), files.files["out"].end(), '\n'), 11) << files.files["out"];
  // The last row is record 12, so the list runs to the end of the split.
  EXPECT_TRUE(files.files["out"].ends_with("12\t\t+\t\t\"+12 \"\t\t\"X12\"\t\n")) << files.files["out"];
  EXPECT_EQ(result.err, "identity-cli: a: 11 compounds are not in b\n");
}

// The numbers of a line of --pairwise's CSV, from the records on.
std::vector<std::string> CsvFields(const std::string& line) {
  // Splits at each comma and does not interpret quotes, so it suits lines whose fields hold no
  // comma. The names come back too: 0 and 1 are the splits, 2 the records, 3 the percent text, 5
  // the kappa text, 7 and 8 the unmatched counts.
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', start)) {
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  // The rest after the last comma is a field as well: "a,b" gives two fields, "a," gives "a" and
  // an empty one, and an empty line gives one empty field.
  fields.push_back(line.substr(start));
  return fields;
}

// Each pair is matched on its own shared compounds, not on those common to all three splits: a and
// b share three although c lacks CCN.
TEST(CompoundPairwiseTest, EachPairHasTheFiguresOfItsOwnComparisonAndTheUnmatchedCounts) {
  MemoryFiles files;
  files.files = {{"a", kFirst}, {"b", kSecond}, {"c", "*1 CCO\n+2 CS\n+3 Z\n"}};
  const CliResult pairwise = RunCli({"--pairwise", "--match=compound", "--format=csv", "a", "b", "c"}, files);
  ASSERT_EQ(pairwise.exitCode, cli_exit::kSuccess) << pairwise.err;
  EXPECT_EQ(pairwise.err, "");
  // For a and b, one of three shared compounds agrees, so the observed share is 1/3. Chance
  // agreement is 1/3 * 2/3 = 2/9, as only '+' occurs in both, and kappa is (1/3 - 2/9) / (1 - 2/9)
  // = 1/7. For a and c none of two agree and chance is 1/4, which gives -1/4 / (3/4) = -1/3.
  EXPECT_EQ(pairwise.out,
            "split1,split2,records,agreement_percent_text,agreement_percent,kappa_text,kappa,unmatched_split1,"
            "unmatched_split2\n"
            "a,b,3,33.3,33.333333333333336,0.1429,0.14285714285714285,1,1\n"
            "a,c,2,0.0,0.0,-0.3333,-0.3333333333333333,2,1\n"
            "b,c,2,0.0,0.0,-0.3333,-0.3333333333333333,2,1\n");
  // Each pair as the two-split comparison by compound sees it.
  std::istringstream lines(pairwise.out);
  std::string line;
  // Takes the header away, so the loop sees only lines of pairs.
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    const std::vector<std::string> fields = CsvFields(line);
    const CliResult pair = RunCli({"--match=compound", "--table", "--format=json", fields[0], fields[1]}, files);
    // The comma after the number is part of the search, so 3 cannot pass for 33. The rounded texts
    // are compared, not the full-precision columns 4 and 6.
    EXPECT_NE(pair.out.find("\"records\": " + fields[2] + ","), std::string::npos) << line;
    EXPECT_NE(pair.out.find("\"identical_percent_text\": \"" + fields[3] + "\""), std::string::npos) << line;
    EXPECT_NE(pair.out.find("\"kappa_text\": \"" + fields[5] + "\""), std::string::npos) << line;
    EXPECT_NE(pair.out.find("\"unmatched_split1\": " + fields[7] + ","), std::string::npos) << line;
    EXPECT_NE(pair.out.find("\"unmatched_split2\": " + fields[8] + ","), std::string::npos) << line;
  }
}

// Split sizes are no longer one common number when compounds are paired, so both formats give the
// records of each split and the counts for each pair.
TEST(CompoundPairwiseTest, TextAndJsonCarryTheCompoundsEachPairHolds) {
  MemoryFiles files;
  files.files = {{"a", kFirst}, {"b", kSecond}};
  const CliResult text = RunCli({"--pairwise", "--match=compound", "a", "b"}, files);
  // In the first matrix the diagonal is a split's own 4 compounds and the other cells are the 3
  // that both hold. The agreement and kappa cells outside the diagonal rest on those 3.
  EXPECT_EQ(text.out,
            "Splits, paired by compound (text: the compound's text, byte for byte):\n  1  a  (4 records)\n  2  b  (4 "
            "records)\n\n"
            "Compounds both hold:\n     1  2\n  1  4  3\n  2  3  4\n\n"
            "Agreement (%):\n         1      2\n  1  100.0   33.3\n  2   33.3  100.0\n\n"
            "Cohen's kappa:\n          1       2\n  1  1.0000  0.1429\n  2  0.1429  1.0000\n");
  const CliResult json = RunCli({"--pairwise", "--match=compound", "--format=json", "a", "b"}, files);
  EXPECT_NE(
      json.out.find("\"match\": \"compound\",\n  \"compound_identity\": \"text\",\n  \"compound_identity_definition\": "
                    "\"the compound's text, byte for byte\",\n  \"split_records\": [\n    4,\n    4\n  ],"),
      std::string::npos)
      << json.out;
  // X and Y leave one unmatched compound on either side, and a split has none against itself,
  // hence the zeros on the diagonal.
  EXPECT_NE(json.out.find("\"unmatched\": [\n    [\n      0,\n      1\n    ],\n    [\n      1,\n      0\n    ]\n  ],"),
            std::string::npos)
      << json.out;
}

TEST(CompoundMatchTest, WrongCalls) {
  // Three kinds of call are refused: an option in a mode it does not serve, such as --repeats
  // without --match=compound; a value that is not accepted, such as place, twice, 0 or many; and
  // --leakage without a split.
  const std::vector<std::vector<std::string>> calls{
      {"--match=compound", "--leakage", "a", "b"},
      {"--match=compound", "--check-compounds", "a", "b"},
      {"--match=place", "a", "b"},
      {"--compound-identity=smiles", "a", "b"},
      {"--compound-identity=inchi", "--leakage", "a"},
      {"--leakage"},
      {"--max-atoms=100", "--leakage", "a"},  // the text identity reads no molecules
      {"--max-atoms=0", "--compound-identity=smiles", "--leakage", "a"},
      {"--max-atoms=many", "--compound-identity=smiles", "--leakage", "a"},
      {"--compound-identity=smiles", "--differences", "a", "b"},
      {"--repeats=first", "a", "b"},
      {"--repeats=drop", "--leakage", "a"},
      {"--repeats=twice", "--match=compound", "a", "b"},
      {"--skip-unreadable", "a", "b"},
      {"--skip-unreadable", "--activities", "--activity-column=1", "a"},  // without --duplicates no molecule is read
  };
  for (const auto& call : calls) {
    // The map is left unfilled, so the refusal has to follow from the arguments and not from what
    // a split contains.
    MemoryFiles files;
    EXPECT_EQ(RunCli(call, files).exitCode, cli_exit::kWrongCall) << call.front();
  }
}

// kSplit but for its compound in no set as a table, and as a folder of per-set compound files as training tools save
// them.
MemoryFiles SplitAsTableAndFolder() {
  // Returns a fresh map on each call, so an output written by one run cannot be found by a check
  // on another.
  MemoryFiles files;
  // t.csv and f put the five compounds in the same sets but in different orders, and kSplit's CS
  // is in neither. The folder two joins training and validation in one file. The folder index and
  // i.json hold only positions and no compounds.
  files.files = {{"a", kSplit},
                 {"t.csv", "smiles,split\nCCO,train\nCCN,train\nc1ccccc1,valid\nCCC,test\nCCCl,train\n"},
                 {"f/train_smiles.csv", "smiles,y\nCCCl,1\nCCO,0\nCCN,1\n"},
                 {"f/val_smiles.csv", "smiles,y\nc1ccccc1,1\n"},
                 {"f/test_smiles.csv", "smiles,y\nCCC,0\n"},
                 {"two/train_val.csv", "smiles\nCCCl\nCCO\nCCN\nc1ccccc1\n"},
                 {"two/test.csv", "smiles\nCCC\n"},
                 {"index/train", "0\n"},
                 {"index/test", "1\n"},
                 {"i.json", "{\"train\": [0], \"test\": [1]}"}};
  return files;
}

// Apart from its name, a folder must give what the table gives, messages included, in each of the
// three modes.
TEST(CompoundFolderTest, AFolderOfPerSetFilesIsPairedAsTheSameSplitWrittenAsATable) {
  for (const char* mode : {"--table", "--differences", "--pairwise"}) {
    MemoryFiles files = SplitAsTableAndFolder();
    const CliResult table = RunCli({"--match=compound", "--format=csv", mode, "a", "t.csv"}, files);
    const CliResult folder = RunCli({"--match=compound", "--format=csv", mode, "a", "f"}, files);
    ASSERT_EQ(folder.exitCode, cli_exit::kSuccess) << mode << folder.err;
    // Puts the folder's name where the table's stands, so that the two outputs can be compared
    // byte for byte.
    const auto renamed = [](std::string text) {
      for (std::size_t at = text.find("t.csv"); at != std::string::npos; at = text.find("t.csv", at))
        text.replace(at, 5, "f");
      return text;
    };
    EXPECT_EQ(folder.err, renamed(table.err)) << mode;
    // Built as a std::string because comparing two char pointers would compare addresses. The
    // messages are compared before this line, so they are checked for --differences too.
    if (std::string(mode) == "--differences") continue;  // the records are numbered otherwise
    EXPECT_EQ(folder.out, renamed(table.out)) << mode;
  }
  MemoryFiles files = SplitAsTableAndFolder();
  const CliResult differences = RunCli({"--match=compound", "--differences", "t.csv", "two"}, files);
  // Only the benzene ring changes its set, from '#' to '+'. It is record 5 of the folder because
  // the single record of test.csv is counted before the four of train_val.csv. A key here is the
  // marker followed by the table's cell or the file's name without its ending.
  EXPECT_EQ(differences.out, "3\t5\t#\t+\t\"#valid\"\t\"+train_val\"\t\"c1ccccc1\"\t\"c1ccccc1\"\n");
  // No compound stands in two files of either folder, so a search for leakage accepts both and
  // succeeds.
  const CliResult leakage = RunCli({"--leakage", "f", "two"}, files);
  EXPECT_EQ(leakage.exitCode, cli_exit::kSuccess) << leakage.err;
}

// One refused call with the whole text expected on standard error.
struct FormMismatchCase {
  std::vector<std::string> call;
  std::string err;
};

TEST(CompoundFolderTest, SplitsWithoutLineOrderOrWithoutCompoundsAreWrongCallsWhereTheyCannotServe) {
  // Complete message for the folder f, which cannot be compared line by line.
  const std::string noOrder =
      "identity-cli: f: a folder of per-set compound files has no line order; compare it with --match=compound, "
      "or look for leakage with --leakage\nTry 'identity-cli --help' for more information.\n";
  // Only the end of a message: the cases put the split's name and "index lists name " in front, as
  // it serves both the index folder and the JSON file.
  const std::string noCompounds =
      "no compounds, so this split has none to match; compare it by position\n"
      "Try 'identity-cli --help' for more information.\n";
  // A folder of compounds fails where lines are paired by position, and index lists fail where
  // compounds are needed. The message names the split at fault wherever it stands: i.json comes
  // first in one call and last in another.
  const std::vector<FormMismatchCase> cases{
      {{"a", "f"}, noOrder},
      {{"--table", "-o", "out", "a", "f"}, noOrder},
      {{"--differences", "a", "f"}, noOrder},
      {{"--check-compounds", "a", "f"}, noOrder},
      {{"--pairwise", "a", "t.csv", "f"}, noOrder},
      {{"--match=compound", "-o", "out", "a", "index"}, "identity-cli: index: index lists name " + noCompounds},
      {{"--match=compound", "--differences", "i.json", "a"}, "identity-cli: i.json: index lists name " + noCompounds},
      {{"--match=compound", "--pairwise", "a", "t.csv", "i.json"},
       "identity-cli: i.json: index lists name " + noCompounds},
      {{"--leakage", "a", "index"},
       "identity-cli: index: index lists name no compounds, so this split has none to look for in two sets\n"
       "Try 'identity-cli --help' for more information.\n"},
  };
  for (const FormMismatchCase& c : cases) {
    MemoryFiles files = SplitAsTableAndFolder();
    const CliResult result = RunCli(c.call, files);
    EXPECT_EQ(result.exitCode, cli_exit::kWrongCall) << c.call.front();
    EXPECT_EQ(result.err, c.err) << c.call.front();
    EXPECT_EQ(result.out, "");
    // Holds for the calls with -o too: a refused call leaves no output file behind.
    EXPECT_EQ(files.files.count("out"), 0u);
  }
}

// One output format of the same search; name only labels a failed check.
struct LeakageCase {
  const char* name;
  std::string format;
  std::string out;
  int exitCode;
};

TEST(LeakageTest, ListsCompoundsInTwoOrMoreSetsInEachFormat) {
  // Records marked '*' are listed as "validation". The text groups a compound's records by set, so
  // training has 1 and 4, while CSV gives one row per record in the order 1, 3, 4 and no row for a
  // split without leaks.
  const std::vector<LeakageCase> cases{
      {"text", "text",
       "clean: 0 of 2 compounds stand in two or more sets; 0 are repeated within one set\n"
       "leaky: 1 of 3 compounds stands in two or more sets; 1 is repeated within one set\n"
       "  CCO\ttraining 1, 4; validation 3\n",
       cli_exit::kCompoundsDiffer},
      {"csv", "csv", "split,compound,record,set\nleaky,CCO,1,training\nleaky,CCO,3,validation\nleaky,CCO,4,training\n",
       cli_exit::kCompoundsDiffer},
  };
  for (const LeakageCase& c : cases) {
    MemoryFiles files;
    // In leaky, CCO is in two sets and CS twice in one. CCO also stands twice in training, yet the
    // count of repeats within one set is 1: a compound in several sets is not counted there again.
    files.files = {{"clean", "+1 CCO\n*2 CCN\n"}, {"leaky", "+1 CCO\n#2 CS\n*3 CCO\n+4 CCO\n#5 CS\n-6 N\n"}};
    const CliResult result = RunCli({"--leakage", "--format=" + c.format, "clean", "leaky"}, files);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(result.out, c.out) << c.name;
    // One leaking split among those given decides the exit code, and only that split is named.
    EXPECT_EQ(result.err, "identity-cli: leaky: 1 compound stands in two or more sets\n") << c.name;
  }
}

TEST(LeakageTest, ACleanSplitEndsWithSuccessAndJsonCountsPerSplit) {
  MemoryFiles files;
  // CCO stands twice, but both times in '+'. That is a repeat and not a leak, so 3 records make 2
  // compounds, the leaked list is empty and the call succeeds.
  files.files = {{"clean", "+1 CCO\n*2 CCN\n+3 CCO\n"}};
  const CliResult result = RunCli({"--leakage", "--format=json", "clean"}, files);
  EXPECT_EQ(result.exitCode, cli_exit::kSuccess);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "{\n  \"compound_identity\": \"text\",\n  \"compound_identity_definition\": \"the compound's text, byte "
            "for byte\",\n  \"splits\": [\n    {\n      \"split\": \"clean\",\n"
            "      \"records\": 3,\n      \"compounds\": 2,\n      \"in_several_sets\": 0,\n"
            "      \"repeated_within_one_set\": 1,\n      \"leaked\": []\n    }\n  ]\n}\n");
}

TEST(MoleculeIdentityTest, EachIdentityPairsWhatItCallsTheSame) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  // Text pairs only CCN. Canonical SMILES also pairs CCO with OCC, two spellings of ethanol. The
  // standard form also pairs acetic acid with its sodium salt, so each identity adds one record to
  // the one before it.
  const std::vector<std::pair<std::string, std::string>> pairedRecords{
      {"text", "\"records\": 1,"}, {"smiles", "\"records\": 2,"}, {"standard", "\"records\": 3,"}};
  for (const auto& [identity, records] : pairedRecords) {
    MemoryFiles files;
    files.files = {{"a", "+1 CCN\n+2 CCO\n*3 CC(=O)O\n"}, {"b", "+1 CCN\n+2 OCC\n*3 CC(=O)[O-].[Na+]\n"}};
    const CliResult result =
        RunCli({"--match=compound", "--compound-identity=" + identity, "--format=json", "a", "b"}, files);
    EXPECT_EQ(result.exitCode, cli_exit::kSuccess) << identity;
    EXPECT_NE(result.out.find(records), std::string::npos) << identity << result.out;
  }
}

// Unlike an unmatched compound, a SMILES that cannot be read ends the call with an error, and the
// file named by -o is not created.
TEST(MoleculeIdentityTest, AnUnreadableSmilesNamesFileRecordAndTextAndWritesNothing) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  MemoryFiles files;
  // C1CC opens ring 1 and never closes it, so it is no valid SMILES. It is record 2 of the table
  // because the header line is not counted.
  files.files = {{"a", "+1 CCO\n"}, {"b.csv", "smiles,split\nCCO,train\nC1CC,test\n"}};
  const CliResult result = RunCli({"--match=compound", "--compound-identity=smiles", "-o", "out", "a", "b.csv"}, files);
  EXPECT_EQ(result.exitCode, cli_exit::kInOutError);
  EXPECT_EQ(result.err,
            "identity-cli: b.csv: compounds read from column 1, \"smiles\" (--compound-column names another)\n"
            "identity-cli: b.csv: record 2: RDKit cannot read the SMILES \"C1CC\"\n");
  EXPECT_EQ(files.files.count("out"), 0u);
}

// Every output that names the identity names what it means: the scaffold is the one without
// stereo, so two stereoisomers of one ring system share it.
TEST(MoleculeIdentityTest, OutputsNameTheScaffoldTheyMean) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  MemoryFiles files;
  // Both records of a have the same two fused rings with different side groups, and only the first
  // carries stereo marks. b and c each hold that scaffold and benzene.
  files.files = {{"a", "+1 C[C@@H]1CC[C@H]2CCCC[C@@H]2C1\n*2 OCC1CCC2CCCCC2C1\n"},
                 {"b", "+1 OCC1CCC2CCCCC2C1\n*2 c1ccccc1\n"},
                 {"c", "+1 C[C@@H]1CC[C@H]2CCCC[C@@H]2C1\n*2 Cc1ccccc1\n"}};
  const std::string definition = "RDKit Bemis-Murcko scaffold, without stereo";
  const CliResult leakage = RunCli({"--leakage", "--compound-identity=scaffold", "a"}, files);
  EXPECT_EQ(leakage.exitCode, cli_exit::kCompoundsDiffer);
  // The two molecules fall together into one scaffold, hence "1 of 1 compound", and it leaks
  // because they stand in '+' and '*'. With the text identity the output has no first line with a
  // definition.
  EXPECT_EQ(leakage.out, "Compounds as scaffold: " + definition +
                             "\na: 1 of 1 compound stands in two or more sets; 0 are repeated within one set\n"
                             "  C1CCC2CCCCC2C1\ttraining 1; validation 2\n");
  const std::vector<std::vector<std::string>> jsonCalls{
      {"--leakage", "--compound-identity=scaffold", "--format=json", "a"},
      {"--pairwise", "--match=compound", "--compound-identity=scaffold", "--format=json", "b", "c"},
  };
  for (const auto& call : jsonCalls)
    EXPECT_NE(RunCli(call, files)
                  .out.find("\"compound_identity\": \"scaffold\",\n  "
                            "\"compound_identity_definition\": \"" +
                            definition + "\""),
              std::string::npos)
        << call.front();
  const CliResult pairwise =
      RunCli({"--pairwise", "--match=compound", "--compound-identity=scaffold", "b", "c"}, files);
  EXPECT_TRUE(pairwise.out.starts_with("Splits, paired by compound (scaffold: " + definition + "):\n")) << pairwise.out;
  // Row 1 reads 2 and 2: b has two scaffolds and c has both of them, although no molecule of one
  // is written in the other with the same set and text.
  EXPECT_NE(pairwise.out.find("Compounds both hold:\n     1  2\n  1  2  2\n"), std::string::npos) << pairwise.out;
}

// A molecule of more atoms than --max-atoms is an unreadable record, named with its size, before
// RDKit spends minutes on it; a NUL byte that RDKit would stop at is one too.
TEST(MoleculeIdentityTest, OversizedMoleculesAndNulBytesAreUnreadableRecords) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const std::string chain(100000, 'C');
  MemoryFiles files;
  // The length is given because a string built from the literal alone would end at the NUL. The 18
  // bytes are 7 for the first line, 3 for "*2 ", 7 for the compound with its NUL, and the line
  // break.
  files.files = {{"long", "+1 CCO\n*2 " + chain + "\n"}, {"nul", std::string("+1 CCO\n*2 CC\0CCCl\n", 18)}};
  // Messages show the first 72 bytes of a long compound and then its full length.
  const std::string shown = chain.substr(0, 72) + "... (100000 bytes)";
  struct Case {
    std::vector<std::string> call;
    int exitCode;
    std::string err;
  };
  // Without --max-atoms the limit is 1000. In the last case CCO has 3 heavy atoms against a limit
  // of 2, so record 1 is reported, and the NUL in record 2 is not: --leakage stops at the first
  // unreadable record.
  const std::vector<Case> cases{
      {{"--leakage", "--compound-identity=smiles", "long"},
       cli_exit::kInOutError,
       "identity-cli: long: record 2: the SMILES \"" + shown +
           "\" has 100000 atoms other than hydrogen, more than the limit of 1000 (--max-atoms)\n"},
      {{"--leakage", "--compound-identity=scaffold", "--max-atoms=50", "long"},
       cli_exit::kInOutError,
       "identity-cli: long: record 2: the SMILES \"" + shown +
           "\" has 100000 atoms other than hydrogen, more than the limit of 50 (--max-atoms)\n"},
      {{"--leakage", "--compound-identity=smiles", "nul"},
       cli_exit::kInOutError,
       "identity-cli: nul: record 2: the SMILES \"CC\" is followed by a NUL byte (byte 3 of 7), where RDKit would "
       "stop reading\n"},
      {{"--leakage", "--compound-identity=smiles", "--max-atoms=2", "nul"},
       cli_exit::kInOutError,
       "identity-cli: nul: record 1: the SMILES \"CCO\" has 3 atoms other than hydrogen, more than the limit of 2 "
       "(--max-atoms)\n"},
  };
  for (const Case& c : cases) {
    const CliResult result = RunCli(c.call, files);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.err;
    EXPECT_EQ(result.err, c.err);
  }
}

// A compound that messages name is cut when long, with its length.
TEST(CompoundMatchTest, MessagesCutALongCompound) {
  const std::string chain(100000, 'C');
  MemoryFiles files;
  // The chain is in a once, where it is unmatched, and in c twice, where it is a repeat, so both
  // kinds of message have to shorten it. The text identity is used, so this runs without RDKit as
  // well.
  files.files = {
      {"a", "+1 CCO\n*2 " + chain + "\n"}, {"b", "+1 CCO\n*2 CCN\n"}, {"c", "+1 " + chain + "\n*2 " + chain + "\n"}};
  const std::string shown = chain.substr(0, 72) + "... (100000 bytes)";
  const CliResult unmatched = RunCli({"--match=compound", "a", "b"}, files);
  EXPECT_NE(unmatched.err.find("identity-cli: a: 1 compound is not in b: " + shown + " (record 2)\n"),
            std::string::npos)
      << unmatched.err;
  const CliResult repeated = RunCli({"--match=compound", "c", "b"}, files);
  EXPECT_NE(repeated.err.find("identity-cli: c: 1 compound stands again in this split and cannot be paired:\n"
                              "  record 2 repeats record 1: " +
                              shown + "\n"),
            std::string::npos)
      << repeated.err;
  // Each message would exceed 100000 bytes if the chain were printed in full anywhere in it.
  EXPECT_LT(unmatched.err.size() + repeated.err.size(), 1000u);
}

// Where --leakage names only the first unreadable record, --differences goes through both splits
// and names all of them before it fails.
TEST(MoleculeIdentityTest, DifferencesListEveryUnreadableSmilesAndWriteNothing) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  MemoryFiles files;
  // C1CC is written the same way in both splits but is still reported for each of them, as equal
  // text does not pair molecules that cannot be read.
  files.files = {{"a", "+1 C1CC\n+2 CCO\n*3 ((\n"}, {"b.csv", "smiles,split\nCCO,train\nC1CC,test\n"}};
  const CliResult result =
      RunCli({"--differences", "--match=compound", "--compound-identity=smiles", "-o", "out", "a", "b.csv"}, files);
  EXPECT_EQ(result.exitCode, cli_exit::kInOutError);
  // The note on the table's column comes first, then the records of a in order, then those of
  // b.csv.
  EXPECT_EQ(result.err,
            "identity-cli: b.csv: compounds read from column 1, \"smiles\" (--compound-column names another)\n"
            "identity-cli: a: record 1: RDKit cannot read the SMILES \"C1CC\"\n"
            "identity-cli: a: record 3: RDKit cannot read the SMILES \"((\"\n"
            "identity-cli: b.csv: record 2: RDKit cannot read the SMILES \"C1CC\"\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(files.files.count("out"), 0u);
}

TEST(MoleculeIdentityTest, WithoutRdkitTheMolecularIdentitiesSaySo) {
  // The reverse of the other skips: this test runs only in a build where those that need RDKit do
  // not.
  if (MoleculesAvailable()) GTEST_SKIP() << "this build has RDKit";
  MemoryFiles files;
  files.files = {{"a", "+1 CCO\n"}};
  const CliResult result = RunCli({"--leakage", "--compound-identity=scaffold", "a"}, files);
  // The split itself is fine, so the refusal counts as a wrong call and not as an input error.
  EXPECT_EQ(result.exitCode, cli_exit::kWrongCall);
  EXPECT_NE(result.err.find("--compound-identity=scaffold needs RDKit, and this build has no RDKit"),
            std::string::npos);
}

}  // namespace
}  // namespace identity
