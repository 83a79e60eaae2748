/*
 * Compares two splits and leaves either results or a refusing diagnostic. RunComparison takes one
 * of two routes, by position or by compound; both write their diagnostics straight into the run
 * they are handed and return no tally when it is refused, so results are made only from a returned
 * tally. The compound route also moves its unmatched and unreadable records into the run.
 * SizesDifferDiagnostic words the size refusal for the other runs that walk splits by position
 * too.
 */
#include "core/runs/comparison_run.h"

#include "core/compare/split_file_pairing.h"
#include "core/report/identity_run.h"
#include "core/runs/pairing_diagnostics.h"

namespace identity {

namespace {

// What a pairing tallied: the figures' counts and, by compound, how the compounds matched.
struct Tallied {
  SplitTally tally;
  // None when the splits were compared by position; set by the compound route even when nothing
  // was left unmatched.
  std::optional<CompoundMatch> match;
};

std::optional<Tallied> TallyByPosition(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                       const RunControl& control, ComparisonRun& run) {
  const PositionTally compared = TallySplitFiles(split1, split2, splits, control.recordsRead);
  // Both counts come out of the walk itself, so the lengths are judged only afterwards: a tally
  // over 3 and 4 records is dropped in favour of the refusal.
  if (compared.firstRecords == compared.secondRecords) return Tallied{compared.tally, std::nullopt};
  run.diagnostics.push_back(
      SizesDifferDiagnostic(split1, split2, compared.firstRecords, compared.secondRecords, &splits));
  return std::nullopt;
}

std::optional<Tallied> TallyByCompound(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                       const CompoundSettings& settings, const RunControl& control,
                                       ComparisonRun& run) {
  const KeyedSplits keyed(splits, settings, control);
  CompoundPairing paired =
      PairCompoundFiles(split1, split2, keyed.Splits(), keyed.KeyMaker(), PairingDetail::Tally, settings.pairing);
  run.diagnostics = PairingDiagnostics(splits, split1, split2, paired, settings.pairing, true);
  // Asked only while nothing refuses yet, so that a refusal already found is not joined by a
  // second one about nothing pairing.
  if (!RefusalOf(run.diagnostics) && paired.tally.records == 0)  // the figures of nothing are no figures
    run.diagnostics.push_back(
        NothingPaired(splits, split1, split2, "the splits cannot be compared", settings.identity, true));
  if (RefusalOf(run.diagnostics)) return std::nullopt;

  // The sizes are taken before the lists are moved from below, so they count the whole lists
  // whatever Returned hands back.
  CompoundMatch match{std::string(CompoundIdentityName(settings.identity)), paired.onlyInFirst.size(),
                      paired.onlyInSecond.size()};
  if (settings.pairing.skipUnreadable) {
    const std::vector<std::uint64_t> unreadable = UnreadableBySplit(paired.unreadable, 2);
    match.unreadable = {unreadable[0], unreadable[1]};
  }
  run.onlyInFirst = Returned(std::move(paired.onlyInFirst), control);
  run.onlyInSecond = Returned(std::move(paired.onlyInSecond), control);
  // Splits are numbered from 1 and the array from 0: a record of split 2 goes to unreadable[1].
  for (UnreadableRecord& one : Returned(std::move(paired.unreadable), control))
    run.unreadable[static_cast<std::size_t>(one.split - 1)].push_back(std::move(one));
  return Tallied{paired.tally, std::move(match)};
}

}  // namespace

Diagnostic SizesDifferDiagnostic(const std::string& first, const std::string& second, std::uint64_t firstCount,
                                 std::uint64_t secondCount, const SplitOpener* splits) {
  const auto unit = [&](const std::string& split) {
    // Without an opener both splits count as lines; with one each split is asked for itself, so a
    // single message can set lines against records.
    return splits == nullptr || splits->RecordsAreLines(split) ? "lines" : "records";
  };
  return {DiagnosticKind::SizesDiffer, second,
          SizeMessage(static_cast<std::int64_t>(firstCount), static_cast<std::int64_t>(secondCount), unit(first),
                      unit(second)),
          true};
}

ComparisonRun RunComparison(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                            const std::optional<CompoundSettings>& byCompound, const RunControl& control) {
  ComparisonRun run;
  const std::optional<Tallied> tallied = byCompound ? TallyByCompound(split1, split2, splits, *byCompound, control, run)
                                                    : TallyByPosition(split1, split2, splits, control, run);
  if (tallied) run.results = MakeTwoSplitResults(split1, split2, tallied->tally, tallied->match);
  return run;
}

}  // namespace identity
