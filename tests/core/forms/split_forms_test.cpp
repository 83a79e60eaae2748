/*
 * Tests how SplitForms turns a name into a split: a table, marker file, JSON file, index folder or
 * folder of per-set compound files. The files are held in memory, so each test states the exact
 * bytes that are read. Most checks go through two helpers: MarkersOf drains the marker reader into
 * one string such as "+*", or gives the error as text, and RecordsOf lists keys and compounds and
 * lets errors through. Later tests check the form that is chosen, the notes left while reading and
 * the wording of refusals, so a changed message has to be changed here as well.
 */
#include "core/forms/split_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/files/file_format_error.h"
#include "core/files/look_ahead_files.h"
#include "tests/support/fakes.h"
#include "tests/support/npy_bytes.h"
#ifdef IDENTITY_HAVE_ZLIB
#include "tests/support/gzip_bytes.h"
#endif

namespace identity {
namespace {

// The markers of the named split, or the error with the file it names.
std::string MarkersOf(const std::string& name, const FileAccess& files, const SplitReadSettings& settings = {}) {
  // The reading loop is inside the try along with the opening, so an error met in either step
  // comes out as the same kind of text.
  try {
    const auto markers = SplitForms(files, settings).OpenMarkers(name);
    std::string read;
    // Markers arrive in pieces of one or more characters, and an empty piece is the end. The loop
    // must ask for the next piece before each test, or it would stop early or run on.
    for (auto piece = markers->NextMarkers(); !piece.empty(); piece = markers->NextMarkers())
      read.append(piece.begin(), piece.end());
    return read;
  } catch (const FileFormatError& error) {
    // The file comes first so that a test can tell an error about one file in a folder
    // ("bad/train.txt") from one about the folder as a whole ("two").
    return "error: " + error.File() + ": " + error.what();
  }
}

// The keys and compounds of the named split's records.
std::vector<std::string> RecordsOf(const std::string& name, const FileAccess& files,
                                   const SplitReadSettings& settings = {}) {
  // The SplitForms is a temporary that ends with this statement, so the reader it returns has to
  // work without it. There is no catch here: a FileFormatError reaches the test, and some tests
  // wait for it.
  const auto records = SplitForms(files, settings).OpenRecords(name);
  std::vector<std::string> read;
  // One SplitRecord is filled again by each call of Next, so key and rest are copied into a string
  // before the next round.
  for (SplitRecord record; records->Next(record);)
    read.push_back(std::string(record.key) + "|" + std::string(record.rest));
  return read;
}

// A build without zlib reads no gzip file: there the files below are plain.
#ifdef IDENTITY_HAVE_ZLIB
const std::string kGz = ".gz";
// Goes together with kGz: a file named with that suffix takes its text through Gzip, so name and
// bytes agree in both kinds of build.
std::string Gzip(const std::string& text) { return test::GzipBytes(text); }
#else
const std::string kGz;
std::string Gzip(const std::string& text) { return text; }
#endif

test::MemoryFiles FilesOfEveryForm() {
  test::MemoryFiles files;
  files.files = {
      {"s.txt", "+1 CCO\r\n*2 CCN\r\n"},
      {"s.csv", "smiles,split\nCCO,train\nCCN,test\n"},
      {"S.TSV", "smiles\tsplit\nCCO\ttrain\nCCN\ttest\n"},
      {"s.csv" + kGz, Gzip("smiles,split\nCCO,train\nCCN,test\n")},
      {"s.tsv" + kGz, Gzip("smiles\tsplit\nCCO\ttrain\nCCN\ttest\n")},
      {"s.json", R"([{"train": [0], "test": [1]}, {"test": [0], "train": [1]}])"},
      {"one.json", R"({"train": [0], "test": [1]})"},
      {"f/train.csv" + kGz, Gzip("0\n")},
      {"f/test", "row\r\n1\r\n"},
      {"f/README.md", "not an index file"},
      {"markers.csv", "+1 CCO\n"},
  };
  return files;
}

TEST(SplitFormsTest, OpensASplitByItsName) {
  const test::MemoryFiles files = FilesOfEveryForm();
  // The number after the colon counts from 1: "s.json:2" picks {"test": [0], "train": [1]}, hence
  // "*+". A JSON file with one split may be named with or without ":1".
  const std::vector<std::pair<std::string, std::string>> cases{
      {"s.txt", "+*"},    {"s.csv", "+*"},      {"S.TSV", "+*"}, {"s.json:1", "+*"},    {"s.json:2", "*+"},
      {"one.json", "+*"}, {"one.json:1", "+*"}, {"f", "+*"},     {"s.csv" + kGz, "+*"}, {"s.tsv" + kGz, "+*"},
  };
  for (const auto& [name, markers] : cases) EXPECT_EQ(MarkersOf(name, files), markers) << name;
}

TEST(SplitFormsTest, AFormGivenHoldsForEveryName) {
  const test::MemoryFiles files = FilesOfEveryForm();
  EXPECT_EQ(MarkersOf("markers.csv", files, {.form = SplitForm::Markers}), "+");
  // The three lines of the table make one record here, and its marker is the first byte of the
  // file, the "s" of "smiles".
  EXPECT_EQ(MarkersOf("s.csv", files, {.form = SplitForm::Markers}), "s");
  // Cutting the line at each ':' gives three fields: {"train" and then [0], "test" and then [1]}.
  // The last two keep their leading blank, which is why two blanks follow some commas in the
  // message.
  EXPECT_EQ(MarkersOf("one.json", files, {.form = SplitForm::Table, .delimiter = ':'}),
            "error: one.json: no set-label column among the header's columns: {\"train\",  [0], \"test\",  [1]}; "
            "name one with the set-label column");
  EXPECT_EQ(MarkersOf("s.txt", files, {.form = SplitForm::Json}),
            "error: s.txt: the JSON does not parse at byte 1: syntax error while parsing value - invalid literal; "
            "last read: '+'");
  // A given form is not dropped when it does not fit: s.txt would read well as a marker file, yet
  // the result is an error.
  EXPECT_EQ(MarkersOf("s.txt", files, {.form = SplitForm::IndexFolder}),
            "error: s.txt: not a folder that can be listed");
}

// Asked before any file is read (identity-cli --pairwise with one name): only reading tells how
// many splits the file holds, so a name that could be a whole JSON file says so.
TEST(SplitFormsTest, ANameMayStandForSeveralSplitsOnlyAsAWholeJsonFile) {
  // MayNameSeveralSplits gets a name and a form but no FileAccess, so the names need not stand for
  // files that exist.
  struct Case {
    std::string name;
    // Empty when no form is given, and then the name alone decides.
    std::optional<SplitForm> form;
    bool several;
  };
  // A pick after the colon, by number or by list name, leaves one split, so the answer is false.
  // The ending counts in upper case too, and a given form outweighs it both ways: "s" as JSON may
  // be several, "s.json" as a table may not.
  for (const Case& c : std::vector<Case>{{"s.json", {}, true},
                                         {"S.JSON", {}, true},
                                         {"s.json:2", {}, false},
                                         {"s.json:train", {}, false},
                                         {"s.csv", {}, false},
                                         {"s", {}, false},
                                         {"s", SplitForm::Json, true},
                                         {"s.json", SplitForm::Markers, false},
                                         {"s.json", SplitForm::Table, false}})
    EXPECT_EQ(MayNameSeveralSplits(c.name, c.form), c.several) << c.name;
}

// The key starts with the marker. A table adds its label and JSON its list name, while a marker
// file's key is the start of the line up to and including the blank, "+1 ". JSON lists hold row
// numbers and no compounds, so the part after the key is empty, and the records come in row order:
// row 0 of s.json:2 is in test.
TEST(SplitFormsTest, RecordsCarryTheLabelOrListAndTheCompound) {
  const test::MemoryFiles files = FilesOfEveryForm();
  EXPECT_EQ(RecordsOf("s.csv", files), (std::vector<std::string>{"+train|CCO", "*test|CCN"}));
  EXPECT_EQ(RecordsOf("s.json:2", files), (std::vector<std::string>{"*test|", "+train|"}));
  EXPECT_EQ(RecordsOf("s.txt", files), (std::vector<std::string>{"+1 |CCO", "*2 |CCN"}));
}

// Splits get a number in their name when the file holds more than one; a split that is alone keeps
// the plain file name.
TEST(SplitFormsTest, EveryJsonSplitIsStoredWhenNoneIsPicked) {
  const test::MemoryFiles files = FilesOfEveryForm();
  const SplitForms forms(files, {});
  std::vector<std::string> names;
  for (const NamedMarkers& split : forms.StoreEvery("s.json", nullptr)) names.push_back(split.name);
  EXPECT_EQ(names, (std::vector<std::string>{"s.json:1", "s.json:2"}));
  names.clear();
  for (const NamedMarkers& split : forms.StoreEvery("one.json", nullptr)) names.push_back(split.name);
  EXPECT_EQ(names, std::vector<std::string>{"one.json"});
}

// An error that lies in one file names that file, and a clash between two files of a folder names
// the folder. In "two", train holds rows 0 and 1 and valid holds 1 again, so neither file is wrong
// by itself.
TEST(SplitFormsTest, WhatIsWrongNamesTheFile) {
  test::MemoryFiles files = FilesOfEveryForm();
  files.files["bad/train.txt"] = "0\n1\nx 2\n";
  files.files["none/smiles.csv"] = "CCO\n";
  files.files["two/train"] = "0\n1\n";
  files.files["two/valid.txt"] = "1\n";
  const std::vector<std::pair<std::string, std::string>> cases{
      {"s.json", "error: s.json: the file holds 2 splits; name one as s.json:K"},
      {"s.json:3", "error: s.json: the file holds 2 splits; there is no split 3"},
      {"s.json:0", "error: s.json: the file holds 2 splits; there is no split 0"},
      {"one.json:2", "error: one.json: the file holds 1 split; there is no split 2"},
      {"none", "error: none: the folder holds no index file named train, val or test"},
      {"bad", "error: bad/train.txt: line 3: \"x 2\" is not a row number"},
      {"two", "error: two: \"valid\": row 1 is also in \"train\""},
  };
  for (const auto& [name, error] : cases) EXPECT_EQ(MarkersOf(name, files), error) << name;
#ifdef IDENTITY_HAVE_ZLIB
  const std::string compressed = Gzip("0\n1\n2\n");
  // The missing byte belongs to the trailer that ends a gzip file, after the compressed data. All
  // three rows could still be unpacked, so this checks that the end of the file is looked at too.
  files.files["cut/test.gz"] = compressed.substr(0, compressed.size() - 1);
  EXPECT_EQ(MarkersOf("cut", files), "error: cut/test.gz: the gzip data is cut short");
#endif
}

TEST(SplitFormsTest, RecordsGivenCountRowsInNoList) {
  const test::MemoryFiles files = FilesOfEveryForm();
  // Rows 0 and 1 are listed, so with four records rows 2 and 3 are in no list and get ".". Without
  // a count the same folder reads "+*".
  EXPECT_EQ(MarkersOf("f", files, {.records = 4}), "+*..");
  // Rows count from 0, so one record allows row 0 alone, and the 1 in f/test is out of range.
  EXPECT_EQ(MarkersOf("f", files, {.records = 1}),
            "error: f: \"test\": row 1 is not below the 1 records of the record count");
}

// The set comes from the start of the file name, and the name may go on: train_smiles counts as
// train, while train_val is a label of its own. The ids folder could be read either way, since a
// header followed by a whole number also fits an index file.
test::MemoryFiles CompoundFolders() {
  test::MemoryFiles files;
  files.files = {
      {"per-set/train_smiles.csv", "smiles,y\nCCO,1\n\"C(C)N\",0\n"},
      {"per-set/val_smiles.csv", "smiles,y\n"},  // a set without compounds
      {"per-set/test_smiles.csv" + kGz, Gzip("smiles,y\nCS,1\n")},
      {"per-set/README.md", "not a set file"},
      {"two/train_val.csv", "id,smiles\nm1,CCO\nm2,CCN\n"},
      {"two/test.csv", "id,smiles\nm3,CS\n"},
      {"ids/train.csv", "id\n17\n"},  // by its look an index file
      {"ids/test.csv", "id\n18\n"},
      {"tabs/train.tsv", "smiles\ty\nCCO\t1\n"},
  };
  return files;
}

TEST(SplitFormsTest, AFolderOfPerSetCompoundFilesGivesItsRecordsFileAfterFileInNameOrder) {
  const test::MemoryFiles files = CompoundFolders();
  // In name order test comes before train. The val file has a header and no rows, so it adds no
  // record and is no error, and the quotes around C(C)N are taken off.
  EXPECT_EQ(RecordsOf("per-set", files), (std::vector<std::string>{"*test|CS", "+train|CCO", "+train|C(C)N"}));
  EXPECT_EQ(RecordsOf("two", files), (std::vector<std::string>{"*test|CS", "+train_val|CCO", "+train_val|CCN"}));
  EXPECT_EQ(RecordsOf("tabs", files), (std::vector<std::string>{"+train|CCO"}));
  // A column can be given by its number, counted from 1. Here "1" takes the id column instead of
  // the smiles column that is found without a setting.
  EXPECT_EQ(RecordsOf("two", files, {.compoundColumn = "1"}),
            (std::vector<std::string>{"*test|m3", "+train_val|m1", "+train_val|m2"}));
  // The given form makes 17 and 18 compounds, though without it the folder is read as an index
  // folder.
  EXPECT_EQ(RecordsOf("ids", files, {.form = SplitForm::CompoundFolder}),
            (std::vector<std::string>{"*test|18", "+train|17"}));
  // The mapping changes the marker and leaves the label: train_val becomes "#" and test becomes
  // ".", and both still stand in the key. Records mapped to no set are handed out, not dropped.
  EXPECT_EQ(RecordsOf("two", files, {.labels = *LabelMapping::Parse("train_val=calibration,test=none")}),
            (std::vector<std::string>{".test|CS", "#train_val|CCO", "#train_val|CCN"}));
}

// Files are asked in name order, and one that holds nothing but a header, or nothing at all,
// leaves the choice to the next. In empty-test, test.csv has no rows, so train.csv with CCO
// decides for compounds. If no file tells, as in headers-alone, the folder counts as an index
// folder.
TEST(SplitFormsTest, AFolderIsCompoundFilesWhenTheFirstSetFileThatTellsIsNoIndexFile) {
  test::MemoryFiles files = CompoundFolders();
  files.files["words/train"] = "row\nCCO\n";
  // No header and no word here: two fields on a line are enough to show that this is not a list of
  // row numbers.
  files.files["fields/train"] = "0,1\n";
  files.files["header-only/train"] = "row\n";
  files.files["numbers/train"] = "row\n0\n";
  // A test set without compounds, before the training set's file in name order.
  files.files["empty-test/test.csv"] = "smiles\n";
  files.files["empty-test/train.csv"] = "smiles\nCCO\n";
  files.files["empty-index/test.txt"] = "";
  files.files["empty-index/train.txt"] = "0\n";
  files.files["headers-alone/test.csv"] = "smiles\n";
  files.files["headers-alone/train.csv"] = "";
  const std::vector<std::pair<std::string, SplitForm>> cases{
      {"per-set", SplitForm::CompoundFolder},  {"two", SplitForm::CompoundFolder},
      {"words", SplitForm::CompoundFolder},    {"fields", SplitForm::CompoundFolder},
      {"ids", SplitForm::IndexFolder},         {"header-only", SplitForm::IndexFolder},
      {"numbers", SplitForm::IndexFolder},     {"empty-test", SplitForm::CompoundFolder},
      {"empty-index", SplitForm::IndexFolder}, {"headers-alone", SplitForm::IndexFolder},
  };
  const SplitForms forms(files, {});
  for (const auto& [name, form] : cases) EXPECT_EQ(forms.FormOf(name), form) << name;
  // Without the setting "two" is a compound folder, as the table above says; the given form is
  // returned against the look of the files.
  EXPECT_EQ(SplitForms(files, {.form = SplitForm::IndexFolder}).FormOf("two"), SplitForm::IndexFolder);
}

TEST(SplitFormsTest, AFolderOfCompoundFilesHasNoMarkersAndNamesTheFileThatIsWrong) {
  test::MemoryFiles files = CompoundFolders();
  files.files["short/train.csv"] = "id,smiles\nm1,CCO\nm2\n";
  EXPECT_EQ(MarkersOf("two", files), "error: two: a folder of per-set compound files has no line order");
  try {
    RecordsOf("short", files, {.compoundColumn = "smiles"});
    ADD_FAILURE() << "a short row was read";
  } catch (const FileFormatError& error) {
    EXPECT_EQ(error.File(), "short/train.csv");
    EXPECT_STREQ(error.what(), "line 3: 1 field, too few for the compound column (2)");
  }
}

// NumPy's savetxt writes whole numbers as floats by default, so 2.000000000000000000e+00 has to
// count as row 2, while 1.5 and nan are refused with the text as it stands in the file.
TEST(SplitFormsTest, IndexFoldersWrittenByNumPyAreReadAsIndexFolders) {
  test::MemoryFiles files;
  files.files = {
      {"savetxt/train.txt", "0.000000000000000000e+00\n2.000000000000000000e+00\n"},
      {"savetxt/test.txt", "1.000000000000000000e+00\n"},
      {"save/train_idx.npy", test::NpyBytes(test::NpyDict("<i8", "(2,)"), test::LittleEndianBytes({0, 2}, 8))},
      {"save/test_idx.npy", test::NpyBytes(test::NpyDict("<i8", "(1,)"), test::LittleEndianBytes({1}, 8))},
      {"save/valid_idx.npy", test::NpyBytes(test::NpyDict("<i4", "(1,)"), test::LittleEndianBytes({3}, 4))},
      {"fraction/train.txt", "0.000000000000000000e+00\n1.500000000000000000e+00\n"},
      {"first-fraction/train.txt", "1.500000000000000000e+00\n0.000000000000000000e+00\n"},  // no header
      {"not-a-number/train.txt", "nan\n0\n"},
      {"pickled/train.npy", test::NpyBytes(test::NpyDict("|O", "(1,)"), "\x80\x04")},
  };
  const SplitForms forms(files, {});
  for (const char* folder : {"savetxt", "save"}) EXPECT_EQ(forms.FormOf(folder), SplitForm::IndexFolder) << folder;
  EXPECT_EQ(MarkersOf("savetxt", files), "+*+");
  // Rows 0 and 2 are training, 1 is test and 3 is validation ("#"). The arrays differ in item
  // size, 8 bytes and 4, so the size has to be taken from each file's own header.
  EXPECT_EQ(MarkersOf("save", files), "+*+#");
  EXPECT_EQ(MarkersOf("fraction", files),
            "error: fraction/train.txt: line 2: \"1.500000000000000000e+00\" is not a row number");
  // A first line that is no row number can pass as a header, as "row" does elsewhere. A number
  // with a fraction must not, or the row would be lost without a word.
  EXPECT_EQ(MarkersOf("first-fraction", files),
            "error: first-fraction/train.txt: line 1: \"1.500000000000000000e+00\" is not a row number");
  EXPECT_EQ(MarkersOf("not-a-number", files), "error: not-a-number/train.txt: line 1: \"nan\" is not a row number");
  // 63 is the length of the expected text below, so the rest of the message is left open. Change
  // the two together.
  EXPECT_EQ(MarkersOf("pickled", files).substr(0, 63),
            "error: pickled/train.npy: the array holds Python objects (dtype");
  EXPECT_EQ(MarkersOf("save", files, {.form = SplitForm::CompoundFolder}),
            "error: save: a folder of per-set compound files has no line order");
  // Index arrays hold no compounds, so with this form given the records cannot be read either.
  EXPECT_THROW(RecordsOf("save", files, {.form = SplitForm::CompoundFolder}), FileFormatError);
}

TEST(SplitFormsTest, ARowTwiceInOneIndexFileIsRefused) {
  test::MemoryFiles files;
  files.files = {
      {"signed/train.txt", "0\n-0\n"},
      {"signed/test.txt", "1\n"},
      {"npy/train.npy", test::NpyBytes(test::NpyDict("<i8", "(1,)"), test::LittleEndianBytes({1}, 8))},
      {"npy/test.npy", test::NpyBytes(test::NpyDict("<i4", "(3,)"), test::LittleEndianBytes({0, 2, 2}, 4))},
  };
  // "-0" is the same row as "0", so rows are compared as numbers and not as text.
  EXPECT_EQ(MarkersOf("signed", files),
            "error: signed: \"train\": row 0 is listed twice in this list of the training set: list each row once");
  // Row 2 stands twice in the test array {0, 2, 2}. The message gives the file's own list name,
  // "test", and then calls the set behind "*" the validation set.
  EXPECT_EQ(MarkersOf("npy", files),
            "error: npy: \"test\": row 2 is listed twice in this list of the validation set: list each row once");
}

TEST(SplitFormsTest, APickleIsRefusedByItsName) {
  test::MemoryFiles files;
  files.files = {{"split.pkl", "\x80\x04"}, {"split.PICKLE", "\x80\x04"}};
  // The ending is matched in either case, so both names give the same refusal.
  for (const char* name : {"split.pkl", "split.PICKLE"})
    EXPECT_EQ(MarkersOf(name, files), "error: " + std::string(name) + ": " + std::string(kPickleRefused));
  EXPECT_EQ(MarkersOf("split.pkl", files, {.form = SplitForm::Markers}), "\x80") << "a form given holds";
}

TEST(SplitFormsTest, AJsonListIsPickedByItsName) {
  test::MemoryFiles files;
  files.files = {{"b.json", R"({"name": "b", "split": [[0], {"test_a": [1, 2], "test_b": [2, 3]}]})"}};
  // With test_b picked, row 0 is still training, and rows 2 and 3 are "*". Row 1 is in test_a
  // alone and becomes ".", in no set.
  EXPECT_EQ(MarkersOf("b.json:test_b", files), "+.**");
  // Unpicked, both test lists are taken together, and row 2 is in each. The message offers the two
  // names that would work.
  EXPECT_EQ(MarkersOf("b.json", files),
            "error: b.json: \"test_b\": row 2 is also in \"test_a\", another list of the validation set, and a "
            "record is in one list: read one list at a time, as b.json:test_a or b.json:test_b");
  const SplitForms forms(files, {});
  // A picked list keeps the name it was asked by, with no number added.
  EXPECT_EQ(forms.StoreEvery("b.json:test_a", nullptr).front().name, "b.json:test_a");
}

// The notes that reading every record of each named split leaves.
std::vector<std::string> NotesOf(const std::vector<std::string>& names, const FileAccess& files,
                                 const SplitReadSettings& settings = {}) {
  // Made before the SplitForms that gets its address, so it is still there for as long as that
  // object may write to it.
  ReadNotes notes;
  const SplitForms forms(files, settings, &notes);
  // One SplitForms serves all the names, so their notes gather in one list, in the order of
  // reading, which the tests compare whole.
  for (const std::string& name : names) {
    const auto records = forms.OpenRecords(name);
    for (SplitRecord record; records->Next(record);) continue;
  }
  std::vector<std::string> said;
  for (const ReadNote& note : notes.Held()) said.push_back(note.split + " | " + note.subject + ": " + note.text);
  return said;
}

test::MemoryFiles FilesOfOtherTools() {
  test::MemoryFiles files;
  files.files = {
      {"tdc.csv", "Drug_ID,Drug,Y,split\nD1,CCO,0.5,train\nD2,CCN,1.5,test\n"},
      {"deepchem.csv", "X,y,w,ids,split\n0.1,1,1,CCO,train\n0.2,0,1,CCN,test\n"},
      {"bare.csv", "CCO,train\n"},
      {"tdc/train.csv", "Drug_ID,Drug,Y\nD1,CCO,0.5\n"},
      {"tdc/valid.csv", "Drug_ID,Drug,Y\nD2,CCN,1.5\n"},
      {"tdc/test.csv", "Drug_ID,Drug,Y\nD3,CCS,2.5\n"},
      {"tdc/test_preds.csv", "Drug_ID,Y\nD3,2.4\n"},
  };
  return files;
}

TEST(SplitFormsTest, DrugAndIdsAreCompoundColumns) {
  const test::MemoryFiles files = FilesOfOtherTools();
  EXPECT_EQ(RecordsOf("tdc.csv", files), (std::vector<std::string>{"+train|CCO", "*test|CCN"}));
  EXPECT_EQ(RecordsOf("deepchem.csv", files), (std::vector<std::string>{"+train|CCO", "*test|CCN"}));
  EXPECT_EQ(RecordsOf("tdc", files), (std::vector<std::string>{"*test|CCS", "+train|CCO", "#valid|CCN"}));
}

TEST(SplitFormsTest, NotesSayWhichColumnGaveTheCompoundsAndWhichFilesWerePassedOver) {
  const test::MemoryFiles files = FilesOfOtherTools();
  // The folder leaves two notes: one on the files read and passed over, and a single one for the
  // column, though three files were read with it.
  EXPECT_EQ(NotesOf({"tdc.csv", "deepchem.csv", "tdc"}, files),
            (std::vector<std::string>{"tdc.csv | tdc.csv: compounds read from column 2, \"Drug\"",
                                      "deepchem.csv | deepchem.csv: compounds read from column 4, \"ids\"",
                                      "tdc | tdc: read test.csv, train.csv, valid.csv; passed over test_preds.csv",
                                      "tdc | tdc: compounds read from column 2, \"Drug\""}));
  // Without a header there is no column name to quote, so the note gives the number alone.
  EXPECT_EQ(NotesOf({"bare.csv"}, files, {.header = false}),
            std::vector<std::string>{"bare.csv | bare.csv: compounds read from column 1"});
  EXPECT_EQ(NotesOf({"tdc.csv"}, files, {.compoundColumn = "Drug"}), std::vector<std::string>{})
      << "a column named is not said";
  ReadNotes notes;
  // The loop below runs to the end so that the whole table has been read before the notes are
  // found empty. The notes object outlives the reader, which is destroyed first.
  const auto markers = SplitForms(files, {}, &notes).OpenMarkers("tdc.csv");
  while (!markers->NextMarkers().empty()) continue;
  EXPECT_TRUE(notes.Held().empty()) << "markers take no compounds";
}

// Six rows of a random split of RDKit's NCI sample (docs/examples/nci/random.csv), written as the
// tools users have write them, under the names they give them.
const std::vector<std::pair<std::string, std::string>> kNciRows{
    {"CC1=CC(=O)C=CC1=O", "train"},
    {"OC(=O)C1=C(C=CC=C1)C2=C3C=CC(=O)C(=C3OC4=C2C=CC(=C4Br)O)Br", "test"},
    {"CC(C)(C)C1=C(O)C=C(C(=C1)O)C(C)(C)C", "test"},
    {"BrN1C(=O)CCC1=O", "train"},
    {"CC1=C2C=CC(=NC2=NC(=C1)O)N", "train"},
    {"ICCC(C1=CC=CC=C1)(C2=CC=CC=C2)C3=CC=CC=C3", "test"},
};
// One marker for each row of kNciRows, in order: "+" for train and "*" for test. The JSON cases
// below list the same rows, 0, 3 and 4 against 1, 2 and 5, so a change to the rows has to be made
// in all these places.
const std::string kNciMarkers = "+**++*";

// The rows as a table: `header` first, each row's fields joined by `delimiter`, lines ended by `end`.
std::string NciTable(const std::string& header, char delimiter, const std::string& end = "\n") {
  // Fields are written without quotes, so the delimiter must not occur in a compound. Comma, tab
  // and semicolon do not occur in these six.
  std::string text = header + end;
  for (const auto& [smiles, split] : kNciRows) text += smiles + delimiter + split + end;
  return text;
}

// The rows as a marker file; `noSet` rows from the first are in no set ("x").
std::string NciMarkerFile(std::size_t noSet = 0) {
  std::string text;
  // Rows are numbered from 1 in the text though i starts at 0, so the first line starts with "+1
  // ". With noSet at 3 the markers are "xxx++*", and from 6 up every row is "x".
  for (std::size_t i = 0; i < kNciRows.size(); ++i)
    text += std::string(1, i < noSet ? 'x' : kNciMarkers[i]) + std::to_string(i + 1) + " " + kNciRows[i].first + "\n";
  return text;
}

// The rows as a text of words, "train CC1=CC(=O)C=CC1=O": read as a marker file, every record is in
// no set (its marker is "t").
std::string NciWords() {
  std::string text;
  for (const auto& [smiles, split] : kNciRows) text += split + " " + smiles + "\n";
  return text;
}

// The start that these refusals share. The table of cases below compares this much, and the test
// after it checks the counts and the advice that follow.
const std::string kLooksLikeNoMarkerFile = "read as a marker file, ";

TEST(SplitFormsTest, WhateverItsNameAFileIsReadInTheFormItsFirstBytesTell) {
  struct Case {
    const char* what;
    std::string name;
    std::string bytes;
    SplitReadSettings settings;
    std::string read;  // the markers, or the start of the error
  };
  const std::string csv = NciTable("smiles,split", ',');
  // The two marker files with "x" rows stand on either side of a limit: three records of six in no
  // set are still read, four of six are refused. A comma and the word "split" in the first line do
  // not make a table of a file whose lines start like marker lines.
  const std::vector<Case> cases{
      {"a CSV saved as .txt", "leaky.txt", csv, {}, kNciMarkers},
      {"a TSV saved as .txt", "leaky.txt", NciTable("smiles\tsplit", '\t'), {}, kNciMarkers},
      {"a CSV without an extension", "leaky", csv, {}, kNciMarkers},
      {"a CSV with CR LF line ends", "leaky.txt", NciTable("smiles,split", ',', "\r\n"), {}, kNciMarkers},
      {"a CSV with a byte-order mark", "leaky.txt", "\xEF\xBB\xBF" + csv, {}, kNciMarkers},
      {"a header in quotes, as R writes it", "leaky.txt", NciTable("\"smiles\",\"Split\"", ','), {}, kNciMarkers},
      {"a label column of another name, given",
       "leaky.txt",
       NciTable("smiles,grp", ','),
       {.labelColumn = "grp"},
       kNciMarkers},
      {"semicolons, given", "leaky.txt", NciTable("smiles;split", ';'), {.delimiter = ';'}, kNciMarkers},
      {"JSON index lists without an extension", "folds", R"({"train": [0, 3, 4], "test": [1, 2, 5]})", {}, kNciMarkers},
      {"JSON after blank lines", "folds.txt", "\n  [[0, 3, 4], [1, 2, 5]]", {}, kNciMarkers},
      {"a marker file", "split.txt", NciMarkerFile(), {}, kNciMarkers},
      {"a marker file with a record in no set", "split.txt", NciMarkerFile(1), {}, "x**++*"},
      {"a marker file whose first text holds a comma and a label name",
       "split.txt",
       "+1 CCO,split\n*2 CCN\n",
       {},
       "+*"},
      {"a marker file in which half the records are in no set", "split.txt", NciMarkerFile(3), {}, "xxx++*"},
      {"a text of words, in no set", "words.txt", NciWords(), {}, "error: words.txt: " + kLooksLikeNoMarkerFile},
      {"the same, read as markers when told", "words.txt", NciWords(), {.form = SplitForm::Markers}, "tttttt"},
      {"a marker file of mostly records in no set",
       "split.txt",
       NciMarkerFile(4),
       {},
       "error: split.txt: " + kLooksLikeNoMarkerFile},
      {"a table whose label column has a name Identity does not know",
       "leaky.txt",
       NciTable("smiles,grp", ','),
       {},
       "error: leaky.txt: " + kLooksLikeNoMarkerFile},
      {"one marker a line, no text: one record",
       "markers.txt",
       "+\n*\n*\n+\n",
       {},
       "error: markers.txt: " + kLooksLikeNoMarkerFile},
      {"an empty file: one record in no set", "empty.txt", "", {}, "error: empty.txt: " + kLooksLikeNoMarkerFile},
#ifdef IDENTITY_HAVE_ZLIB
      {"a gzip marker file named .txt.gz", "markers.txt.gz", Gzip(NciMarkerFile()), {}, kNciMarkers},
      {"a gzip marker file without an extension", "markers", Gzip(NciMarkerFile()), {}, kNciMarkers},
      {"a gzip CSV without an extension", "leaky", Gzip(csv), {}, kNciMarkers},
      {"a gzip CSV named .csv", "leaky.csv", Gzip(csv), {}, kNciMarkers},
      {"gzip JSON named .json", "folds.json", Gzip("[[0, 3, 4], [1, 2, 5]]"), {}, kNciMarkers},
      {"a gzip marker file, its form given",
       "markers",
       Gzip(NciMarkerFile()),
       {.form = SplitForm::Markers},
       kNciMarkers},
      {"a cut gzip file",
       "markers",
       Gzip(NciMarkerFile()).substr(0, 30),
       {},
       "error: markers: the gzip data is cut short"},
#endif
  };
  for (const Case& c : cases) {
    // New for each case, because several cases use the same file name with other bytes.
    test::MemoryFiles files;
    files.files = {{c.name, c.bytes}};
    const std::string read = MarkersOf(c.name, files, c.settings);
    // Compares as many characters as c.read has, which lets a case give just the start of a long
    // error. The full result is printed on failure.
    EXPECT_EQ(read.substr(0, c.read.size()), c.read) << c.what << "\n" << read;
  }
}

TEST(SplitFormsTest, AMarkerFileThatLooksLikeNoneIsRefusedWithWhatWasSeen) {
  test::MemoryFiles files;
  files.files = {{"leaky.txt", NciTable("smiles,grp", ',')}, {"words.txt", NciWords()}};
  const std::string advice =
      "; read it as a table with the split form table (and the set-label column if its set-label column has "
      "another name), or as a marker file all the same with the split form markers";
  // A header and six rows are 7 lines, and they run together into one record whose marker, the "s"
  // of "smiles", stands for no set.
  EXPECT_EQ(MarkersOf("leaky.txt", files),
            "error: leaky.txt: read as a marker file, its 7 lines make 1 record, in no set, the first taking in 7 "
            "lines" +
                advice);
  // Here each line makes a record of its own, with "t" as its marker, so 6 lines give 6 records
  // and the share in no set is 100%.
  EXPECT_EQ(MarkersOf("words.txt", files),
            "error: words.txt: read as a marker file, its 6 lines make 6 records, 6 of them (100%) in no set" + advice);
  // Only the first bytes are looked at, and said to be.
  std::string many;
  while (many.size() <= LookAheadFiles::kHeadSize) many += NciWords();
  // The loop above has made the text longer than kHeadSize by at least one byte, so the head
  // cannot be the whole file, and the message has to speak of the first bytes.
  files.files = {{"many.txt", many}};
  const std::string read = MarkersOf("many.txt", files);
  const std::string head = many.substr(0, LookAheadFiles::kHeadSize);
  // The head may end in the middle of a line. That last piece has no line end to count but is a
  // line to the reader, so one is added for it.
  const std::string lines = std::to_string(std::ranges::count(head, '\n') + (head.ends_with('\n') ? 0 : 1));
  // The 65536 is written out, so it has to follow kHeadSize if that changes. Lines, records and
  // records in no set are the same number, since each line, even the cut one, counts as a record
  // marked "t".
  EXPECT_NE(read.find("read as a marker file, the " + lines + " lines of its first 65536 bytes make " + lines +
                      " records, " + lines + " of them (100%) in no set"),
            std::string::npos)
      << read;
}

}  // namespace
}  // namespace identity
