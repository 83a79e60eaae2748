/*
 * Turns the name a user gave for a split into an open stream of markers or records, or into
 * markers stored in memory. Locate comes first on each of these paths: it settles the form, the
 * file behind the name and, for JSON, which split in it is meant. Tables and JSON are then read
 * through OpenBytes, which unpacks gzip, an index folder through its listed entries, and plain
 * marker files are passed on to markerFiles_ under the name as given. JSON and index folders are
 * turned into an IndexSplit before their stream is made, so an error in them is raised while
 * opening.
 */
#include "split_forms.h"

#include <algorithm>

#include "file_format_error.h"
#include "gzip_source.h"
#include "index_folder.h"
#include "json_index_lists.h"
#include "table_split.h"

namespace identity {

namespace {

// Changes ASCII letters only, whatever the locale, so the bytes of a UTF-8 name stay as they are.
std::string LowerCase(std::string text) {
  std::ranges::transform(text, text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  return text;
}

// The suffixes must be given in lower case, since only the name is lowered: "A.CSV" matches
// ".csv".
bool EndsInOneOf(const std::string& name, std::initializer_list<std::string_view> suffixes) {
  const std::string lower = LowerCase(name);
  return std::ranges::any_of(suffixes, [&](std::string_view suffix) { return lower.ends_with(suffix); });
}

// FILE:K, K a number from 1 with nothing else after the last colon.
std::optional<std::pair<std::string, std::size_t>> SplitPick(const std::string& name) {
  // The last colon counts, so "a:b.json:3" is split 3 of "a:b.json".
  const auto colon = name.rfind(':');
  // The difference includes the colon, so at most nine digits pass and std::stoul below cannot
  // overflow. The range of K is checked in ReadIndexSplit, once the number of splits is known.
  if (colon == std::string::npos || colon + 1 == name.size() || name.size() - colon > 10) return std::nullopt;
  const std::string digits = name.substr(colon + 1);
  if (!std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return std::pair{name.substr(0, colon), std::stoul(digits)};
}

}  // namespace

std::optional<SplitForm> SplitFormNamed(std::string_view name) {
  if (name == "markers") return SplitForm::Markers;
  if (name == "table") return SplitForm::Table;
  if (name == "json") return SplitForm::Json;
  if (name == "index-folder") return SplitForm::IndexFolder;
  return std::nullopt;
}

// A form set by the user overrides whatever the name suggests; without one, the suffix decides
// first and a folder lookup after it.
SplitForms::Located SplitForms::Locate(const std::string& name) const {
  // With the form forced, "data.txt:2" means split 2 of data.txt; without it, a pick counts only
  // if the part before the colon ends in .json.
  const auto jsonAt = [&](std::optional<SplitForm> forced) -> std::optional<Located> {
    const auto pick = SplitPick(name);
    if (pick && (forced || EndsInOneOf(pick->first, {".json"})))
      return Located{SplitForm::Json, pick->first, pick->second, {}};
    if (forced || EndsInOneOf(name, {".json"})) return Located{SplitForm::Json, name, {}, {}};
    return std::nullopt;
  };
  // An unset form shares the Markers case, where a second test of settings_.form tells it from a
  // chosen one.
  switch (settings_.form.value_or(SplitForm::Markers)) {
    case SplitForm::Table:
      return {SplitForm::Table, name, {}, {}};
    case SplitForm::Json:
      // A forced form makes the lambda return a value for any name, so the result is dereferenced
      // unchecked.
      return *jsonAt(SplitForm::Json);
    case SplitForm::IndexFolder: {
      auto entries = name == "-" ? std::nullopt : files_.FolderEntries(name);
      if (!entries) throw FileFormatError(name, "not a folder that can be listed");
      return {SplitForm::IndexFolder, name, {}, std::move(entries)};
    }
    case SplitForm::Markers:
      if (settings_.form || name == "-") return {SplitForm::Markers, name, {}, {}};
      break;
  }
  // Suffixes go before the folder lookup, so a folder called "x.csv" is taken for a table unless
  // the form is set.
  if (EndsInOneOf(name, {".csv", ".tsv", ".csv.gz", ".tsv.gz"})) return {SplitForm::Table, name, {}, {}};
  if (auto json = jsonAt(std::nullopt)) return *json;
  if (auto entries = files_.FolderEntries(name)) return {SplitForm::IndexFolder, name, {}, std::move(entries)};
  return {SplitForm::Markers, name, {}, {}};
}

std::unique_ptr<ByteSource> SplitForms::OpenBytes(const std::string& file) const {
  std::unique_ptr<ByteSource> source = OpenSplit(file, files_);
  // Gzip is recognised by the name, not by the content, and the wrapper takes over ownership of
  // the source.
  if (IsGzipName(LowerCase(file))) return std::make_unique<GzipSource>(std::move(source), file);
  return source;
}

TableSettings SplitForms::TableSettingsFor(const std::string& file) const {
  // The comma also serves a file of any other suffix whose form was set to table; a delimiter in
  // the settings overrides both.
  const char delimiter = EndsInOneOf(file, {".tsv", ".tsv.gz"}) ? '\t' : ',';
  return {settings_.delimiter.value_or(delimiter), settings_.header, settings_.labelColumn, settings_.compoundColumn,
          settings_.labels};
}

std::vector<IndexSplit> SplitForms::ReadJson(const Located& located) const {
  const auto source = OpenBytes(located.file);
  return ReadJsonIndexLists(*source, located.file, settings_.labels, settings_.records);
}

// Expects a located JSON file, or an index folder with its entries filled in, as Locate returns
// them.
IndexSplit SplitForms::ReadIndexSplit(const Located& located) const {
  if (located.form == SplitForm::IndexFolder)
    return ReadIndexFolder(located.file, *located.entries, files_, settings_.labels, settings_.records);
  // The whole file is read even for a single pick, because the checks and messages below need the
  // number of splits.
  std::vector<IndexSplit> splits = ReadJson(located);
  const std::string held =
      "the file holds " + std::to_string(splits.size()) + (splits.size() == 1 ? " split" : " splits");
  if (!located.pick) {
    if (splits.size() > 1) throw FileFormatError(located.file, held + "; name one as " + located.file + ":K");
    return std::move(splits.front());
  }
  // K counts from 1: of three splits, K = 3 takes index 2, while 0 and 4 are refused.
  if (*located.pick == 0 || *located.pick > splits.size())
    throw FileFormatError(located.file, held + "; there is no split " + std::to_string(*located.pick));
  return std::move(splits[*located.pick - 1]);
}

std::unique_ptr<MarkerStream> SplitForms::OpenMarkers(const std::string& name) const {
  const Located located = Locate(name);
  switch (located.form) {
    case SplitForm::Markers:
      return markerFiles_.OpenMarkers(name);
    case SplitForm::Table:
      return std::make_unique<TableMarkers>(OpenBytes(located.file), located.file, TableSettingsFor(located.file));
    case SplitForm::Json:
    case SplitForm::IndexFolder:
      break;
  }
  // Both index forms end up here, holding their split in memory.
  return std::make_unique<IndexSplitMarkers>(ReadIndexSplit(located));
}

std::unique_ptr<RecordStream> SplitForms::OpenRecords(const std::string& name) const {
  const Located located = Locate(name);
  switch (located.form) {
    case SplitForm::Markers:
      return markerFiles_.OpenRecords(name);
    case SplitForm::Table:
      return std::make_unique<TableRecords>(OpenBytes(located.file), located.file, TableSettingsFor(located.file));
    case SplitForm::Json:
    case SplitForm::IndexFolder:
      break;
  }
  return std::make_unique<IndexSplitRecords>(ReadIndexSplit(located));
}

// A JSON file named without a pick yields one entry for each split in it; any other name yields
// exactly one entry.
std::vector<NamedMarkers> SplitForms::StoreEvery(const std::string& name,
                                                 std::atomic<std::uint64_t>* recordsRead) const {
  std::vector<NamedMarkers> stored;
  const Located located = Locate(name);
  if (located.form == SplitForm::Json && !located.pick) {
    std::vector<IndexSplit> splits = ReadJson(located);
    for (std::size_t k = 0; k < splits.size(); ++k) {
      IndexSplitMarkers markers(std::move(splits[k]));
      // Three splits in a.json are stored as a.json:1 to a.json:3, names that Locate understands
      // again; a lone split keeps the plain name.
      stored.push_back(
          {splits.size() == 1 ? name : name + ":" + std::to_string(k + 1), StoreMarkers(markers, recordsRead)});
    }
    return stored;
  }
  // A name with a pick also comes this way, so its entry keeps the ":K".
  const auto markers = OpenMarkers(name);
  stored.push_back({name, StoreMarkers(*markers, recordsRead)});
  return stored;
}

}  // namespace identity
