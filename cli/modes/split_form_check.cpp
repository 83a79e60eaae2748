/*
 * Looks at the form of each split, in the call's order, and returns a wrong call for the first one
 * that does not suit how the call reads its splits. An empty result lets the call go on. With
 * --compounds a single test applies; otherwise the tests depend on the mode and on whether it
 * works by compound.
 */
#include "cli/modes/split_form_check.h"

#include "cli/options/setting_options.h"
#include "core/files/file_format_error.h"
#include "core/files/in_out_error.h"
#include "core/runs/run_splits.h"

namespace identity {

std::optional<CliModeOutcome> SplitFormMismatch(const CliOptions& options, const SplitForms& splits) {
  const bool leakage = options.mode == CliMode::Leakage;
  const bool similarity = options.mode == CliMode::Similarity;
  // Leakage and similarity work by compound whatever --match says, so --leakage on a JSON index
  // list is refused even without --match=compound.
  const bool byCompound = leakage || similarity || options.match == RecordMatch::Compound;
  for (const std::string& split : options.splits) {
    SplitForm form;
    try {
      form = splits.FormOf(split);
    } catch (const FileFormatError&) {
      continue;  // the mode meets it again where it reads that split, so that split 1's failure wins
    } catch (const EInOutError&) {
      continue;
    }
    // This test stands in for those below: the continue is what lets index lists reach a mode that
    // works by compound.
    if (options.compounds) {
      if (const auto why = WhyNoCompoundsTable(form)) return WrongCallAbout(split, why->Text(CliSettingWords));
      continue;
    }
    // --activities reads each set file on its own; --duplicates pairs nothing.
    if (!byCompound && options.mode != CliMode::Activities && form == SplitForm::CompoundFolder)
      return WrongCallAbout(split,
                            "a folder of per-set compound files has no line order; compare it with "
                            "--match=compound, or look for leakage with --leakage");
    if (byCompound && (form == SplitForm::Json || form == SplitForm::IndexFolder))
      return WrongCallAbout(split, std::string("index lists name no compounds, so this split has none to ") +
                                       (leakage      ? "look for in two sets"
                                        : similarity ? "fingerprint"
                                                     : "match; compare it by position"));
  }
  return std::nullopt;
}

}  // namespace identity
