/*
 * Opens the splits of a run and, when a compounds table is set, gives each record its compound
 * from that table. The table is read once, at construction. From then on a split's form is checked
 * before it is opened, and its record count before any record is handed out. Without a table,
 * calls pass straight to the forms.
 */
#include "core/runs/run_splits.h"

#include "core/files/file_format_error.h"

namespace identity {

namespace {

// An index split's records, each given the compound of its row of the table.
class CompoundedRecords : public RecordStream {
 public:
  CompoundedRecords(std::unique_ptr<RecordStream> records, const CompoundsTable& table)
      : records_(std::move(records)), table_(table) {}

  bool Next(SplitRecord& record) override {
    if (!records_->Next(record)) return false;
    // The n-th record takes row n counted from 0, so the first takes row 0. The row advances only
    // after a record was read, which keeps the two in step.
    record.rest = table_.Compound(next_++);
    return true;
  }

 private:
  std::unique_ptr<RecordStream> records_;
  // Held by reference, so the RunSplits that owns the table must outlive the streams it opens.
  const CompoundsTable& table_;
  std::uint64_t next_ = 0;
};

std::optional<CompoundsTable> ReadCompoundsTable(const SplitForms& forms,
                                                 const std::optional<CompoundsTableSettings>& compounds) {
  if (!compounds) return std::nullopt;
  const auto records = forms.OpenUnlabelledTable(compounds->file);
  return std::optional<CompoundsTable>(std::in_place, records->Table(), compounds->idColumn);
}

}  // namespace

// None means the form may take a table; otherwise the words say why not.
std::optional<WordedMessage> WhyNoCompoundsTable(SplitForm form) {
  if (form == SplitForm::Json || form == SplitForm::IndexFolder) return std::nullopt;
  return WordedMessage() << Setting::Compounds << " gives compounds to index splits (JSON index lists, index "
                         << "folders), and this split is " << SplitFormWords(form) << ", which holds its own: leave "
                         << Setting::Compounds << " out";
}

RunSplits::RunSplits(const SplitForms& forms, const std::optional<CompoundsTableSettings>& compounds)
    : forms_(forms), compounds_(ReadCompoundsTable(forms, compounds)) {}

void RunSplits::CheckTakesCompounds(const std::string& name) const {
  if (const auto why = WhyNoCompoundsTable(forms_.FormOf(name))) throw FileFormatError(name, *why);
}

// Needs a table, which it dereferences unchecked; OpenRecords calls it only when there is one.
std::vector<unsigned char> RunSplits::CheckedMarkers(const std::string& name) const {
  CheckTakesCompounds(name);
  std::vector<unsigned char> markers;
  const auto stream = forms_.OpenMarkers(name);
  // An empty piece ends the stream.
  for (auto piece = stream->NextMarkers(); !piece.empty(); piece = stream->NextMarkers())
    markers.insert(markers.end(), piece.begin(), piece.end());
  compounds_->CheckRecords(name, markers.size());
  return markers;
}

std::unique_ptr<MarkerStream> RunSplits::OpenMarkers(const std::string& name) const {
  if (compounds_) CheckTakesCompounds(name);
  return forms_.OpenMarkers(name);
}

std::unique_ptr<RecordStream> RunSplits::OpenRecords(const std::string& name) const {
  if (!compounds_) return forms_.OpenRecords(name);
  CheckedMarkers(name);  // the count first, so that no record is handed out of a split that does not fit
  // A second opening, as the check above read its own stream to the end.
  return std::make_unique<CompoundedRecords>(forms_.OpenRecords(name), *compounds_);
}

std::vector<std::string> RunSplits::EverySplit(const std::string& name) const {
  // Without a table a name stands for itself alone.
  if (!compounds_) return {name};
  return forms_.EverySplitName(name);
}

}  // namespace identity
