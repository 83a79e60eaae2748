#include "python/src/comparison.h"

#include <stdexcept>

#include "core/compare/agreement_measures.h"
#include "core/compare/compound_keying.h"
#include "core/compare/pairwise_tallies.h"
#include "core/compare/split_file_pairing.h"
#include "core/files/named_files.h"
#include "core/files/output_text_file.h"
#include "core/files/string_sink.h"
#include "core/read/span_markers.h"
#include "core/render/compound_messages.h"
#include "core/render/figures_json.h"
#include "core/render/identity_report.h"
#include "core/render/plots.h"
#include "core/report/identity_run.h"
#include "python/src/setting_arguments.h"

namespace identity::python {

namespace {

Comparison FromTally(const PositionTally& compared, const std::string& name1, const std::string& name2) {
  if (compared.firstRecords != compared.secondRecords)
    throw SizesDifferError(SizeMessage(static_cast<std::int64_t>(compared.firstRecords),
                                       static_cast<std::int64_t>(compared.secondRecords)));
  return {MakeTwoSplitResults(name1, name2, compared.tally)};
}

}  // namespace

std::string Comparison::Report() const {
  std::string text;
  StringSink sink(&text);
  OutputTextFile out(sink);
  WriteIdentityReportText(out, results.figures, results.split1, results.split2);
  out.Close();
  return text;
}

std::string Comparison::Json() const { return FiguresJson(results, true); }

std::string Comparison::Svg() const { return TablePlotSvg(results); }

Comparison CompareFiles(const std::string& split1, const std::string& split2, const SplitOpener& splits) {
  return FromTally(TallySplitFiles(split1, split2, splits), split1, split2);
}

Comparison CompareCompounds(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                            CompoundIdentity identity) {
  const CompoundKeying keying(splits, identity);
  return ComparisonOfPairing(split1, split2, PairCompoundFiles(split1, split2, keying.Splits(), keying.KeyMaker()),
                             identity, true);
}

Comparison ComparisonOfPairing(const std::string& split1, const std::string& split2, CompoundPairing paired,
                               CompoundIdentity identity, bool fromFile) {
  if (!paired.repeated.empty()) {
    std::string message;
    for (const auto& [split, said] : RepeatedCompoundsMessages({split1, split2}, paired.repeated)) {
      if (!message.empty()) message += '\n';
      message.append(InputDisplayName(split)).append(": ").append(said);
    }
    throw CompoundsRepeatedError(message);
  }
  if (paired.tally.records == 0) {  // the figures of nothing are no figures
    std::string message = NothingPairedMessage(split1, split2, "the splits cannot be compared", identity, fromFile)
                              .Text(PythonSettingWords);
    if (!paired.onlyInFirst.empty())
      message += "\n" + InputDisplayName(split1) + ": " + UnmatchedMessage(paired.onlyInFirst, split2, true);
    if (!paired.onlyInSecond.empty())
      message += "\n" + InputDisplayName(split2) + ": " + UnmatchedMessage(paired.onlyInSecond, split1, true);
    throw NothingPairedError(message);
  }
  const CompoundMatch match{std::string(CompoundIdentityName(identity)), paired.onlyInFirst.size(),
                            paired.onlyInSecond.size()};
  return {MakeTwoSplitResults(split1, split2, paired.tally, match), std::move(paired.onlyInFirst),
          std::move(paired.onlyInSecond)};
}

SplitLeakage FindSplitLeakage(const std::string& split, const SplitOpener& splits, CompoundIdentity identity) {
  const CompoundKeying keying(splits, identity);
  const auto records = keying.Splits().OpenRecords(split);
  return FindLeakage(*records, split, keying.KeyMaker());
}

Comparison CompareMarkers(std::span<const unsigned char> split1, std::span<const unsigned char> split2,
                          const std::string& name1, const std::string& name2) {
  SpanMarkers first(split1);
  SpanMarkers second(split2);
  return FromTally(TallyPositions(first, second), name1, name2);
}

PairwiseResults ComparePairs(const std::vector<std::string>& names, const std::vector<StoredMarkers>& splits) {
  for (const StoredMarkers& split : splits)
    if (split.Size() != splits.front().Size())
      throw SizesDifferError(
          SizeMessage(static_cast<std::int64_t>(splits.front().Size()), static_cast<std::int64_t>(split.Size())));
  return MakePairwiseResults(names, TallyEveryPair(splits));
}

}  // namespace identity::python
