#include "core/forms/json_index_lists.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "core/files/file_format_error.h"

namespace identity {

namespace {

using Json = nlohmann::ordered_json;  // lists in the order of the file, as messages name them

constexpr const char* kShapes =
    "the JSON holds no index lists: a split is an object of lists such as {\"train\": [0, 1], \"test\": \"2-4\"} "
    "or a training list and an object of test lists, and a file holds one split or an array of them";

std::string ReadWhole(ByteSource& source) {
  std::string text;
  constexpr std::size_t kPiece = 64 * 1024;
  while (true) {
    const std::size_t used = text.size();
    text.resize(used + kPiece);
    const std::size_t got = source.Read(text.data() + used, kPiece);
    text.resize(used + got);
    if (got == 0) return text;
  }
}

bool IsList(const Json& value) { return value.is_array() || value.is_string(); }

// A training list followed by an object of named test lists.
bool IsTrainingAndTests(const Json& value) {
  return value.is_array() && value.size() == 2 && IsList(value[0]) && value[1].is_object() &&
         !(value[0].is_array() && !value[0].empty() && value[0][0].is_structured());
}

class SplitReader {
 public:
  SplitReader(const std::string& fileName, const LabelMapping& labels, std::optional<std::uint64_t> records)
      : fileName_(fileName), labels_(labels), records_(records) {}

  IndexSplit Read(const Json& value, const std::string& where) const {
    IndexSplit split(fileName_, records_, where);
    if (value.is_object()) {
      for (const auto& [name, list] : value.items()) AddList(split, where, name, list, false);
    } else if (IsTrainingAndTests(value)) {
      const unsigned char training = labels_.MarkerOfList("train", false).value_or('+');
      split.StartList("train", training);
      AddRows(split, where, "train", value[0]);
      for (const auto& [name, list] : value[1].items()) AddList(split, where, name, list, true);
    } else {
      throw FileFormatError(fileName_, where + kShapes);
    }
    split.Finish();
    return split;
  }

 private:
  void AddList(IndexSplit& split, const std::string& where, const std::string& name, const Json& list,
               bool namedTestList) const {
    const auto marker = labels_.MarkerOfList(name, namedTestList);
    if (!marker)
      throw FileFormatError(fileName_,
                            WordedMessage(where) << UnknownLabelMessage(name));
    split.StartList(name, *marker);
    AddRows(split, where, name, list);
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
        constexpr auto kHighest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        split.Add(static_cast<std::int64_t>(std::min(row.get<std::uint64_t>(), kHighest)));
      } else if (row.is_number_integer()) {
        split.Add(row.get<std::int64_t>());
      } else {
        throw FileFormatError(fileName_, where + "\"" + name + "\": " + row.dump() + " is not a row number");
      }
    }
  }

  const std::string& fileName_;
  const LabelMapping& labels_;
  std::optional<std::uint64_t> records_;
};

}  // namespace

std::vector<IndexSplit> ReadJsonIndexLists(ByteSource& source, const std::string& fileName, const LabelMapping& labels,
                                           std::optional<std::uint64_t> records) {
  Json document;
  try {
    document = Json::parse(ReadWhole(source));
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

  const SplitReader reader(fileName, labels, records);
  std::vector<IndexSplit> splits;
  if (document.is_object() || IsTrainingAndTests(document)) {
    splits.push_back(reader.Read(document, ""));
  } else if (document.is_array() && !document.empty()) {
    for (std::size_t k = 0; k < document.size(); ++k)
      splits.push_back(reader.Read(document[k], document.size() > 1 ? "split " + std::to_string(k + 1) + ": " : ""));
  } else {
    throw FileFormatError(fileName, kShapes);
  }
  return splits;
}

}  // namespace identity
