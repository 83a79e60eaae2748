#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_access.h"
#include "core/files/look_ahead_files.h"
#include "core/forms/index_split.h"
#include "core/forms/label_mapping.h"
#include "core/forms/read_notes.h"
#include "core/forms/set_files.h"
#include "core/forms/table_split.h"
#include "core/read/named_split.h"
#include "core/read/split_opener.h"
#include "core/read/stored_markers.h"
#include "core/words/name_table.h"

namespace identity {

// The forms a split can be written in.
enum class SplitForm { Markers, Table, Json, IndexFolder, CompoundFolder };

// Each form by the name every face gives it.
inline constexpr NameTable<SplitForm, 5> kSplitFormNames{{
    {"markers", SplitForm::Markers},
    {"table", SplitForm::Table},
    {"json", SplitForm::Json},
    {"index-folder", SplitForm::IndexFolder},
    {"compound-folder", SplitForm::CompoundFolder},
}};

// The form of one of those names; nothing for another name.
std::optional<SplitForm> SplitFormNamed(std::string_view name);

// What a split of the form is, in a message: "a table", "JSON index lists".
std::string_view SplitFormWords(SplitForm form);

// Whether the name may stand for a JSON file of index lists named without :K or :NAME, which can
// hold several splits: with a form given, when it is JSON; else when the name ends in .json. Only
// reading the file tells how many it holds.
bool MayNameSeveralSplits(const std::string& name, std::optional<SplitForm> form);

// How splits that are no marker files are read.
struct SplitReadSettings {
  std::optional<SplitForm> form = {};  // every split in this form, whatever its name
  std::optional<char> delimiter = {};  // a table's; else the header's, or tab for .tsv, comma for the rest
  bool header = true;                  // a table's first row names its columns
  std::optional<std::string> labelColumn = {};
  std::optional<std::string> compoundColumn = {};
  LabelMapping labels = LabelMapping::Default();
  std::optional<std::uint64_t> records = {};  // how many records index lists stand for
  // A file told a marker file by its content is refused when its head looks like none. The window's
  // rules read every file as a marker file as it stands.
  bool doubtMarkerFiles = true;
};

// A split with the name it is known by.
struct NamedMarkers {
  std::string name;
  StoredMarkers markers;
};

// Opens a split by its form. A name ending in .csv, .tsv, .csv.gz or .tsv.gz is a table, one
// ending in .json, .json:K or .json:NAME holds JSON index lists (K picks a split of the file, from
// 1; NAME one list of its set), a folder holds index files or per-set compound files (FindSetFiles
// finds them, HoldsCompounds tells the two apart), and a name ending in .pkl, .pickle or .pckl is a
// pickle, refused. Any other name, standard input ("-") included, is told by the file's first
// bytes (LookAtSplit; gzip data whatever the name, and inflated, any form inside): JSON where they
// begin it (BeginsAsJson), a table where they begin a header that says so (TableHeaderDelimiter),
// else a marker file, refused as one that looks like none (MarkerFileDoubt) unless the settings say
// to read it as it stands. A form given in the settings holds for every name. A folder of compound
// files has records but no markers: it has no line order, and OpenMarkers raises FileFormatError.
// What is said about how a split was read goes to `notes` when given: the files a folder passed
// over, and the column a table's records took their compounds from when none was named.
class SplitForms : public SplitOpener {
 public:
  SplitForms(const FileAccess& files, SplitReadSettings settings, ReadNotes* notes = nullptr)
      : files_(files), settings_(std::move(settings)), notes_(notes) {}

  std::unique_ptr<MarkerStream> OpenMarkers(const std::string& name) const override;
  std::unique_ptr<RecordStream> OpenRecords(const std::string& name) const override;
  std::unique_ptr<RecordStream> OpenRecordKeys(const std::string& name) const override;

  // A split read as a table, for the columns a caller reads itself, its compounds not among them
  // (they are read with OpenRecords); nothing when it is in another form.
  std::unique_ptr<TableRecords> OpenTable(const std::string& name) const;

  // A table read for its rows alone, as a split's table is read (its delimiter, header and compound
  // column) but without a label column: every row in no set.
  std::unique_ptr<TableRecords> OpenUnlabelledTable(const std::string& file) const;

  // Each set file of a folder of per-set compound files as a table of one set, in the folder's
  // order; none when the split is in another form.
  std::vector<std::unique_ptr<TableRecords>> OpenSetFileTables(const std::string& name) const;

  // The form the named split is read in.
  SplitForm FormOf(const std::string& name) const;
  // Whether the named split's bytes are gzip data, inflated as they are read.
  bool Compressed(const std::string& name) const;
  // A marker file's records are counted as its lines; those of every other form are not.
  bool RecordsAreLines(const std::string& name) const override { return FormOf(name) == SplitForm::Markers; }

  // The files as this opener reads them: a file whose first bytes were looked at to tell its form
  // is read from its first byte all the same, even from a pipe or standard input.
  const FileAccess& Files() const { return heads_; }

  // The name of every split the name stands for: all the splits of a JSON file named without :K
  // or :NAME, each named FILE:K (the name alone when it holds one), else the name itself.
  std::vector<std::string> EverySplitName(const std::string& name) const;

  // Every split the name stands for, read whole: one, or all the splits of a JSON file named
  // without :K or :NAME, each named FILE:K.
  std::vector<NamedMarkers> StoreEvery(const std::string& name, std::atomic<std::uint64_t>* recordsRead) const;

 private:
  struct Located {
    SplitForm form;
    std::string file;
    std::optional<std::size_t> pick = {};      // K of FILE:K
    std::optional<std::string> listPick = {};  // NAME of FILE:NAME
    std::optional<SetFiles> setFiles = {};     // a folder's
    bool gzip = false;
    std::optional<char> delimiter = {};  // a table's, as its header told it
  };

  Located Locate(const std::string& name) const;
  // A split in a file, looked at for gzip data: read in its form when `formKnown` (by its name or
  // the settings), else in the form its first bytes tell.
  Located InFile(Located located, bool formKnown) const;
  std::unique_ptr<ByteSource> OpenBytes(const Located& located) const;
  std::vector<IndexSplit> ReadJson(const Located& located) const;
  IndexSplit ReadIndexSplit(const Located& located) const;
  // The files of a split's folder, with a note of those passed over; `form` (as far as it is known)
  // names them in the message of a folder without any.
  SetFiles FolderFiles(const std::string& folder, SplitForm form) const;
  // A folder's form when none is given.
  SplitForm FolderForm(const SetFiles& setFiles) const;
  TableSettings TableSettingsFor(const Located& located) const;
  // For a table whose compounds are not read: one that names no compound column is read all the same.
  TableSettings TableSettingsWithoutCompounds(const Located& located) const;

  const FileAccess& files_;
  LookAheadFiles heads_{files_};
  SplitReadSettings settings_;
  ReadNotes* notes_;
};

}  // namespace identity
