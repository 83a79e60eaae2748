#include "comparison.h"

#include <stdexcept>

#include "agreement_measures.h"
#include "compound_keys.h"
#include "figures_json.h"
#include "identity_report.h"
#include "identity_run.h"
#include "output_text_file.h"
#include "pairwise_tallies.h"
#include "plots.h"
#include "span_markers.h"
#include "split_file_pairing.h"

namespace identity::python {

namespace {

// The report's bytes, kept in memory instead of a file.
class StringSink : public ByteSink {
 public:
  explicit StringSink(std::string& target) : target_(target) {}
  void Write(const char* bytes, std::size_t count) override { target_.append(bytes, count); }
  void Commit() override {}

 private:
  std::string& target_;
};

Comparison FromTally(const PositionTally& compared, const std::string& name1, const std::string& name2) {
  if (compared.firstRecords != compared.secondRecords)
    throw SizesDifferError(SizeMessage(static_cast<std::int64_t>(compared.firstRecords),
                                       static_cast<std::int64_t>(compared.secondRecords)));
  return {{name1, name2, ComputeReportFigures(compared.tally), MakeContingencyTable(compared.tally)}};
}

}  // namespace

std::string Comparison::Report() const {
  std::string text;
  StringSink sink(text);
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
  CompoundPairing paired = PairCompoundFiles(split1, split2, keying.Splits(), keying.KeyMaker());
  if (!paired.repeated.empty()) {
    std::string message = "a compound that stands twice in one split cannot be paired:";
    for (const RepeatedCompound& again : paired.repeated)
      message += "\n  " + (again.split == 1 ? split1 : split2) + ": record " + std::to_string(again.record) +
                 " repeats record " + std::to_string(again.firstRecord) + ": " + again.compound;
    throw CompoundsRepeatedError(message);
  }
  const CompoundMatch match{std::string(CompoundIdentityName(identity)), paired.onlyInFirst.size(),
                            paired.onlyInSecond.size()};
  return {{split1, split2, ComputeReportFigures(paired.tally), MakeContingencyTable(paired.tally), match},
          std::move(paired.onlyInFirst),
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
