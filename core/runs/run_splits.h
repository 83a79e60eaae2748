#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/forms/split_forms.h"
#include "core/runs/compounds_table.h"
#include "core/words/worded_message.h"

namespace identity {

// Why a split of this form takes no compounds table: it holds its own compounds, or none that
// index lists could be given (a marker file's, a table's, a folder of per-set compound files').
// Nothing for index splits (JSON index lists, index folders).
std::optional<WordedMessage> WhyNoCompoundsTable(SplitForm form);

// The splits of a run, by name: every form as SplitForms reads it, and with a compounds table
// (read whole when this is made), the records of index splits given their compounds from it, row
// by row, and every split of a JSON file of several named FILE:K. A split that holds compounds of
// its own is refused then (FileFormatError, WhyNoCompoundsTable), and so is one whose records the
// table does not hold one row each.
class RunSplits : public SplitOpener {
 public:
  RunSplits(const SplitForms& forms, const std::optional<CompoundsTableSettings>& compounds);

  std::unique_ptr<MarkerStream> OpenMarkers(const std::string& name) const override;
  std::unique_ptr<RecordStream> OpenRecords(const std::string& name) const override;
  // With a compounds table, FILE:K for each split of a JSON file named alone; else the name.
  std::vector<std::string> EverySplit(const std::string& name) const override;

  const SplitForms& Forms() const { return forms_; }
  const CompoundsTable* Compounds() const { return compounds_ ? &*compounds_ : nullptr; }
  // The markers of an index split given a compounds table, checked against its rows.
  std::vector<unsigned char> CheckedMarkers(const std::string& name) const;

 private:
  void CheckTakesCompounds(const std::string& name) const;

  const SplitForms& forms_;
  std::optional<CompoundsTable> compounds_;
};

}  // namespace identity
