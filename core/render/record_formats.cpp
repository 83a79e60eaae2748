#include "core/render/record_formats.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "core/render/counted_text.h"
#include "core/render/csv_text.h"
#include "core/render/escaped_text.h"
#include "core/render/json_text.h"

namespace identity {

namespace {

using Json = nlohmann::ordered_json;

std::string Marker(std::string_view key) { return std::string(key.substr(0, 1)); }

// A key that reached the end of the text: the bytes read, and how many bytes 26 filled it up to
// its length. Byte 26 ends the text, so the first one in a key is where the filling starts.
struct KeyAtTheEnd {
  std::string read;
  std::size_t padding = 0;
};

std::size_t BytesRead(std::string_view key) { return std::min(key.find('\x1A'), key.size()); }

KeyAtTheEnd SplitPadding(std::string_view key) {
  const std::size_t end = BytesRead(key);
  return {std::string(key.substr(0, end)), key.size() - end};
}

void AppendKeyText(std::string& text, std::string_view key) {
  const std::size_t end = BytesRead(key);
  AppendEscapedText(text, key.substr(0, end), true);
  if (end < key.size()) text.append(" + ").append(std::to_string(key.size() - end)).append(" x \\x1A");
}

std::string KeyText(std::string_view key) {
  std::string text;
  AppendKeyText(text, key);
  return text;
}

}  // namespace

std::string DifferencesHeader(OutputFormat format) {
  return format == OutputFormat::Csv
             ? CsvLine({"record", "marker1", "marker2", "key1", "key2", "key1_padding", "key2_padding"})
             : "";
}

void AppendDifferenceLine(std::string& text, OutputFormat format, std::uint64_t position, const SplitRecord& first,
                          const SplitRecord& second) {
  if (format == OutputFormat::Text) {  // the common one, written without a string of its own per field
    text.append(std::to_string(position)).push_back('\t');
    AppendEscapedText(text, first.key.substr(0, 1), false);
    text.push_back('\t');
    AppendEscapedText(text, second.key.substr(0, 1), false);
    text.push_back('\t');
    AppendKeyText(text, first.key);
    text.push_back('\t');
    AppendKeyText(text, second.key);
    text.push_back('\n');
    return;
  }
  const KeyAtTheEnd key1 = SplitPadding(first.key), key2 = SplitPadding(second.key);
  if (format == OutputFormat::Csv) {
    text += CsvLine({std::to_string(position), Marker(first.key), Marker(second.key), key1.read, key2.read,
                     std::to_string(key1.padding), std::to_string(key2.padding)});
    return;
  }
  text += JsonLine(Json{{"record", position},
                        {"marker1", Marker(first.key)},
                        {"marker2", Marker(second.key)},
                        {"key1", key1.read},
                        {"key2", key2.read},
                        {"key1_padding", key1.padding},
                        {"key2_padding", key2.padding}});
}

std::string CompoundDifferencesHeader(OutputFormat format) {
  return format == OutputFormat::Csv ? CsvLine({"record1", "record2", "marker1", "marker2", "key1", "key2",
                                                "key1_padding", "key2_padding", "compound1", "compound2"})
                                     : "";
}

std::string CompoundDifferenceLine(OutputFormat format, const ReadRecord* first, const ReadRecord* second) {
  const std::array<const ReadRecord*, 2> sides{first, second};
  std::array<std::string, 2> record, marker;
  std::array<KeyAtTheEnd, 2> key;
  for (std::size_t i = 0; i < 2; ++i) {
    if (sides[i] == nullptr) continue;
    record[i] = std::to_string(sides[i]->record);
    marker[i] = Marker(sides[i]->key);
    key[i] = SplitPadding(sides[i]->key);
  }
  // The fields of the side a compound is missing from stay empty, or null in JSON.
  const auto shown = [&](std::size_t i, auto text) { return sides[i] == nullptr ? std::string() : text(); };
  switch (format) {
    case OutputFormat::Text: {
      std::string line = record[0] + '\t' + record[1];
      for (std::size_t i = 0; i < 2; ++i) line += '\t' + shown(i, [&] { return EscapedText(marker[i], false); });
      for (std::size_t i = 0; i < 2; ++i) line += '\t' + shown(i, [&] { return KeyText(sides[i]->key); });
      for (std::size_t i = 0; i < 2; ++i) line += '\t' + shown(i, [&] { return EscapedText(sides[i]->text, true); });
      return line + '\n';
    }
    case OutputFormat::Csv: {
      std::vector<std::string> fields{record[0], record[1], marker[0], marker[1], key[0].read, key[1].read};
      for (std::size_t i = 0; i < 2; ++i) fields.push_back(shown(i, [&] { return std::to_string(key[i].padding); }));
      for (std::size_t i = 0; i < 2; ++i) fields.push_back(shown(i, [&] { return std::string(sides[i]->text); }));
      return CsvLine(fields);
    }
    case OutputFormat::Json:
      break;
  }
  Json line;
  const auto value = [&](std::size_t i, auto member) { return sides[i] == nullptr ? Json(nullptr) : Json(member()); };
  line["record1"] = value(0, [&] { return sides[0]->record; });
  line["record2"] = value(1, [&] { return sides[1]->record; });
  for (std::size_t i = 0; i < 2; ++i) line["marker" + std::to_string(i + 1)] = value(i, [&] { return marker[i]; });
  for (std::size_t i = 0; i < 2; ++i) line["key" + std::to_string(i + 1)] = value(i, [&] { return key[i].read; });
  for (std::size_t i = 0; i < 2; ++i)
    line["key" + std::to_string(i + 1) + "_padding"] = value(i, [&] { return key[i].padding; });
  for (std::size_t i = 0; i < 2; ++i)
    line["compound" + std::to_string(i + 1)] = value(i, [&] { return std::string(sides[i]->text); });
  return JsonLine(line);
}

std::string CompoundCheckOutput(OutputFormat format, const CompoundCheck& check) {
  switch (format) {
    case OutputFormat::Text: {
      if (check.mismatches == 0)
        return "The " + std::to_string(check.records) +
               " records of both splits list the same compounds in the same order" +
               (check.missing[0] == 0 ? "" : ", " + WithoutCompoundText(check.missing[0]) + " in each") + ".\n";
      std::string text;
      for (const CompoundMismatch& mismatch : check.shown)
        text += std::to_string(mismatch.position) + '\t' + EscapedText(mismatch.first, true) + '\t' +
                EscapedText(mismatch.second, true) + '\n';
      return text;
    }
    case OutputFormat::Csv: {
      std::string csv = CsvLine({"record", "text1", "text2"});
      for (const CompoundMismatch& mismatch : check.shown)
        csv += CsvLine({std::to_string(mismatch.position), mismatch.first, mismatch.second});
      return csv;
    }
    case OutputFormat::Json:
      break;
  }
  Json shown = Json::array();
  for (const CompoundMismatch& mismatch : check.shown)
    shown.push_back({{"record", mismatch.position}, {"text1", mismatch.first}, {"text2", mismatch.second}});
  Json document;
  document["split1"] = check.split1;
  document["split2"] = check.split2;
  if (check.identity) document["compound_identity"] = *check.identity;
  document["records"] = check.records;
  document["mismatches"] = check.mismatches;
  document["shown"] = std::move(shown);
  if (const auto& unreadable = check.unreadable) {
    document["unreadable_split1"] = (*unreadable)[0];
    document["unreadable_split2"] = (*unreadable)[1];
  }
  if (check.missing[0] != 0 || check.missing[1] != 0) {
    document["missing_split1"] = check.missing[0];
    document["missing_split2"] = check.missing[1];
  }
  return JsonDocument(document);
}

}  // namespace identity
