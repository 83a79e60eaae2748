/*
 * Tells how a split is written, from the settings, its name or its first bytes, and opens it as
 * markers, records or tables. The public calls, save OpenUnlabelledTable, begin with Locate, whose
 * Located carries the form, the file, the part picked after a colon, a folder's set files, the
 * gzip flag and the delimiter to the readers. Nothing located is kept between calls, so a second
 * call works it out again. A lone file is looked at and opened through heads_, so the bytes used
 * to tell its form are still read as data, while set files are opened through files_ directly.
 */
#include "core/forms/split_forms.h"

#include <algorithm>

#include "core/files/file_format_error.h"
#include "core/files/gzip_source.h"
#include "core/forms/compound_folder.h"
#include "core/forms/form_by_content.h"
#include "core/forms/index_folder.h"
#include "core/forms/json_index_lists.h"
#include "core/forms/marker_file_doubt.h"
#include "core/forms/split_head.h"
#include "core/forms/table_split.h"
#include "core/words/ascii_case.h"
#include "core/words/comma_joined.h"

namespace identity {

namespace {

// Needed because a folder can be read as compounds while one of its sets is an array, when the
// form is given or an earlier file has settled it.
constexpr std::string_view kNpyHoldsNoCompounds = "a NumPy array holds row numbers, not compounds";

// Just the name is put in lower case, so the suffixes must be written in lower case to match.
bool EndsInOneOf(const std::string& name, std::initializer_list<std::string_view> suffixes) {
  const std::string lower = AsciiLowerCase(name);
  return std::ranges::any_of(suffixes, [&](std::string_view suffix) { return lower.ends_with(suffix); });
}

// What follows the last colon of FILE:K or FILE:NAME, K a number from 1; nothing when nothing does.
struct SplitPickText {
  std::string file;
  // The text after the colon, not empty.
  std::string pick;
  // True for one to nine digits. A longer run of digits counts as a NAME.
  bool number;
};

// Splits at the last colon, without asking whether the file part makes sense: "folds.json:2" gives
// file "folds.json", pick "2" and number true, while "a:b.json" gives file "a" and pick "b.json".
// Locate decides whether to use the pick or take the name whole.
std::optional<SplitPickText> SplitPick(const std::string& name) {
  const auto colon = name.rfind(':');
  if (colon == std::string::npos || colon + 1 == name.size()) return std::nullopt;
  const std::string pick = name.substr(colon + 1);
  // Nine digits at most keep the number within 999999999, so std::stoul in Locate can't overflow
  // even where unsigned long has 32 bits.
  const bool number = pick.size() < 10 && std::ranges::all_of(pick, [](char c) { return c >= '0' && c <= '9'; });
  return SplitPickText{name.substr(0, colon), pick, number};
}

void Note(ReadNotes* notes, const std::string& split, const std::string& subject, ReadNoteKind kind, std::string text) {
  if (notes != nullptr) notes->Add({split, subject, kind, std::move(text)});
}

// Says which column a table's compounds came from when none was named.
void NoteCompoundColumn(ReadNotes* notes, const std::string& split, const std::string& subject,
                        const TableSplit& table) {
  // An empty name means there is no choice to report.
  if (!table.ChosenCompoundColumn().empty())
    Note(notes, split, subject, ReadNoteKind::CompoundColumn, "compounds read from " + table.ChosenCompoundColumn());
}

// For the set files of a folder, which do not pass through InFile and so have no gzip flag of
// their own. A single file goes through SplitForms::OpenBytes.
std::unique_ptr<ByteSource> OpenSplitBytes(const FileAccess& files, const std::string& file) {
  return InflatedWhenGzip(OpenSplit(file, files), file);
}

TableSettings TableSettingsOf(const SplitReadSettings& settings, const std::string& file,
                              std::optional<char> told = std::nullopt) {
  // The delimiter in the settings wins, then the one the header told, then the name's ending. With
  // no setting and nothing told, "a.tsv.gz" is split at tabs and "a.txt" at commas.
  const char delimiter = told.value_or(EndsInOneOf(file, {".tsv", ".tsv.gz"}) ? '\t' : ',');
  return {settings.delimiter.value_or(delimiter), settings.header, settings.labelColumn, settings.compoundColumn,
          settings.labels};
}

// The columns the user named, which tell a table by its header as the known names do.
std::vector<std::string> NamedColumns(const SplitReadSettings& settings) {
  std::vector<std::string> named;
  for (const auto& column : {settings.labelColumn, settings.compoundColumn})
    if (column) named.push_back(*column);
  return named;
}

// A set file of a per-set compound folder as a table of its set.
std::unique_ptr<TableRecords> OpenSetFileTable(const FileAccess& files, const SplitReadSettings& settings,
                                               ReadNotes* notes, const std::string& split, const SetFile& file) {
  TableSettings table = TableSettingsOf(settings, file.path);
  // Puts the rows of the file in the set its name gave.
  table.oneSet = {file.list, file.marker};
  auto records = std::make_unique<TableRecords>(OpenSplitBytes(files, file.path), file.path, table);
  // The note goes under the folder's name as both split and subject, not under the set file's
  // path.
  NoteCompoundColumn(notes, split, split, records->Table());
  return records;
}

// The name of split k (from 0) of a JSON file named `name` that holds `count`.
std::string SplitOfFileName(const std::string& name, std::size_t k, std::size_t count) {
  // Turns k from 0 into K from 1: with three splits in "folds.json", k = 0 gives "folds.json:1". A
  // lone split keeps the plain name, which ReadIndexSplit accepts without a pick.
  return count == 1 ? name : name + ":" + std::to_string(k + 1);
}

}  // namespace

std::optional<SplitForm> SplitFormNamed(std::string_view name) { return ValueNamed(kSplitFormNames, name); }

std::string_view SplitFormWords(SplitForm form) {
  switch (form) {
    case SplitForm::Markers:
      return "a marker file";
    case SplitForm::Table:
      return "a table";
    case SplitForm::Json:
      return "JSON index lists";
    case SplitForm::IndexFolder:
      return "a folder of index files";
    case SplitForm::CompoundFolder:
      // Leaves the switch for the return below it, so that each path returns a value and the
      // switch needs no default that would hide a form added later.
      break;
  }
  return "a folder of per-set compound files";
}

bool MayNameSeveralSplits(const std::string& name, std::optional<SplitForm> form) {
  // A form given decides alone. Without one, "folds.JSON" counts, but "folds.json:2" does not, as
  // it ends in its pick.
  return form ? *form == SplitForm::Json : EndsInOneOf(name, {".json"});
}

// The order of the tests is the rule of precedence: a form in the settings, then the name's
// ending, then whether the name is a folder, and last the file's first bytes. Moving a test
// changes how names that fit two of them are read.
SplitForms::Located SplitForms::Locate(const std::string& name) const {
  // `forced` matters as a flag: with JSON set, "lists:2" is split 2 of the file "lists"; without
  // it, the same name is not taken for JSON here.
  const auto jsonAt = [&](std::optional<SplitForm> forced) -> std::optional<Located> {
    if (const auto pick = SplitPick(name)) {
      const bool json = EndsInOneOf(pick->file, {".json"});
      if (pick->number && (forced || json)) return Located{SplitForm::Json, pick->file, std::stoul(pick->pick)};
      // A NAME needs the .json ending before the colon even when JSON is forced, since a colon may
      // be part of a file's own name. "data:fold" is then the whole file name.
      if (!pick->number && json) return Located{SplitForm::Json, pick->file, {}, pick->pick};
    }
    if (forced || EndsInOneOf(name, {".json"})) return Located{SplitForm::Json, name};
    return std::nullopt;
  };
  // With no form set, value_or lands in the Markers case, where settings_.form tells a marker form
  // that was asked for from none at all.
  switch (settings_.form.value_or(SplitForm::Markers)) {
    case SplitForm::Table:
      return InFile({SplitForm::Table, name}, true);
    case SplitForm::Json:
      return InFile(*jsonAt(SplitForm::Json), true);
    case SplitForm::IndexFolder:
    case SplitForm::CompoundFolder:
      // The listing is tested here because FolderFiles dereferences it. Standard input is refused
      // before any listing is asked for.
      if (name == "-" || !files_.FolderEntries(name)) throw FileFormatError(name, "not a folder that can be listed");
      return {*settings_.form, name, {}, {}, FolderFiles(name, *settings_.form)};
    case SplitForm::Markers:
      if (settings_.form) return InFile({SplitForm::Markers, name}, true);
      break;
  }
  if (EndsInOneOf(name, {".csv", ".tsv", ".csv.gz", ".tsv.gz"})) return InFile({SplitForm::Table, name}, true);
  // Refused by the name alone, before the file is opened.
  if (FormOfSetFile(name) == SetFileForm::Pickle) throw FileFormatError(name, std::string(kPickleRefused));
  if (auto json = jsonAt(std::nullopt)) return InFile(*json, true);
  if (files_.FolderEntries(name)) {
    // IndexFolder is a stand-by value that words the error for a folder without set files. The
    // real form needs the files found, so FolderForm comes after.
    SetFiles setFiles = FolderFiles(name, SplitForm::IndexFolder);
    const SplitForm form = FolderForm(setFiles);
    return {form, name, {}, {}, std::move(setFiles)};
  }
  // Markers is what remains if the first bytes tell nothing else; `false` lets InFile replace it.
  return InFile({SplitForm::Markers, name}, false);
}

SplitForms::Located SplitForms::InFile(Located located, bool formKnown) const {
  // Looked at even when the form is known, because OpenBytes relies on the gzip flag set from it.
  const SplitHead head = LookAtSplit(heads_, located.file);
  located.gzip = head.gzip;
  if (formKnown) return located;
  // JSON is tried before a table header, and the doubt about a marker file is raised after both
  // have failed, so it can't refuse a file that one of them explains.
  if (BeginsAsJson(head.content.bytes)) {
    located.form = SplitForm::Json;
  } else if (const auto delimiter =
                 TableHeaderDelimiter(head.content.bytes, settings_.delimiter, NamedColumns(settings_))) {
    located.form = SplitForm::Table;
    // Kept so that the table is later split at the delimiter its header was recognised by,
    // whatever its name ends in.
    located.delimiter = delimiter;
  } else if (settings_.doubtMarkerFiles) {
    if (auto doubt = MarkerFileDoubt(head.content)) throw FileFormatError(located.file, std::move(*doubt));
  }
  return located;
}

// The folder must be one whose entries can be listed, which Locate tests before each call. `form`
// affects the wording of errors and not which files are found.
SetFiles SplitForms::FolderFiles(const std::string& folder, SplitForm form) const {
  const char* what = form == SplitForm::CompoundFolder ? "compound file" : "index file";
  SetFiles found = FindSetFiles(folder, *files_.FolderEntries(folder), settings_.labels, what);
  if (!found.passedOver.empty()) {
    std::vector<std::string> read;
    for (const SetFile& file : found.read) read.emplace_back(file.Name());
    Note(notes_, folder, folder, ReadNoteKind::FolderFiles,
         "read " + CommaJoined(read) + "; passed over " + CommaJoined(found.passedOver));
  }
  return found;
}

SplitForm SplitForms::FolderForm(const SetFiles& setFiles) const {
  // The first file that tells decides: a test set's file of a header alone says nothing of the
  // training set's file after it. Files that all tell nothing are index files, as before compound
  // files were read.
  for (const SetFile& file : setFiles.read) {
    // An array can't hold compounds, so it settles the form without being opened.
    if (file.form == SetFileForm::Npy) return SplitForm::IndexFolder;
    // This source serves the look alone and is dropped with the loop step; the readers open the
    // file afresh.
    const auto source = OpenSplitBytes(files_, file.path);
    if (const auto compounds = HoldsCompounds(*source, file.path, TableSettingsOf(settings_, file.path).delimiter))
      return *compounds ? SplitForm::CompoundFolder : SplitForm::IndexFolder;
  }
  return SplitForm::IndexFolder;
}

// Runs all of Locate, so it may list a folder or read a file's head, and throws what Locate
// throws.
SplitForm SplitForms::FormOf(const std::string& name) const { return Locate(name).form; }

// False for a folder even when its set files are gzip data, as the flag is set by InFile, which
// handles single files.
bool SplitForms::Compressed(const std::string& name) const { return Locate(name).gzip; }

std::unique_ptr<ByteSource> SplitForms::OpenBytes(const Located& located) const {
  // Opened through heads_ and not files_: from a pipe, the bytes LookAtSplit took could not be
  // read a second time.
  std::unique_ptr<ByteSource> source = OpenSplit(located.file, heads_);
  if (located.gzip) return std::make_unique<GzipSource>(std::move(source), located.file);
  return source;
}

TableSettings SplitForms::TableSettingsFor(const Located& located) const {
  // located.delimiter is empty unless the table was told by its header, and then the name's ending
  // decides.
  return TableSettingsOf(settings_, located.file, located.delimiter);
}

TableSettings SplitForms::TableSettingsWithoutCompounds(const Located& located) const {
  TableSettings settings = TableSettingsFor(located);
  settings.compoundsRead = false;
  return settings;
}

std::vector<IndexSplit> SplitForms::ReadJson(const Located& located) const {
  const auto source = OpenBytes(located);
  // Passes a NAME on to the reader; a K is applied afterwards, in ReadIndexSplit.
  return ReadJsonIndexLists(*source, located.file, settings_.labels, settings_.records, located.listPick);
}

// Expects an IndexFolder, with its setFiles filled in, or a JSON file. Other forms are sorted out
// by the callers' switches.
IndexSplit SplitForms::ReadIndexSplit(const Located& located) const {
  if (located.form == SplitForm::IndexFolder)
    return ReadIndexFolder(located.file, located.setFiles->read, files_, settings_.records);
  std::vector<IndexSplit> splits = ReadJson(located);
  const std::string held =
      "the file holds " + std::to_string(splits.size()) + (splits.size() == 1 ? " split" : " splits");
  // Without a pick, several splits are an error and not a silent choice of the first.
  if (!located.pick) {
    if (splits.size() > 1) throw FileFormatError(located.file, held + "; name one as " + located.file + ":K");
    return std::move(splits.front());
  }
  // K runs from 1 to the number of splits: of three, 3 gives the element at 2, while 0 and 4 are
  // refused. Testing for 0 first keeps the subtraction below from wrapping round.
  if (*located.pick == 0 || *located.pick > splits.size())
    throw FileFormatError(located.file, held + "; there is no split " + std::to_string(*located.pick));
  return std::move(splits[*located.pick - 1]);
}

std::unique_ptr<MarkerStream> SplitForms::OpenMarkers(const std::string& name) const {
  const Located located = Locate(name);
  switch (located.form) {
    case SplitForm::Markers:
      return MarkersOfFile(OpenBytes(located));
    case SplitForm::Table:
      return std::make_unique<TableMarkers>(OpenBytes(located), located.file, TableSettingsFor(located));
    case SplitForm::CompoundFolder:
      throw FileFormatError(located.file, "a folder of per-set compound files has no line order");
    case SplitForm::Json:
    case SplitForm::IndexFolder:
      break;
  }
  // Index lists are read whole before the stream is returned, so their format errors are raised
  // here and not while streaming.
  return std::make_unique<IndexSplitMarkers>(ReadIndexSplit(located));
}

// Null tells the caller the split is in another form, and is no error; failures of Locate still
// throw.
std::unique_ptr<TableRecords> SplitForms::OpenTable(const std::string& name) const {
  const Located located = Locate(name);
  if (located.form != SplitForm::Table) return nullptr;
  return std::make_unique<TableRecords>(OpenBytes(located), located.file, TableSettingsWithoutCompounds(located));
}

std::unique_ptr<RecordStream> SplitForms::OpenRecordKeys(const std::string& name) const {
  // Keys do not need compounds, so a table goes through OpenTable, which also accepts one without
  // a compound column. Other forms give their ordinary records.
  if (auto table = OpenTable(name)) return table;
  return OpenRecords(name);
}

std::unique_ptr<RecordStream> SplitForms::OpenRecords(const std::string& name) const {
  const Located located = Locate(name);
  switch (located.form) {
    case SplitForm::Markers:
      return RecordsOfFile(OpenBytes(located), located.file);
    case SplitForm::Table: {
      auto records = std::make_unique<TableRecords>(OpenBytes(located), located.file, TableSettingsFor(located));
      // The table must be built first, as it holds the column that was chosen.
      NoteCompoundColumn(notes_, name, located.file, records->Table());
      return records;
    }
    case SplitForm::CompoundFolder: {
      // The files are all checked before a stream is made, so an array among them fails at opening
      // and not after part of the records has been handed out.
      for (const SetFile& file : located.setFiles->read)
        if (file.form == SetFileForm::Npy) throw FileFormatError(file.path, std::string(kNpyHoldsNoCompounds));
      // The stream may outlive this opener: it keeps what it needs of it.
      return std::make_unique<CompoundFolderRecords>(
          located.setFiles->read, [name, notes = notes_, &files = files_, settings = settings_](const SetFile& file) {
            // Works on captured values, not on the opener. The settings are copied, but `files`
            // and `notes` refer to the objects given to the constructor, which must outlive the
            // stream.
            return OpenSetFileTable(files, settings, notes, name, file);
          });
    }
    case SplitForm::Json:
    case SplitForm::IndexFolder:
      break;
  }
  return std::make_unique<IndexSplitRecords>(ReadIndexSplit(located));
}

std::unique_ptr<TableRecords> SplitForms::OpenUnlabelledTable(const std::string& file) const {
  // Goes past Locate, so the file is a table whatever its name or the form in the settings. InFile
  // is still needed to find out whether it is gzip data.
  const Located located = InFile({SplitForm::Table, file}, true);
  TableSettings table = TableSettingsFor(located);
  // One set for the whole file, with the marker for no set, stands in place of a label column.
  table.oneSet = {"", kNoSetMarker};
  auto records = std::make_unique<TableRecords>(OpenBytes(located), file, table);
  NoteCompoundColumn(notes_, file, file, records->Table());
  return records;
}

std::vector<std::unique_ptr<TableRecords>> SplitForms::OpenSetFileTables(const std::string& name) const {
  std::vector<std::unique_ptr<TableRecords>> tables;
  const Located located = Locate(name);
  if (located.form != SplitForm::CompoundFolder) return tables;
  for (const SetFile& file : located.setFiles->read) {
    // Checked as each file is reached; if it throws, the tables opened so far are released with
    // the vector.
    if (file.form == SetFileForm::Npy) throw FileFormatError(file.path, std::string(kNpyHoldsNoCompounds));
    tables.push_back(OpenSetFileTable(files_, settings_, notes_, name, file));
  }
  return tables;
}

std::vector<std::string> SplitForms::EverySplitName(const std::string& name) const {
  const Located located = Locate(name);
  // A name that already picks a split or a list stands for itself, as does a split in another
  // form.
  if (located.form != SplitForm::Json || located.pick || located.listPick) return {name};
  // Counting the splits means reading the file in full; the lists themselves are dropped.
  const std::size_t count = ReadJson(located).size();
  std::vector<std::string> names;
  for (std::size_t k = 0; k < count; ++k) names.push_back(SplitOfFileName(name, k, count));
  return names;
}

std::vector<NamedMarkers> SplitForms::StoreEvery(const std::string& name,
                                                 std::atomic<std::uint64_t>* recordsRead) const {
  std::vector<NamedMarkers> stored;
  const Located located = Locate(name);
  if (located.form == SplitForm::Json && !located.pick && !located.listPick) {
    // Reads the file once and takes the splits out of it, where opening each FILE:K would read it
    // again each time.
    std::vector<IndexSplit> splits = ReadJson(located);
    for (std::size_t k = 0; k < splits.size(); ++k) {
      // Moving a split out leaves its place in the vector, so splits.size() still gives the right
      // count for the names.
      IndexSplitMarkers markers(std::move(splits[k]));
      stored.push_back({SplitOfFileName(name, k, splits.size()), StoreMarkers(markers, recordsRead)});
    }
    return stored;
  }
  // Locates the name again. A folder of compound files ends here with the error OpenMarkers
  // raises.
  const auto markers = OpenMarkers(name);
  stored.push_back({name, StoreMarkers(*markers, recordsRead)});
  return stored;
}

}  // namespace identity
