#include "core/forms/json_index_lists.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/files/file_format_error.h"
#include "core/forms/json_repeated_keys.h"
#include "core/forms/json_text_bounds.h"
#include "core/forms/json_value_quote.h"
#include "core/words/comma_joined.h"

namespace identity {

namespace {

using Json = nlohmann::ordered_json;  // lists in the order of the file, as messages name them

constexpr const char* kShapes =
    "the JSON holds no index lists: a split is an object of lists such as {\"train\": [0, 1], \"test\": \"2-4\"}, "
    "a training list and an object of test lists, or two or three lists by position, and a file holds one split "
    "or an array of them";

bool IsList(const Json& value) { return value.is_array() || value.is_string(); }

// A list and not a split of lists: a string, or an array that holds no array or object.
bool IsRowList(const Json& value) {
  return value.is_string() ||
         (value.is_array() && std::ranges::none_of(value, [](const Json& row) { return row.is_structured(); }));
}

// A training list followed by an object of named test lists.
bool IsTrainingAndTests(const Json& value) {
  return value.is_array() && value.size() == 2 && IsList(value[0]) && value[1].is_object() &&
         !(value[0].is_array() && !value[0].empty() && value[0][0].is_structured());
}

// [training, test] or [training, validation, test], as splitters return their lists.
bool IsListsByPosition(const Json& value) {
  return value.is_array() && (value.size() == 2 || value.size() == 3) && std::ranges::all_of(value, IsRowList);
}

bool IsOneSplit(const Json& value) {
  return value.is_object() || IsTrainingAndTests(value) || IsListsByPosition(value);
}

// A benchmark's description holds its split under "split", beside its name and targets.
const Json& WithoutDescription(const Json& value) {
  if (value.is_object()) {
    const auto split = value.find("split");
    if (split != value.end() && IsOneSplit(*split)) return *split;
  }
  return value;
}

// A list of a split before its rows are read.
struct ListOfSplit {
  std::string name;
  unsigned char marker;
  const Json* rows;
};

class SplitReader {
 public:
  SplitReader(const std::string& fileName, const LabelMapping& labels, std::optional<std::uint64_t> records,
              const std::optional<std::string>& pick)
      : fileName_(fileName), labels_(labels), records_(records), pick_(pick) {}

  IndexSplit Read(const Json& described, const std::string& where, bool offerPicks) const {
    IndexSplit split(fileName_, records_, where);
    if (offerPicks) split.OfferListPicks(fileName_);
    std::vector<ListOfSplit> lists = ListsOf(WithoutDescription(described), where);
    if (pick_) Pick(lists, where);
    for (const ListOfSplit& list : lists) {
      split.StartList(list.name, list.marker);
      AddRows(split, where, list.name, *list.rows);
    }
    split.Finish();
    return split;
  }

 private:
  std::vector<ListOfSplit> ListsOf(const Json& value, const std::string& where) const {
    std::vector<ListOfSplit> lists;
    if (value.is_object()) {
      for (const auto& [name, rows] : value.items()) lists.push_back(Named(where, name, rows, false));
    } else if (IsTrainingAndTests(value)) {
      lists.push_back(ByPosition("train", '+', value[0]));
      for (const auto& [name, rows] : value[1].items()) lists.push_back(Named(where, name, rows, true));
    } else if (IsListsByPosition(value)) {
      lists.push_back(ByPosition("train", '+', value[0]));
      if (value.size() == 3) lists.push_back(ByPosition("val", '#', value[1]));
      lists.push_back(ByPosition("test", '*', value.back()));
    } else {
      throw FileFormatError(fileName_, where + kShapes);
    }
    return lists;
  }

  ListOfSplit Named(const std::string& where, const std::string& name, const Json& rows, bool namedTestList) const {
    const auto marker = labels_.MarkerOfList(name, namedTestList);
    if (!marker) throw FileFormatError(fileName_, WordedMessage(where) << UnknownLabelMessage(name));
    return {name, *marker, &rows};
  }

  // A list whose set its place says, unless the mapping says otherwise for its name.
  ListOfSplit ByPosition(const std::string& name, unsigned char set, const Json& rows) const {
    return {name, labels_.MarkerOfList(name, false).value_or(set), &rows};
  }

  // Keeps the picked list and leaves out the other lists of its set.
  void Pick(std::vector<ListOfSplit>& lists, const std::string& where) const {
    const auto picked = std::ranges::find(lists, *pick_, &ListOfSplit::name);
    if (picked == lists.end()) {
      throw FileFormatError(fileName_, where + "no list is named \"" + *pick_ + "\"; the lists are " +
                                           CommaJoined(lists, &ListOfSplit::name));
    }
    const unsigned char set = picked->marker;
    std::erase_if(lists, [&](const ListOfSplit& list) { return list.marker == set && list.name != *pick_; });
  }

  void AddRows(IndexSplit& split, const std::string& where, const std::string& name, const Json& list) const {
    if (list.is_string()) {
      split.AddRanges(list.get_ref<const std::string&>());
      return;
    }
    if (!list.is_array())
      throw FileFormatError(fileName_,
                            where + "\"" + name + "\": a list is an array of row numbers or a string of ranges");
    for (const Json& row : list) {
      if (row.is_number_unsigned()) {
        split.AddUnsigned(row.get<std::uint64_t>());
      } else if (row.is_number_integer()) {
        split.Add(row.get<std::int64_t>());
      } else {
        throw FileFormatError(fileName_, where + "\"" + name + "\": " + QuotedPrefix(row) + " is not a row number");
      }
    }
  }

  const std::string& fileName_;
  const LabelMapping& labels_;
  std::optional<std::uint64_t> records_;
  const std::optional<std::string>& pick_;
};

}  // namespace

std::vector<IndexSplit> ReadJsonIndexLists(ByteSource& source, const std::string& fileName, const LabelMapping& labels,
                                           std::optional<std::uint64_t> records,
                                           const std::optional<std::string>& pick) {
  const std::string text = ReadBoundedJsonText(source, fileName);
  Json document;
  RepeatedKeyCheck repeatedKeys(fileName);
  try {
    document = Json::parse(text, [&repeatedKeys](int, Json::parse_event_t event, Json& parsed) {
      return repeatedKeys.See(event, parsed);
    });
  } catch (const Json::parse_error& error) {
    // The library's text after its own prefix: where and why it stopped.
    std::string why = error.what();
    if (const auto colon = why.find(": "); colon != std::string::npos) why = why.substr(colon + 2);
    throw FileFormatError(fileName, "the JSON does not parse at byte " + std::to_string(error.byte) + ": " + why);
  } catch (const Json::exception& error) {  // a number beyond a double, which the library tells apart
    std::string why = error.what();
    if (const auto bracket = why.find("] "); bracket != std::string::npos) why = why.substr(bracket + 2);
    throw FileFormatError(fileName, "the JSON does not parse: " + why);
  }

  const SplitReader reader(fileName, labels, records, pick);
  std::vector<IndexSplit> splits;
  if (IsOneSplit(document)) {
    splits.push_back(reader.Read(document, "", true));
  } else if (document.is_array() && !document.empty()) {
    if (pick && document.size() > 1)
      throw FileFormatError(fileName, "the file holds " + std::to_string(document.size()) +
                                          " splits, and a list is picked by its name in a file of one split");
    for (std::size_t k = 0; k < document.size(); ++k)
      splits.push_back(reader.Read(document[k], document.size() > 1 ? "split " + std::to_string(k + 1) + ": " : "",
                                   document.size() == 1));
  } else {
    throw FileFormatError(fileName, kShapes);
  }
  return splits;
}

}  // namespace identity
