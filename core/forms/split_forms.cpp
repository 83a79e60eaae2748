#include "core/forms/split_forms.h"

#include <algorithm>

#include "core/files/file_format_error.h"
#include "core/files/gzip_source.h"
#include "core/forms/compound_folder.h"
#include "core/forms/index_folder.h"
#include "core/forms/json_index_lists.h"
#include "core/forms/table_split.h"

namespace identity {

namespace {

std::string LowerCase(std::string text) {
  std::ranges::transform(text, text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  return text;
}

bool EndsInOneOf(const std::string& name, std::initializer_list<std::string_view> suffixes) {
  const std::string lower = LowerCase(name);
  return std::ranges::any_of(suffixes, [&](std::string_view suffix) { return lower.ends_with(suffix); });
}

// FILE:K, K a number from 1 with nothing else after the last colon.
std::optional<std::pair<std::string, std::size_t>> SplitPick(const std::string& name) {
  const auto colon = name.rfind(':');
  if (colon == std::string::npos || colon + 1 == name.size() || name.size() - colon > 10) return std::nullopt;
  const std::string digits = name.substr(colon + 1);
  if (!std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return std::pair{name.substr(0, colon), std::stoul(digits)};
}

std::unique_ptr<ByteSource> OpenSplitBytes(const FileAccess& files, const std::string& file) {
  std::unique_ptr<ByteSource> source = OpenSplit(file, files);
  if (IsGzipName(LowerCase(file))) return std::make_unique<GzipSource>(std::move(source), file);
  return source;
}

TableSettings TableSettingsOf(const SplitReadSettings& settings, const std::string& file) {
  const char delimiter = EndsInOneOf(file, {".tsv", ".tsv.gz"}) ? '\t' : ',';
  return {settings.delimiter.value_or(delimiter), settings.header, settings.labelColumn, settings.compoundColumn,
          settings.labels};
}

}  // namespace

std::optional<SplitForm> SplitFormNamed(std::string_view name) {
  return ValueNamed(kSplitFormNames, name);
}

SplitForms::Located SplitForms::Locate(const std::string& name) const {
  const auto jsonAt = [&](std::optional<SplitForm> forced) -> std::optional<Located> {
    const auto pick = SplitPick(name);
    if (pick && (forced || EndsInOneOf(pick->first, {".json"})))
      return Located{SplitForm::Json, pick->first, pick->second, {}};
    if (forced || EndsInOneOf(name, {".json"})) return Located{SplitForm::Json, name, {}, {}};
    return std::nullopt;
  };
  switch (settings_.form.value_or(SplitForm::Markers)) {
    case SplitForm::Table:
      return {SplitForm::Table, name, {}, {}};
    case SplitForm::Json:
      return *jsonAt(SplitForm::Json);
    case SplitForm::IndexFolder:
    case SplitForm::CompoundFolder: {
      auto entries = name == "-" ? std::nullopt : files_.FolderEntries(name);
      if (!entries) throw FileFormatError(name, "not a folder that can be listed");
      return {*settings_.form, name, {}, std::move(entries)};
    }
    case SplitForm::Markers:
      if (settings_.form || name == "-") return {SplitForm::Markers, name, {}, {}};
      break;
  }
  if (EndsInOneOf(name, {".csv", ".tsv", ".csv.gz", ".tsv.gz"})) return {SplitForm::Table, name, {}, {}};
  if (auto json = jsonAt(std::nullopt)) return *json;
  if (auto entries = files_.FolderEntries(name)) {
    const SplitForm form = FolderForm(name, *entries);
    return {form, name, {}, std::move(entries)};
  }
  return {SplitForm::Markers, name, {}, {}};
}

SplitForm SplitForms::FolderForm(const std::string& folder, const std::vector<std::string>& entries) const {
  const std::vector<SetFile> found = FindSetFiles(folder, entries, settings_.labels, "index file");
  const std::string& first = found.front().path;
  const auto source = OpenBytes(first);
  return HoldsCompoundFiles(*source, first, TableSettingsFor(first).delimiter) ? SplitForm::CompoundFolder
                                                                               : SplitForm::IndexFolder;
}

SplitForm SplitForms::FormOf(const std::string& name) const { return Locate(name).form; }

std::unique_ptr<ByteSource> SplitForms::OpenBytes(const std::string& file) const {
  return OpenSplitBytes(files_, file);
}

TableSettings SplitForms::TableSettingsFor(const std::string& file) const { return TableSettingsOf(settings_, file); }

std::vector<IndexSplit> SplitForms::ReadJson(const Located& located) const {
  const auto source = OpenBytes(located.file);
  return ReadJsonIndexLists(*source, located.file, settings_.labels, settings_.records);
}

IndexSplit SplitForms::ReadIndexSplit(const Located& located) const {
  if (located.form == SplitForm::IndexFolder)
    return ReadIndexFolder(located.file, *located.entries, files_, settings_.labels, settings_.records);
  std::vector<IndexSplit> splits = ReadJson(located);
  const std::string held =
      "the file holds " + std::to_string(splits.size()) + (splits.size() == 1 ? " split" : " splits");
  if (!located.pick) {
    if (splits.size() > 1) throw FileFormatError(located.file, held + "; name one as " + located.file + ":K");
    return std::move(splits.front());
  }
  if (*located.pick == 0 || *located.pick > splits.size())
    throw FileFormatError(located.file, held + "; there is no split " + std::to_string(*located.pick));
  return std::move(splits[*located.pick - 1]);
}

std::vector<SetFile> SplitForms::CompoundFiles(const Located& located) const {
  return FindSetFiles(located.file, *located.entries, settings_.labels, "compound file");
}

std::unique_ptr<MarkerStream> SplitForms::OpenMarkers(const std::string& name) const {
  const Located located = Locate(name);
  switch (located.form) {
    case SplitForm::Markers:
      return markerFiles_.OpenMarkers(name);
    case SplitForm::Table:
      return std::make_unique<TableMarkers>(OpenBytes(located.file), located.file, TableSettingsFor(located.file));
    case SplitForm::CompoundFolder:
      throw FileFormatError(located.file, "a folder of per-set compound files has no line order");
    case SplitForm::Json:
    case SplitForm::IndexFolder:
      break;
  }
  return std::make_unique<IndexSplitMarkers>(ReadIndexSplit(located));
}

std::unique_ptr<RecordStream> SplitForms::OpenRecords(const std::string& name) const {
  const Located located = Locate(name);
  switch (located.form) {
    case SplitForm::Markers:
      return markerFiles_.OpenRecords(name);
    case SplitForm::Table:
      return std::make_unique<TableRecords>(OpenBytes(located.file), located.file, TableSettingsFor(located.file));
    case SplitForm::CompoundFolder:
      // The stream may outlive this opener: it keeps what it needs of it.
      return std::make_unique<CompoundFolderRecords>(
          CompoundFiles(located), [&files = files_, settings = settings_](const SetFile& file) {
            TableSettings table = TableSettingsOf(settings, file.path);
            table.oneSet = {file.list, file.marker};
            return std::make_unique<TableRecords>(OpenSplitBytes(files, file.path), file.path, table);
          });
    case SplitForm::Json:
    case SplitForm::IndexFolder:
      break;
  }
  return std::make_unique<IndexSplitRecords>(ReadIndexSplit(located));
}

std::vector<NamedMarkers> SplitForms::StoreEvery(const std::string& name,
                                                 std::atomic<std::uint64_t>* recordsRead) const {
  std::vector<NamedMarkers> stored;
  const Located located = Locate(name);
  if (located.form == SplitForm::Json && !located.pick) {
    std::vector<IndexSplit> splits = ReadJson(located);
    for (std::size_t k = 0; k < splits.size(); ++k) {
      IndexSplitMarkers markers(std::move(splits[k]));
      stored.push_back(
          {splits.size() == 1 ? name : name + ":" + std::to_string(k + 1), StoreMarkers(markers, recordsRead)});
    }
    return stored;
  }
  const auto markers = OpenMarkers(name);
  stored.push_back({name, StoreMarkers(*markers, recordsRead)});
  return stored;
}

}  // namespace identity
