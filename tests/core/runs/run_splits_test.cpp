/*
 * Reads splits through RunSplits, which joins index lists to the rows of a compounds table, and
 * checks the outcome as plain text. ReadWithTable expands the case's name into its splits, reads
 * each one's records in turn and writes marker and compound for each, or turns a FileFormatError
 * into a line of text, so that good reads and refusals share one expected string. The last test
 * leaves the table out and finds the index lists read without compounds.
 */
#include "core/runs/run_splits.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/files/file_format_error.h"
#include "tests/support/fakes.h"
#include "tests/support/npy_bytes.h"

namespace identity {
namespace {

// The first six records of tests/data/split_forms/split.csv, record 4 now CCO again: the compounds
// of two folds of a cross-validation over them, in record order and shuffled with each row's record.
const std::string kInOrder = "id,smiles,y\nm1,CCO,0\nm2,CCN,1\nm3,CCCC,2\nm4,OCCO,0\nm5,CCO,1\nm6,CC(=O)O,2\n";
// The row column holds the record number, counted from 0, so the first line below the header is
// record 3. Joined by that column it has to give the same splits as kInOrder does by position.
const std::string kShuffled =
    "row,smiles,y\n3,OCCO,0\n0,CCO,0\n5,CC(=O)O,2\n1,CCN,1\n4,CCO,1\n2,CCCC,2\n";
// Two folds over records 0 to 5; the numbers are positions in the record order, not the ids m1 to
// m6 of kInOrder.
const std::string kFolds = R"([{"train": [0, 1, 2, 3], "test": [4, 5]}, {"train": [2, 3, 4, 5], "test": [0, 1]}])";
// Records come out in record order with + for train and * for test. Record 4 is the second CCO and
// is listed under test in fold 1, hence *CCO in fifth place; in fold 2 it is in train and gives
// +CCO.
const std::string kFold1 = "folds.json:1: +CCO +CCN +CCCC +OCCO *CCO *CC(=O)O\n";
const std::string kFold2 = "folds.json:2: *CCO *CCN +CCCC +OCCO +CCO +CC(=O)O\n";

// One split name read with one compounds table. folds.json is put in by ReadWithTable itself,
// after the case's files, so a case cannot bring its own.
struct RecordsCase {
  const char* name;
  std::map<std::string, std::string> files;  // beside folds.json
  std::string split;
  CompoundsTableSettings table;
  std::string expected;  // each split's records, marker and compound, or the error
  // The record count given to the reading. Left empty, the count comes from the index lists: the
  // highest row in the folds is 5, which makes 6 records.
  std::optional<std::uint64_t> records = {};
};

void PrintTo(const RecordsCase& row, std::ostream* out) { *out << row.name; }

// Every split the name stands for, each with its records' markers and compounds, or the error.
std::string ReadWithTable(const RecordsCase& row) {
  test::MemoryFiles files;
  files.files = row.files;
  files.files["folds.json"] = kFolds;
  SplitReadSettings reading;
  reading.records = row.records;
  const SplitForms forms(files, reading);
  try {
    // Building RunSplits stands inside the try too, so a refusal is caught whether it comes here,
    // when the names are expanded or when the records are read.
    const RunSplits splits(forms, row.table);
    std::string read;
    // folds.json becomes folds.json:1 and folds.json:2 here, while folds.json:2 stays the one
    // split it names. A JSON file with a single split keeps its plain name.
    for (const std::string& name : EverySplit(splits, {row.split})) {
      read += name + ":";
      const auto records = splits.OpenRecords(name);
      // One record is filled again by each Next until it returns false. The marker is the first
      // character of the key and the compound is the rest, written with no space between.
      for (SplitRecord record; records->Next(record);)
        read += " " + std::string(record.key.substr(0, 1)) + std::string(record.rest);
      read += "\n";
    }
    return read;
  } catch (const FileFormatError& error) {
    // What was read before the error is dropped with the try block, so a refused case expects the
    // error alone, starting with the file it concerns.
    return "error: " + error.File() + ": " + error.what();
  }
}

class CompoundsTableRecordsTest : public testing::TestWithParam<RecordsCase> {};

TEST_P(CompoundsTableRecordsTest, GiveIndexSplitsTheirCompoundsOrRefuseWhatDoesNotFit) {
  EXPECT_EQ(ReadWithTable(GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CompoundsTableRecordsTest,
    testing::Values(
        RecordsCase{"json_folds_by_record_order", {{"c.csv", kInOrder}}, "folds.json", {"c.csv"}, kFold1 + kFold2},
        RecordsCase{"json_folds_by_id", {{"c.csv", kShuffled}}, "folds.json", {"c.csv", "row"}, kFold1 + kFold2},
        RecordsCase{"id_column_by_number", {{"c.csv", kShuffled}}, "folds.json:2", {"c.csv", "1"}, kFold2},
        RecordsCase{"tsv_table_of_a_json_file_of_one_split",
                    {{"c.tsv", "smiles\tid\nCCN\t1\nCCO\t0\n"}, {"one.json", R"({"train": [0], "test": [1]})"}},
                    "one.json",
                    {"c.tsv", "id"},
                    "one.json: +CCO *CCN\n"},
        RecordsCase{"text_index_folder",
                    {{"c.csv", kShuffled}, {"cv/train.txt", "0\n1\n2\n3\n"}, {"cv/test.txt", "4\n5\n"}},
                    "cv",
                    {"c.csv", "row"},
                    "cv: +CCO +CCN +CCCC +OCCO *CCO *CC(=O)O\n"},
        RecordsCase{"npy_index_folder",
                    {{"c.csv", kInOrder},
                     {"cv/train_idx.npy", test::NpyBytes(test::NpyDict("<i8", "(2,)"), test::LittleEndianBytes({2, 3}, 8))},
                     {"cv/test_idx.npy", test::NpyBytes(test::NpyDict("<i4", "(4,)"), test::LittleEndianBytes({0, 1, 4, 5}, 4))}},
                    "cv",
                    {"c.csv"},
                    "cv: *CCO *CCN +CCCC +OCCO *CCO *CC(=O)O\n"},
        RecordsCase{"a_row_short",
                    {{"c.csv", "smiles\nCCO\nCCN\nCCCC\nOCCO\nCCO\n"}},
                    "folds.json",
                    {"c.csv"},
                    "error: folds.json:1: the split's index lists stand for 6 records, but c.csv of the compounds "
                    "table holds 5 rows, one per record"},
        RecordsCase{"a_row_more_than_the_highest_listed",
                    {{"c.csv", kInOrder + "m7,NCCN,0\n"}},
                    "folds.json:1",
                    {"c.csv"},
                    "error: folds.json:1: the split's index lists stand for 6 records, but c.csv of the compounds "
                    "table holds 7 rows, one per record; records after the highest row listed are given as the "
                    "record count 7"},
        RecordsCase{"the_last_record_in_no_set_given_as_a_count",
                    {{"c.csv", kInOrder + "m7,NCCN,0\n"}},
                    "folds.json:1",
                    {"c.csv"},
                    "folds.json:1: +CCO +CCN +CCCC +OCCO *CCO *CC(=O)O .NCCN\n",
                    7},
        RecordsCase{"a_record_without_its_row",
                    {{"c.csv", "row,smiles\n0,CCO\n1,CCN\n2,CCCC\n3,OCCO\n9,CCO\n5,CC(=O)O\n"}},
                    "folds.json:1",
                    {"c.csv", "row"},
                    "error: c.csv: no row for record 4 (column \"row\" holds no 4; line 6 holds 9, beyond the records)"},
        RecordsCase{"a_record_twice",
                    {{"c.csv", "row,smiles\n0,CCO\n1,CCN\n2,CCCC\n3,OCCO\n1,CCO\n5,CC(=O)O\n"}},
                    "folds.json:1",
                    {"c.csv", "row"},
                    "error: c.csv: line 6: record 1 stands on line 3 too (column \"row\"): each record has one row"},
        RecordsCase{"an_id_that_is_no_record_number",
                    {{"c.csv", "row,smiles\n0,CCO\n-1,CCN\n"}},
                    "folds.json:1",
                    {"c.csv", "row"},
                    "error: c.csv: line 3: the id column \"row\" holds \"-1\", not a record number (a whole number "
                    "from 0)"},
        RecordsCase{"an_id_column_the_table_lacks",
                    {{"c.csv", kInOrder}},
                    "folds.json:1",
                    {"c.csv", "row"},
                    "error: c.csv: the compounds table's id column \"row\": no such column among the table's "
                    "columns: id, smiles, y"},
        RecordsCase{"a_table_split",
                    {{"c.csv", kInOrder}, {"t.csv", "smiles,split\nCCO,train\n"}},
                    "t.csv",
                    {"c.csv"},
                    "error: t.csv: the compounds table gives compounds to index splits (JSON index lists, index "
                    "folders), and this split is a table, which holds its own: leave the compounds table out"},
        RecordsCase{"a_marker_file",
                    {{"c.csv", kInOrder}, {"m.txt", "+ CCO\n* CCN\n"}},
                    "m.txt",
                    {"c.csv"},
                    "error: m.txt: the compounds table gives compounds to index splits (JSON index lists, index "
                    "folders), and this split is a marker file, which holds its own: leave the compounds table out"},
        RecordsCase{"a_folder_of_per_set_compound_files",
                    {{"c.csv", kInOrder}, {"per/train.csv", "smiles\nCCO\n"}, {"per/test.csv", "smiles\nCCN\n"}},
                    "per",
                    {"c.csv"},
                    "error: per: the compounds table gives compounds to index splits (JSON index lists, index "
                    "folders), and this split is a folder of per-set compound files, which holds its own: leave the "
                    "compounds table out"}),
    [](const testing::TestParamInfo<RecordsCase>& info) { return std::string(info.param.name); });

// Without a compounds table, a JSON file of several splits stays one name, read as before.
TEST(RunSplitsTest, WithoutATableSplitsAreReadAsTheirFormsReadThem) {
  test::MemoryFiles files;
  files.files["folds.json"] = kFolds;
  const SplitForms forms(files, {});
  const RunSplits splits(forms, std::nullopt);
  // The name is not expanded into folds here, unlike with a table, where each fold becomes a split
  // of its own.
  EXPECT_EQ(EverySplit(splits, {"folds.json"}), std::vector<std::string>{"folds.json"});
  // A single fold can still be opened by its number without a table.
  const auto records = splits.OpenRecords("folds.json:2");
  SplitRecord record;
  ASSERT_TRUE(records->Next(record));
  // The index lists hold only record numbers, so with no table to take a compound from the rest of
  // the record is empty.
  EXPECT_EQ(record.rest, "");
}

}  // namespace
}  // namespace identity
