/*
 * Checks the reading of splits from JSON lists of row numbers, in the shapes such files come in.
 * SplitMarkers feeds a JSON text to ReadJsonIndexLists and turns each split into a string with one
 * marker per row, or the error into a single string, and the parameterized cases compare that
 * result whole. Further cases hold the reader to its bounds on depth, keys, values and file size.
 * The last tests cover a caller's own set labels and the picking of one list by its name.
 */
#include "core/forms/json_index_lists.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/files/file_format_error.h"
#include "tests/support/fakes.h"

namespace identity {
namespace {

// The markers of each split of the file, or the error's message.
std::vector<std::string> SplitMarkers(const std::string& json, std::optional<std::uint64_t> records = {},
                                      const LabelMapping& labels = LabelMapping::Default(),
                                      const std::optional<std::string>& pick = {}) {
  // Position in a string is the row number, counted from 0, so "+.*" means row 0 in training, row
  // 1 in no set and row 2 in a held-out set. The splits are added only after ReadJsonIndexLists
  // has returned, so an error in the second split leaves the message alone, without the first
  // split's markers.
  std::vector<std::string> splits;
  try {
    // The text is handed over seven bytes at a time, so that keys and numbers are cut between
    // reads.
    test::StringSource source(json, 7);
    for (IndexSplit& split : ReadJsonIndexLists(source, "s.json", labels, records, pick)) {
      std::string markers;
      for (std::uint64_t row = 0; row < split.Records(); ++row) markers += static_cast<char>(split.MarkerAt(row));
      splits.push_back(markers);
    }
  } catch (const FileFormatError& error) {
    EXPECT_EQ(error.File(), "s.json");
    splits.push_back(std::string("error: ") + error.what());
  }
  return splits;
}

// Expects either one string of markers for each split of the file, or a single string of "error: "
// and the message.
struct JsonCase {
  std::string name;
  std::string json;
  std::vector<std::string> splits;
  // Without a count the split ends at the highest row listed, so {"train": [3]} gives four
  // records; with 5 given, {"test": [1]} is filled up to ".*...".
  std::optional<std::uint64_t> records = {};
  void PrintTo(const JsonCase& c, std::ostream* out) { *out << c.name; }
};

class JsonIndexListsTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonIndexListsTest, ReadsEverySplitOfTheFile) {
  EXPECT_EQ(SplitMarkers(GetParam().json, GetParam().records), GetParam().splits);
}

// The marker follows the list's name: "val" and "validation" give #, "test", "holdout" and names
// such as "test_a" give *. By position, two lists are training and test, and three are training,
// validation and test, so [[0], "2-3", [1]] reads "+*##". Ranges include both ends and may have
// spaces around their numbers. In a benchmark object only "split" is read for lists; its other
// members are passed over.
INSTANTIATE_TEST_SUITE_P(
    Shapes, JsonIndexListsTest,
    ::testing::Values(
        JsonCase{"ListOfSplits",
                 R"([{"train": [0, 1, 2], "val": "3-5", "test": "6,7"}, {"train": [7], "test": [0]}])",
                 {"+++###**", "*......+"}},
        JsonCase{"OneSplit", R"({"training": [1], "validation": [0], "holdout": [2]})", {"#+*"}},
        JsonCase{"TrainingAndNamedTests", R"([[0, 1, 2], {"test_a": [3, 4], "test_b": [5]}])", {"+++***"}},
        JsonCase{"ListOfTrainingAndNamedTests", R"([[[1], {"x": [0]}], ["0", {"y": "1"}]])", {"*+", "+*"}},
        JsonCase{"RowsInNoListAreInNoSet", R"({"train": [3]})", {"...+"}},
        JsonCase{"RecordsGiven", R"({"test": [1]})", {".*..."}, 5},
        JsonCase{"RangeStrings", R"({"train": " 0 - 2, 4,6-6 ", "test": "3,5"})", {"+++*+*+"}},
        JsonCase{"TrainingAndTestByPosition", R"([[0, 3], [1]])", {"+*.+"}},
        JsonCase{"TrainingValidationAndTestByPosition", R"([[0], "2-3", [1]])", {"+*##"}},
        JsonCase{"ListOfSplitsByPosition", R"([[[0], [1]], [[1], [0]], [[], [0, 1]]])", {"+*", "*+", "**"}},
        JsonCase{"BenchmarkWithNamedTests",
                 R"({"name": "b", "target_cols": ["y"], "split": [[0, 1], {"test_a": [2], "test_b": [3]}]})",
                 {"++**"}},
        JsonCase{"BenchmarkWithSetLists", R"({"name": "b", "split": {"train": [1], "test": [0]}})", {"*+"}},
        JsonCase{"BenchmarkWithListsByPosition", R"([{"name": "b", "split": [[1], [0]]}])", {"*+"}}),
    [](const auto& info) { return info.param.name; });

// Bytes are counted from 1: in {"train": [0, 1,]} the bracket after the last comma is byte 17. The
// messages call the * set the validation set, even for a list named "test". An overlap between two
// lists of one set comes with the advice to read one list at a time only when the file holds a
// single split, as a list cannot be picked from several. An empty array is a valid list, but an
// empty string is not, and a file must list at least one row.
INSTANTIATE_TEST_SUITE_P(
    Errors, JsonIndexListsTest,
    ::testing::Values(
        JsonCase{"DoesNotParse",
                 "{\"train\": [0, 1,]}",
                 {"error: the JSON does not parse at byte 17: syntax error while parsing value - unexpected ']'; "
                  "expected '[', '{', or a literal"}},
        JsonCase{"Empty",
                 "",
                 {"error: the JSON does not parse at byte 1: syntax error while parsing value - "
                  "unexpected end of input; expected '[', '{', or a literal"}},
        JsonCase{"NumbersAlone",
                 "[1, 2]",
                 {"error: split 1: the JSON holds no index lists: a split is an object of "
                  "lists such as {\"train\": [0, 1], \"test\": \"2-4\"}, a training list "
                  "and an object of test lists, or two or three lists by position, and a file holds one split or "
                  "an array of them"}},
        JsonCase{"NumberBeyondADouble",
                 R"({"train": [1E999]})",
                 {"error: the JSON does not parse: number overflow parsing '1E999'"}},
        JsonCase{"NoSplit",
                 "[]",
                 {"error: the JSON holds no index lists: a split is an object of lists such as "
                  "{\"train\": [0, 1], \"test\": \"2-4\"}, a training list and an object of test "
                  "lists, or two or three lists by position, and a file holds one split or an array of them"}},
        JsonCase{"ListIsNoList",
                 R"({"train": 3})",
                 {"error: \"train\": a list is an array of row numbers or a string of ranges"}},
        JsonCase{"UnknownName",
                 R"({"train": [0], "fold3": [1]})",
                 {"error: unknown set label \"fold3\"; map it with the set-label mapping"}},
        JsonCase{"Negative", R"({"train": [0, -1]})", {"error: \"train\": row -1 is negative"}},
        JsonCase{"NotAnInteger", R"({"train": [0, 1.5]})", {"error: \"train\": 1.5 is not a row number"}},
        JsonCase{"TextInAnArray", R"({"train": [0, "1"]})", {"error: \"train\": \"1\" is not a row number"}},
        JsonCase{"TextInARange", R"({"train": "0-x"})", {"error: \"train\": \"0-x\" is no range of row numbers"}},
        JsonCase{"BackwardsRange", R"({"train": "5-3"})", {"error: \"train\": \"5-3\" is no range of row numbers"}},
        JsonCase{"NotARowNumber", R"({"train": "1,,2"})", {"error: \"train\": \"\" is not a row number"}},
        JsonCase{"InTwoLists",
                 R"([{"train": [0]}, {"train": [0, 1], "test": "1-2"}])",
                 {"error: split 2: \"test\": row 1 is also in \"train\""}},
        JsonCase{"BeyondTheRecords",
                 R"({"train": "0-5"})",
                 {"error: \"train\": row 5 is not below the 5 records of the record count"},
                 5},
        JsonCase{"NoRows", R"({"train": [], "test": ""})", {"error: \"test\": \"\" is not a row number"}},
        JsonCase{"NoRowsAtAll", R"({"train": []})", {"error: the index lists hold no row"}},
        JsonCase{"TooHighWithoutRecords",
                 R"({"train": [100000000]})",
                 {"error: \"train\": row 100000000 is too high: without a number of records given, rows go up to "
                  "99999999; give the number with the record count N"}},
        JsonCase{"RangeTooHighWithoutRecords",  // refused before a byte of its two billion rows is taken
                 R"({"train": "0-2000000000", "test": "2000000001"})",
                 {"error: \"train\": row 2000000000 is too high: without a number of records given, rows go up to "
                  "99999999; give the number with the record count N"}},
        JsonCase{"MoreRecordsThanASplitCanHave",
                 R"({"train": [0]})",
                 {"error: the 4294967297 records given are more than the 4294967296 a split of index lists can have"},
                 4294967297},
        JsonCase{"OverlappingNamedTests",
                 R"({"name": "b", "split": [[0], {"test_a": [1, 2], "test_b": "2-3"}]})",
                 {"error: \"test_b\": row 2 is also in \"test_a\", another list of the validation set, and a "
                  "record is in one list: read one list at a time, as s.json:test_a or s.json:test_b"}},
        JsonCase{"OverlappingTestsInOneOfSeveralSplits",
                 R"([{"train": [0], "test": [1]}, {"train": [0], "test": [1], "test_2": [1]}])",
                 {"error: split 2: \"test_2\": row 1 is also in \"test\", another list of the validation set, "
                  "and a record is in one list"}},
        JsonCase{"TheSameRowTwiceInOneList",
                 R"({"train": [1, 1], "test": [0]})",
                 {"error: \"train\": row 1 is listed twice in this list of the training set: list each row once"}},
        JsonCase{"TheSameRowAsANumberAndInARange",
                 R"({"train": [1], "test": "0,0-0"})",
                 {"error: \"test\": row 0 is listed twice in this list of the validation set: list each row once"}},
        JsonCase{"OverlappingRangesInOneList",
                 R"([[0, 1], "2-4,4-5"])",
                 {"error: \"test\": row 4 is listed twice in this list of the validation set: list each row once"}},
        JsonCase{"TheSameKeyTwice",
                 R"({"train": [0, 1], "train": [2, 3], "test": [4]})",
                 {"error: the key \"train\" is given twice in one object, and only the last of the two would be "
                  "read: give each key once"}},
        JsonCase{"TheSameKeyTwiceAmongNamedTests",
                 R"({"split": [[0], {"test_a": [1], "test_b": [2], "test_a": [3]}]})",
                 {"error: the key \"test_a\" is given twice in one object, and only the last of the two would be "
                  "read: give each key once"}},
        JsonCase{"FourListsByPosition",
                 R"([[0], [1], [2], [3]])",
                 {"error: split 1: the JSON holds no index lists: a split is an object of lists such as "
                  "{\"train\": [0, 1], \"test\": \"2-4\"}, a training list and an object of test lists, or two or "
                  "three lists by position, and a file holds one split or an array of them"}}),
    [](const auto& info) { return info.param.name; });

// An object of `count` lists "test_000000":[     0], "test_000001":[     1], ..., 23 bytes each with the comma.
std::string TestLists(int count) {
  // The fixed width makes the place of a refusal predictable. The brace and the first member take
  // 1 + 22 bytes and the next 254 members 23 each, so the comma before the 256th key is byte 1 +
  // 22 + 5842 + 1 = 5866, however many lists follow it.
  std::string json = "{";
  for (int k = 0; k < count; ++k) {
    char member[48];
    // The row is padded with spaces because a JSON number cannot begin with extra zeros, while the
    // name can. Row k is in list k alone, so 255 lists give 255 records without an overlap.
    std::snprintf(member, sizeof member, "%s\"test_%06d\":[%6d]", k == 0 ? "" : ",", k, k);
    json += member;
  }
  return json + "}";
}

// An array of `count` zeros.
std::string Zeros(std::size_t count) {
  // The text is 2 * count + 1 bytes long, and comma j is byte 2j + 1. The array counts as a value
  // itself, so ten million zeros are one too many: the refusal comes at the last comma, number
  // 9999999, which is byte 19999999. The count has to be at least 1, since the first zero is
  // always written.
  std::string json = "[0";
  for (std::size_t k = 1; k < count; ++k) json += ",0";
  return json + "]";
}

std::string Nested(std::size_t depth, const std::string& inside = "") {
  // In the DeepNesting case the ten bytes before the first bracket open one object, so bracket n
  // is at depth n + 1 and at byte 10 + n; the first beyond 64 deep is bracket 64, at byte 74. With
  // 62 arrays inside a list and an object the depth is exactly 64, which is read, and the value is
  // then refused as no row number, with its first 60 bytes quoted.
  return std::string(depth, '[') + inside + std::string(depth, ']');
}

// Hostile files cost a short refusal: no recursion on their depth, no time or memory beyond a
// stated bound, and a message that quotes a bounded part of a value.
INSTANTIATE_TEST_SUITE_P(
    Bounds, JsonIndexListsTest,
    ::testing::Values(
        JsonCase{
            "DeepNesting",
            "{\"train\": " + Nested(100'000) + "}",
            {"error: the JSON nests arrays and objects more than 64 deep at byte 74; index lists nest a few deep"}},
        JsonCase{"DeepValueQuotedShort",  // 62 arrays in, a list and an object around them: 64 deep
                 "{\"train\": [0, " + Nested(62) + "]}",
                 {"error: \"train\": " + std::string(60, '[') + "... is not a row number"}},
        JsonCase{"LongValueQuotedShort",
                 R"({"train": [{"a": [1, true, null], "b": ")" + std::string(1000, 'x') + "\"}]}",
                 {R"(error: "train": {"a":[1,true,null],"b":")" + std::string(36, 'x') + "... is not a row number"}},
        JsonCase{"QuotedShortBetweenCharacters",  // a cut at byte 60 would split an e-acute in two
                 "{\"train\": [\"" + std::string(58, 'x') + "\xC3\xA9\"]}",
                 {"error: \"train\": \"" + std::string(58, 'x') + "... is not a row number"}},
        JsonCase{"AsManyListsAsASplitHas", TestLists(255), {std::string(255, '*')}},
        JsonCase{"OneListMore",
                 TestLists(256),
                 {"error: the JSON has an object of more than 255 keys at byte 5866; a split has at most as many "
                  "index lists"}},
        JsonCase{"ManyListsRefusedAtTheOneMore",
                 TestLists(160'000),
                 {"error: the JSON has an object of more than 255 keys at byte 5866; a split has at most as many "
                  "index lists"}},
        JsonCase{"TooManyValues",
                 Zeros(10'000'000),
                 {"error: the JSON has more than 10000000 values at byte 19999999; write runs of rows as ranges "
                  "such as \"0-999999\", or save each set's rows as a NumPy array in an index folder"}},
        JsonCase{"CommasInAStringAreNoValues",
                 R"({"note": ")" + std::string(10'000'001, ',') + R"(", "split": {"train": [0]}})",
                 {"+"}}),
    [](const auto& info) { return info.param.name; });

// Endless bytes, as /dev/zero gives.
class EndlessSpaces : public ByteSource {
 public:
  // Fills the whole buffer and never returns 0, which would mean the end of the file. Spaces are
  // valid before a JSON value, so the parser has no syntax error to stop at, and only the limit on
  // size can end the reading.
  std::size_t Read(char* buffer, std::size_t capacity) override {
    std::memset(buffer, ' ', capacity);
    return capacity;
  }
};

TEST(JsonIndexListsTest, AnEndlessFileIsRefusedPastItsBound) {
  EndlessSpaces source;
  try {
    ReadJsonIndexLists(source, "s.json", LabelMapping::Default(), {});
    // Reached only if the call returns without an error; without a bound the call would not return
    // at all.
    ADD_FAILURE() << "read an endless file";
  } catch (const FileFormatError& error) {
    // The bound is 256 MiB, or 268435456 bytes. EXPECT_STREQ compares the characters, where
    // EXPECT_EQ would compare the two pointers.
    EXPECT_STREQ(error.what(),
                 "the file is larger than the 256 MiB read as JSON index lists; save each set's rows as a NumPy "
                 "array in an index folder");
  }
}

TEST(JsonIndexListsTest, GivenLabelsNameTheLists) {
  // A given mapping replaces the default names and does not add to them, so "train" is unknown in
  // the second expectation although the default mapping reads it.
  const auto labels = LabelMapping::Parse("fold1=+,fold2=-,fold3=*");
  EXPECT_EQ(SplitMarkers(R"({"fold1": [0], "fold2": [1], "fold3": [2]})", {}, *labels),
            std::vector<std::string>{"+-*"});
  EXPECT_EQ(SplitMarkers(R"({"train": [0]})", {}, *labels),
            std::vector<std::string>{"error: unknown set label \"train\"; map it with the set-label mapping"});
}

// Picking a list drops the other lists of the same set and keeps those of other sets, which is how
// overlapping test lists can be read one at a time.
TEST(JsonIndexListsTest, APickedListLeavesOutTheOtherListsOfItsSet) {
  const std::string benchmark = R"({"split": [[0], {"test_a": [1, 2], "test_b": [2, 3]}]})";
  // Row 2 is in both test lists. Picking test_a drops test_b together with its row 3, so the split
  // ends after three records; picking test_b leaves row 1 in no set, hence "+.**". Picking "train"
  // drops nothing from the tests' set, so their overlap is still an error. The list given by
  // position goes by the name "train".
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"test_a", {"+**"}},
      {"test_b", {"+.**"}},
      {"train",
       {"error: \"test_b\": row 2 is also in \"test_a\", another list of the validation set, and a record "
        "is in one list: read one list at a time, as s.json:test_a or s.json:test_b"}},
      {"test_c", {"error: no list is named \"test_c\"; the lists are train, test_a, test_b"}},
  };
  for (const auto& [pick, splits] : cases)
    EXPECT_EQ(SplitMarkers(benchmark, {}, LabelMapping::Default(), pick), splits) << pick;
  // A name could mean a list in either split, so a pick is refused in a file of two splits even
  // though only one of them has a "test".
  EXPECT_EQ(SplitMarkers(R"([{"train": [0]}, {"test": [0]}])", {}, LabelMapping::Default(), "test"),
            std::vector<std::string>{
                "error: the file holds 2 splits, and a list is picked by its name in a file of one split"});
}

// Lists by position are looked up under the names of their positions. The mapping gives "train" to
// calibration, so the first list becomes #; it says nothing of the other two, which keep the sets
// of their positions, # and *. A list named in the JSON itself would instead be refused as an
// unknown label.
TEST(JsonIndexListsTest, GivenLabelsNameTheListsByPositionWhereTheyMapTheirNames) {
  const auto labels = LabelMapping::Parse("train=calibration,x=+");
  EXPECT_EQ(SplitMarkers(R"([[0], [1], [2]])", {}, *labels), std::vector<std::string>{"##*"});
}

}  // namespace
}  // namespace identity
