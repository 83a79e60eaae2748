#include "core/forms/table_split.h"

#include <gtest/gtest.h>

#include "core/files/file_format_error.h"
#include "tests/support/fakes.h"

namespace identity {
namespace {

// Each record as its key and its compound, "key|compound", or the error's message.
std::vector<std::string> Records(const std::string& text, const TableSettings& settings) {
  std::vector<std::string> records;
  try {
    TableRecords table(std::make_unique<test::StringSource>(text), "t.csv", settings);
    for (SplitRecord record; table.Next(record);)
      records.push_back(std::string(record.key) + "|" + std::string(record.rest));
  } catch (const FileFormatError& error) {
    EXPECT_EQ(error.File(), "t.csv");
    records.push_back(std::string("error: ") + error.what());
  }
  return records;
}

// The same table read for its markers alone: each record's marker, or the error's message alone
// (the markers of the piece it ends are never handed out).
std::vector<std::string> Markers(const std::string& text, const TableSettings& settings) {
  std::vector<std::string> markers;
  try {
    TableMarkers table(std::make_unique<test::StringSource>(text), "t.csv", settings);
    for (auto piece = table.NextMarkers(); !piece.empty(); piece = table.NextMarkers())
      for (const unsigned char marker : piece) markers.emplace_back(1, static_cast<char>(marker));
  } catch (const FileFormatError& error) {
    return {std::string("error: ") + error.what()};
  }
  return markers;
}

// What Markers() gives for the records Records() gives.
std::vector<std::string> MarkersOf(const std::vector<std::string>& records) {
  if (!records.empty() && records.back().starts_with("error: ")) return {records.back()};
  std::vector<std::string> markers;
  for (const std::string& record : records) markers.push_back(record.substr(0, 1));
  return markers;
}

TableSettings Settings(auto change) {
  TableSettings settings;
  change(settings);
  return settings;
}

const TableSettings kDefaults;

struct TableCase {
  std::string name;
  std::string text;
  TableSettings settings;
  std::vector<std::string> records;
};
void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }

class TableSplitTest : public ::testing::TestWithParam<TableCase> {};

// Read for its markers alone, the table gives the same sets and fails the same way.
TEST_P(TableSplitTest, GivesEachDataRowItsSetAndCompound) {
  EXPECT_EQ(Records(GetParam().text, GetParam().settings), GetParam().records);
  EXPECT_EQ(Markers(GetParam().text, GetParam().settings), MarkersOf(GetParam().records));
}

INSTANTIATE_TEST_SUITE_P(
    Columns, TableSplitTest,
    ::testing::Values(TableCase{"ModellersHeader",
                                "smiles,exp_mean [nM],y,cliff_mol,split\nCCO,1.5,1,0,train\nCCN,2,0,1,test\n",
                                kDefaults,
                                {"+train|CCO", "*test|CCN"}},
                      TableCase{"LabelHeaderIgnoresCase", "ID,Fold\na,Val\n", kDefaults, {"#Val|a"}},
                      TableCase{"CompoundByItsHeaderSmilesBeforeId",
                                "ID,y,split,Canonical_SMILES\nm1,1,train,CCO\n",
                                kDefaults,
                                {"+train|CCO"}},
                      TableCase{"CompoundElseColumnOne", "y,split\n1,train\n", kDefaults, {"+train|1"}},
                      TableCase{"EmptyLabelIsNoSet", "id,split\na,\nb, \n", kDefaults, {".|a", ". |b"}},
                      TableCase{"LabelColumnByName",
                                "id,split,mine\na,x,valid\n",
                                Settings([](auto& s) { s.labelColumn = "mine"; }),
                                {"#valid|a"}},
                      TableCase{"LabelColumnByNumber",
                                "id,split,mine\na,x,valid\n",
                                Settings([](auto& s) { s.labelColumn = "3"; }),
                                {"#valid|a"}},
                      TableCase{"ANameBeforeANumber",
                                "2,1\ntrain,test\n",
                                Settings([](auto& s) { s.labelColumn = "1"; }),
                                {"*test|train"}},
                      TableCase{"CompoundColumnGiven",
                                "id,smiles,split\na,CCO,train\n",
                                Settings([](auto& s) { s.compoundColumn = "id"; }),
                                {"+train|a"}},
                      TableCase{"NoHeaderTakesTheLastColumn",
                                "m1\ttrain\nm2\ttest\n",
                                Settings([](auto& s) {
                                  s.header = false;
                                  s.delimiter = '\t';
                                }),
                                {"+train|m1", "*test|m2"}},
                      TableCase{"LabelsAgainAmongCrLfQuotesAndEmptyLines",
                                "id,split\r\na,train\r\nb,train\r\n\r\n\"c,d\",train\r\ne,test\r\nf,train\r\ng,test",
                                kDefaults,
                                {"+train|a", "+train|b", "+train|c,d", "*test|e", "+train|f", "*test|g"}},
                      TableCase{"OneSetFile",
                                "smiles\nCCO\nCCN\n",
                                Settings([](auto& s) { s.oneSet = std::pair<std::string, unsigned char>("val", '#'); }),
                                {"#val|CCO", "#val|CCN"}},
                      TableCase{"GivenLabels",
                                "id,split\na,fold1\nb,fold2\n",
                                Settings([](auto& s) { s.labels = *LabelMapping::Parse("fold1=-,fold2=none"); }),
                                {"-fold1|a", ".fold2|b"}}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Errors, TableSplitTest,
    ::testing::Values(
        TableCase{"Empty", "", kDefaults, {"error: the table is empty"}},
        TableCase{"HeaderOnly", "id,split\r\n", kDefaults, {"error: the table holds a header and no records"}},
        TableCase{
            "NoLabelColumn",
            "smiles,y\nCCO,1\n",
            kDefaults,
            {"error: no set-label column among the header's columns: smiles, y; name one with the set-label column"}},
        TableCase{"TwoLabelColumns",
                  "id,split,FOLD\na,train,1\n",
                  kDefaults,
                  {"error: 2 set-label columns (split, FOLD) among the header's columns: id, split, FOLD; name one "
                   "with the set-label column"}},
        TableCase{"NoSuchColumn",
                  "id,split\na,train\n",
                  Settings([](auto& s) { s.labelColumn = "set"; }),
                  {"error: no column \"set\" among the header's columns: id, split"}},
        TableCase{"NameWithoutHeader",
                  "a,train\n",
                  Settings([](auto& s) {
                    s.header = false;
                    s.compoundColumn = "id";
                  }),
                  {"error: the compound column \"id\" is no column number, and the table has no header"}},
        TableCase{"RowShortOfTheLabel",
                  "id,smiles,split\na,CCO,train\nb,CCN\n",
                  kDefaults,
                  {"+train|CCO", "error: line 3: 2 fields, too few for the label column (3)"}},
        TableCase{"RowBeyondTheHeader",  // an unquoted comma shifts the label: "train" is no longer column 2
                  "smiles,split\nCCO,train\nC(C)Cl,CC,test\n",
                  kDefaults,
                  {"+train|CCO",
                   "error: line 3: 3 fields, more than the header's 2; a field that holds the "
                   "delimiter is written in double quotes"}},
        TableCase{"RowBeyondTheHeaderWithAKnownLabel",
                  "id,split\na,train\nb,train,test\n",
                  kDefaults,
                  {"+train|a",
                   "error: line 3: 3 fields, more than the header's 2; a field that holds the "
                   "delimiter is written in double quotes"}},
        TableCase{"EmptyFieldsBeyondTheHeader",
                  "smiles,split\nCCO,train,\nCCN,test,,\n",
                  kDefaults,
                  {"+train|CCO", "*test|CCN"}},
        TableCase{"RowShortOfTheCompound",
                  "split,x,smiles\ntrain\n",
                  kDefaults,
                  {"error: line 2: 1 field, too few for the compound column (3)"}},
        TableCase{"UnknownLabel",
                  "id,split\n\"a\nb\",train\nc,fold3\n",
                  kDefaults,
                  {"+train|a\nb", "error: line 4: unknown set label \"fold3\"; map it with the set-label mapping"}}),
    [](const auto& info) { return info.param.name; });

TEST(TableMarkersTest, GivesTheMarkersOfEveryRowInPieces) {
  std::string text = "id,split\n";
  std::string expected;
  for (int i = 0; i < 100000; ++i) {
    text += std::to_string(i) + (i % 3 == 0 ? ",test\n" : ",train\n");
    expected += i % 3 == 0 ? '*' : '+';
  }
  TableMarkers markers(std::make_unique<test::StringSource>(text), "t.csv", kDefaults);
  std::string read;
  for (auto piece = markers.NextMarkers(); !piece.empty(); piece = markers.NextMarkers())
    read.append(piece.begin(), piece.end());
  EXPECT_EQ(read, expected);
  // Past the rows read in pieces and across reads, a fault is still named by its line.
  EXPECT_EQ(Markers(text + "x,fold3\n", kDefaults).front(),
            "error: line 100002: unknown set label \"fold3\"; map it with the set-label mapping");
  EXPECT_EQ(Markers(text + "x\n", kDefaults).front(), "error: line 100002: 1 field, too few for the label column (2)");
}

}  // namespace
}  // namespace identity
