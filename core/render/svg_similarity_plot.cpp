#include "core/render/svg_similarity_plot.h"

#include <algorithm>

#include "core/files/named_files.h"
#include "core/render/counted_text.h"
#include "core/render/similarity_formats.h"
#include "core/render/svg_elements.h"
#include "core/sets/set_category.h"

namespace identity {

namespace {

constexpr double kPlotLeft = 96;
constexpr double kPlotWidth = 560;
constexpr double kPlotHeight = 360;
constexpr double kLegendLine = 28;  // the stroke shown beside a legend entry
constexpr int kTicks = 5;           // intervals on either axis

// One held-out set of one split: its similarities, ascending, and what the legend calls it.
struct Curve {
  std::string label;
  std::vector<double> similarities;
};

std::vector<Curve> Curves(const SimilarityResults& results) {
  std::vector<Curve> curves;
  for (std::size_t s = 0; s < results.splits.size(); ++s) {
    const SplitNeighbours& split = results.found.splits[s];
    for (const HeldOutSetSummary& set : results.splits[s].sets) {
      Curve curve;
      for (const HeldOutNeighbour& one : split.heldOut)
        if (one.set == set.set) curve.similarities.push_back(one.neighbour.Similarity());
      std::ranges::sort(curve.similarities);
      curve.label = InputDisplayName(split.split) + ", " + LabelOf(set.set) + " (" +
                    CountedText(set.compounds, "compound", "compounds") + ")";
      curves.push_back(std::move(curve));
    }
  }
  return curves;
}

struct Frame {
  double top;
  double X(double similarity) const { return kPlotLeft + similarity * kPlotWidth; }
  double Y(double share) const { return top + (1 - share) * kPlotHeight; }
};

// The step line of the share at or below each similarity, from (0, share at 0) on; steps that
// fall on one written x are drawn as one.
std::string StepPath(const Frame& frame, const std::vector<double>& similarities, const char* colour) {
  std::vector<std::pair<std::string, double>> steps;  // x as written, and the share from there on
  const double count = static_cast<double>(similarities.size());
  for (std::size_t i = 0; i < similarities.size(); ++i) {
    if (i + 1 < similarities.size() && similarities[i + 1] == similarities[i]) continue;
    const std::string x = SvgNumber(frame.X(similarities[i]));
    const double share = static_cast<double>(i + 1) / count;
    if (!steps.empty() && steps.back().first == x) {
      steps.back().second = share;
    } else {
      steps.emplace_back(x, share);
    }
  }
  // Appended piece by piece: GCC 12 at -O3 takes "M" + std::string for overlapping copies.
  std::string path = "M";
  path += SvgNumber(frame.X(0));
  path += ' ';
  path += SvgNumber(frame.Y(0));
  for (const auto& [x, share] : steps) path += " H" + x + " V" + SvgNumber(frame.Y(share));
  path += " H" + SvgNumber(frame.X(1));
  return "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\"/>\n";
}

// The grid, the axes' ticks and names, and the frame.
std::string Axes(const Frame& frame) {
  std::string svg;
  const double bottom = frame.Y(0);
  for (int tick = 0; tick <= kTicks; ++tick) {
    const double at = static_cast<double>(tick) / kTicks;
    svg += SvgLine(frame.X(at), frame.top, frame.X(at), bottom, "stroke=\"#e5e5e5\"");
    svg += SvgLine(frame.X(0), frame.Y(at), frame.X(1), frame.Y(at), "stroke=\"#e5e5e5\"");
    svg += SvgText(frame.X(at), bottom + kSvgSmallSize + 6, kSvgSmallSize, "middle", SvgNumber(at));
    svg += SvgText(frame.X(0) - 8, frame.Y(at) + kSvgSmallSize / 3, kSvgSmallSize, "end",
                   std::to_string(tick * 100 / kTicks) + " %");
  }
  svg += "<rect x=\"" + SvgNumber(frame.X(0)) + "\" y=\"" + SvgNumber(frame.top) + "\" width=\"" +
         SvgNumber(kPlotWidth) + "\" height=\"" + SvgNumber(kPlotHeight) +
         "\" fill=\"none\" stroke=\"#999999\" stroke-width=\"1\"/>\n";
  svg += SvgText(frame.X(0.5), bottom + kSvgSmallSize + kSvgLabelSize + 16, kSvgLabelSize, "middle",
                 "Tanimoto similarity to the nearest training compound", " font-weight=\"bold\"");
  const double axisX = kSvgPad + kSvgLabelSize;
  const double axisY = frame.Y(0.5);
  svg += SvgText(axisX, axisY, kSvgLabelSize, "middle", "held-out compounds at or below",
                 " font-weight=\"bold\" transform=\"rotate(-90 " + SvgNumber(axisX) + " " + SvgNumber(axisY) + ")\"");
  return svg;
}

}  // namespace

std::string SimilarityPlotSvg(const SimilarityResults& results) {
  const std::string title = "Nearest training compounds by " + results.Fingerprint();
  const std::string subtitle =
      "each held-out set's share of compounds at or below a similarity; dashed: the thresholds";
  const std::vector<Curve> curves = Curves(results);

  const double titleY = kSvgPad + kSvgTitleSize;
  const double subtitleY = titleY + kSvgLabelSize + 10;
  const Frame frame{subtitleY + kSvgSmallSize + 20};
  const double legendTop = frame.Y(0) + kSvgSmallSize + kSvgLabelSize + 48;
  const double legendStep = kSvgLabelSize + 8;
  double width = std::max({kPlotLeft + kPlotWidth + 2 * kSvgPad, SvgTextWidth(title, kSvgTitleSize) + 2 * kSvgPad,
                           SvgTextWidth(subtitle, kSvgLabelSize) + 2 * kSvgPad});
  for (const Curve& curve : curves)
    width = std::max(width, kPlotLeft + kLegendLine + 8 + SvgTextWidth(curve.label, kSvgLabelSize) + kSvgPad);
  const double height = legendTop + static_cast<double>(curves.size()) * legendStep + kSvgPad;

  std::string svg = SvgDocumentStart(width, height, title);
  svg += SvgText(kSvgPad, titleY, kSvgTitleSize, "start", title, " font-weight=\"bold\"");
  svg += SvgText(kSvgPad, subtitleY, kSvgLabelSize, "start", subtitle, " fill=\"#555555\"");
  svg += Axes(frame);
  for (const double threshold : results.thresholds) {
    svg += SvgLine(frame.X(threshold), frame.top, frame.X(threshold), frame.Y(0),
                   "stroke=\"#555555\" stroke-width=\"1\" stroke-dasharray=\"5 4\"");
    svg += SvgText(frame.X(threshold), frame.top - 6, kSvgSmallSize, "middle", ThresholdText(threshold),
                   " fill=\"#555555\"");
  }
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const Curve& curve = curves[i];
    const char* colour = kSvgColours[i % kSvgColours.size()];
    const double y = legendTop + static_cast<double>(i) * legendStep;
    if (!curve.similarities.empty()) {
      svg += StepPath(frame, curve.similarities, colour);
      svg += SvgLine(kPlotLeft, y - kSvgLabelSize / 3, kPlotLeft + kLegendLine, y - kSvgLabelSize / 3,
                     "stroke=\"" + std::string(colour) + "\" stroke-width=\"2\"");
    }
    svg += SvgText(kPlotLeft + kLegendLine + 8, y, kSvgLabelSize, "start", curve.label,
                   curve.similarities.empty() ? " fill=\"#888888\"" : "");
  }
  return svg + "</svg>\n";
}

}  // namespace identity
