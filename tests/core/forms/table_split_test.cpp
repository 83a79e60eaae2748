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
                                Settings([](auto& s) {
                                  s.labelColumn = "1";
                                  s.compoundColumn = "2";
                                }),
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

// Which column gives the compounds when none is named, from a few lines of a real split (docs/examples/nci/random.csv)
// written as data frames and splitters write it, or why none does. Read for their markers, or for
// their keys alone, the same tables are never refused for their compounds.
struct CompoundColumnCase {
  std::string name;
  std::string text;
  TableSettings settings;
  std::vector<std::string> records;
  std::string markers;
};
void PrintTo(const CompoundColumnCase& c, std::ostream* out) { *out << c.name; }

class CompoundColumnTest : public ::testing::TestWithParam<CompoundColumnCase> {};

TEST_P(CompoundColumnTest, TakesAKnownNameOrRefuses) {
  const CompoundColumnCase& c = GetParam();
  EXPECT_EQ(Records(c.text, c.settings), c.records);
  std::vector<std::string> markers;
  for (const char marker : c.markers) markers.emplace_back(1, marker);
  EXPECT_EQ(Markers(c.text, c.settings), markers);
  TableSettings keysAlone = c.settings;
  keysAlone.compoundsRead = false;
  EXPECT_EQ(MarkersOf(Records(c.text, keysAlone)), markers);
}

constexpr std::string_view kQuinone = "CC1=CC(=O)C=CC1=O";
constexpr std::string_view kAcid = "OC(=O)CN(CC(O)=O)CC1=CC=CC=C1";

// The two compounds as a table: the header (none when empty), then each compound between the
// fields `before` and `after` it, then its set's label.
std::string TwoRows(std::string_view header, std::string_view before, std::string_view after) {
  std::string text = header.empty() ? "" : std::string(header) + "\n";
  for (const auto& [compound, label] : {std::pair(kQuinone, "train"), std::pair(kAcid, "test")})
    text += std::string(before) + std::string(compound) + std::string(after) + label + "\n";
  return text;
}

const std::vector<std::string> kBothCompounds{"+train|" + std::string(kQuinone), "*test|" + std::string(kAcid)};
const TableSettings kNoHeader = Settings([](auto& s) { s.header = false; });

INSTANTIATE_TEST_SUITE_P(
    Headers, CompoundColumnTest,
    ::testing::Values(
        CompoundColumnCase{"PandasIndexFirst", TwoRows(",smi,split", "0,", ","), kDefaults, kBothCompounds, "+*"},
        CompoundColumnCase{"UnnamedIndex", TwoRows("Unnamed: 0,SMILES,split", "0,", ","), kDefaults, kBothCompounds,
                           "+*"},
        CompoundColumnCase{"StructureBeforeAnId", TwoRows("ID,Structure,Split", "m1,", ","), kDefaults, kBothCompounds,
                           "+*"},
        CompoundColumnCase{"DrugBeforeItsId", TwoRows("Drug_ID,Drug,Y,split", "d1,", ",5.1,"), kDefaults,
                           kBothCompounds, "+*"},
        CompoundColumnCase{"SmilesBeforeIdsAndNames", TwoRows("name,mol_id,Canonical_SMILES,split", "x,0,", ","),
                           kDefaults, kBothCompounds, "+*"},
        CompoundColumnCase{"IdsOfADataFrame",
                           "X,y,w,ids,split\n0.5,1,1," + std::string(kQuinone) + ",train\n",
                           kDefaults,
                           {"+train|" + std::string(kQuinone)},
                           "+"},
        CompoundColumnCase{"NoKnownName",
                           TwoRows(",smiles_text,split", "0,", ","),
                           kDefaults,
                           {"error: no compound column among the header's columns: \"\", smiles_text, split; name "
                            "one with the compound column"},
                           "+*"},
        CompoundColumnCase{"NoKnownNameInAPerSetFile",
                           "Unnamed: 0,value\n0,1.5\n",
                           Settings([](auto& s) { s.oneSet = std::pair<std::string, unsigned char>("test", '*'); }),
                           {"error: no compound column among the header's columns: Unnamed: 0, value; name one with "
                            "the compound column"},
                           "*"},
        CompoundColumnCase{"ColumnGivenByNumber", TwoRows(",smiles_text,split", "0,", ","),
                           Settings([](auto& s) { s.compoundColumn = "2"; }), kBothCompounds, "+*"}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    NoHeader, CompoundColumnTest,
    ::testing::Values(CompoundColumnCase{"ColumnOne", TwoRows("", "", ","), kNoHeader, kBothCompounds, "+*"},
                      CompoundColumnCase{"ColumnOneOfIdsNotAllNumbers",
                                         "17,train\nCHEMBL25,test\n",
                                         kNoHeader,
                                         {"+train|17", "*test|CHEMBL25"},
                                         "+*"},
                      CompoundColumnCase{
                          "AWrittenIndexIsRefusedAtTheEnd",
                          "0,train\n-1,test\n2,train\n",
                          kNoHeader,
                          {"+train|0", "*test|-1", "+train|2",
                           "error: column 1, the compounds of a table without a header, holds whole numbers alone, "
                           "as a written row index does; name the compound column with the compound column, by its "
                           "number if these are the compounds"},
                          "+*+"},
                      CompoundColumnCase{"NumbersGivenAsTheCompounds",
                                         "0,train\n1,test\n",
                                         Settings([](auto& s) {
                                           s.header = false;
                                           s.compoundColumn = "1";
                                         }),
                                         {"+train|0", "*test|1"},
                                         "+*"}),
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
