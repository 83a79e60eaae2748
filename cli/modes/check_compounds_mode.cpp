/*
 * Walks two splits in step and checks that each position holds the same compound, by its text or
 * by its key under the chosen identity. One callback counts the mismatches and keeps a few to
 * show. The lengths are compared only after the walk, and if they differ the mismatches found so
 * far are dropped and no output is written.
 */
#include "cli/modes/check_compounds_mode.h"

#include "core/compare/compound_keying.h"
#include "core/compare/split_file_pairing.h"
#include "core/files/named_files.h"
#include "core/files/text_output.h"
#include "core/render/record_formats.h"

namespace identity {

namespace {

constexpr std::size_t kMismatchesShown = 10;

}  // namespace

CliModeOutcome RunCheckCompoundsMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const std::string& split1 = options.splits[0];
  const std::string& split2 = options.splits[1];
  CompoundCheck check{split1, split2, 0, 0, {}};
  if (options.identity != CompoundIdentity::Text) check.identity = std::string(CompoundIdentityName(options.identity));
  const CompoundKeying keying(context.splits, options.identity, &context.progress.molecules, options.maxAtoms,
                              context.cache);
  const CompoundKeyMaker keyOf = keying.KeyMaker();
  const auto same = [&](std::uint64_t position, const SplitRecord& first, const SplitRecord& second) {
    if (!keyOf) return first.rest == second.rest;
    // Keying split 1 in a statement of its own fixes the order, since the operands of == may be
    // evaluated in either order.
    const std::string key = keyOf(first.rest, {split1, position});  // split 1's failure first
    return key == keyOf(second.rest, {split2, position});
  };
  const RecordCounts counts = PairRecordFiles(
      split1, split2, keying.Splits(),
      [&](std::uint64_t position, const SplitRecord& first, const SplitRecord& second) {
        context.progress.records.store(position, std::memory_order_relaxed);  // no locked add per record
        if (same(position, first, second)) return;
        ++check.mismatches;
        // The count goes on past the limit while the list stops. With 25 mismatches the message
        // says 25 and the first 10 are shown; with 3 it says the first 3.
        if (check.shown.size() < kMismatchesShown)
          check.shown.push_back({position, std::string(first.rest), std::string(second.rest)});
      });
  if (counts.firstRecords != counts.secondRecords)
    return SizesDifferOutcome(split2, counts.firstRecords, counts.secondRecords);
  check.records = counts.firstRecords;

  WriteWholeOutput(context.files, options.output, CompoundCheckOutput(options.format, check));
  // The output is written for a failed check as well, so the exit code and message add to it and
  // do not replace it.
  if (check.mismatches == 0) return {};
  return {cli_exit::kCompoundsDiffer, InputDisplayName(split2),
          std::to_string(check.mismatches) + " of " + std::to_string(check.records) +
              " records list other compounds than " + InputDisplayName(split1) + " (the first " +
              std::to_string(check.shown.size()) + " are shown)"};
}

}  // namespace identity
