/*
 * Checks that two splits list the same compounds in the same order by walking them side by side.
 * Each pair is compared by key, or by its raw text when there is no key maker; mismatches are
 * counted and the first few kept to show. The lengths are known only after the walk: unequal ones
 * refuse the run and drop what was counted, equal ones give a check.
 */
#include "core/runs/compound_check_run.h"

#include "core/compare/split_file_pairing.h"
#include "core/files/named_files.h"
#include "core/runs/comparison_run.h"

namespace identity {

namespace {

// Caps the examples kept, not the count: with 25 mismatches, check.mismatches is 25 and
// check.shown holds 10.
constexpr std::size_t kMismatchesShown = 10;

}  // namespace

CompoundCheckRun RunCompoundCheck(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                  const CompoundSettings& settings, const RunControl& control) {
  CompoundCheck check{split1, split2, 0, 0, {}};
  if (settings.identity != CompoundIdentity::Text)
    check.identity = std::string(CompoundIdentityName(settings.identity));
  // A copy, because the caller's counter must stay in place for the walk below to write to.
  RunControl keying = control;
  keying.recordsRead = nullptr;  // the positions compared are the count
  const KeyedSplits keyed(splits, settings, keying);
  const CompoundKeyMaker keyOf = keyed.KeyMaker();
  const auto same = [&](std::uint64_t position, const SplitRecord& first, const SplitRecord& second) {
    if (!keyOf) return first.rest == second.rest;
    // A statement of its own, since C++ does not fix which operand of == is evaluated first.
    const std::string key = keyOf(first.rest, {split1, position});  // split 1's failure first
    return key == keyOf(second.rest, {split2, position});
  };
  const RecordCounts counts = PairRecordFiles(
      split1, split2, keyed.Splits(), [&](std::uint64_t position, const SplitRecord& first, const SplitRecord& second) {
        if (control.recordsRead) control.recordsRead->store(position, std::memory_order_relaxed);
        if (same(position, first, second)) return;
        ++check.mismatches;
        if (check.shown.size() < kMismatchesShown)
          check.shown.push_back({position, std::string(first.rest), std::string(second.rest)});
      });
  CompoundCheckRun run;
  if (counts.firstRecords != counts.secondRecords) {
    run.diagnostics.push_back(
        SizesDifferDiagnostic(split1, split2, counts.firstRecords, counts.secondRecords, &splits));
    return run;
  }
  check.records = counts.firstRecords;
  // The diagnostic keeps its default of not refusing, so the check is still returned along with
  // it.
  if (check.mismatches != 0)
    run.diagnostics.push_back({DiagnosticKind::CompoundsDiffer, split2,
                               std::to_string(check.mismatches) + " of " + std::to_string(check.records) +
                                   " records list other compounds than " + InputDisplayName(split1) + " (the first " +
                                   std::to_string(check.shown.size()) + " are shown)"});
  run.check = std::move(check);
  return run;
}

}  // namespace identity
