#include "core/render/svg_activity_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "core/files/named_files.h"
#include "core/render/counted_text.h"
#include "core/render/number_text.h"
#include "core/render/svg_elements.h"
#include "core/render/xml_text.h"
#include "core/sets/set_category.h"

namespace identity {

namespace {

constexpr double kAxisWidth = 64;  // left of a panel's plot, for the ticks' values
constexpr double kPlotHeight = 220;
constexpr double kPanelGap = 32;
constexpr double kMarkWidth = 28;  // of a box or a bar
constexpr double kPlacePad = 16;   // beside the widest text under a set's place
constexpr int kTicks = 5;          // intervals of the value axis, about
constexpr double kLineStep = kSvgSmallSize + 4;

std::string Share(double share) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.1f %%", 100 * share);
  return text.data();
}

// The value axis of one column: round ends and steps, from 1, 2 or 5 times a power of ten. Spans
// are taken in halves, so that the span of any two doubles is a double too.
struct ValueAxis {
  double low = 0;
  double high = 1;
  double step = 0.2;
  bool shares = false;  // a class column's, from 0 to 100 %

  double Fraction(double value) const { return (value / 2 - low / 2) / (high / 2 - low / 2); }
  int Intervals() const { return static_cast<int>(std::lround((high / 2 - low / 2) / step * 2)); }
  std::string Tick(double value) const {
    return shares ? std::to_string(std::lround(100 * value)) + " %" : SignificantText(value);
  }
};

constexpr ValueAxis kShareAxis{0, 1, 0.2, true};

ValueAxis AxisOver(double least, double greatest) {
  constexpr double kMost = std::numeric_limits<double>::max();
  if (least > greatest) return {};  // no value anywhere
  if (least == greatest) {
    const double pad = std::max(1.0, std::abs(least) / 10);
    least = std::max(least - pad, -kMost);
    greatest = std::min(greatest + pad, kMost);
  }
  const double rough = (greatest / 2 - least / 2) / kTicks * 2;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = 10 * power;
  for (const double times : {1.0, 2.0, 5.0}) {
    if (times * power >= rough) {
      step = times * power;
      break;
    }
  }
  return {std::max(std::floor(least / step) * step, -kMost), std::min(std::ceil(greatest / step) * step, kMost), step,
          false};
}

// The axis every split's panel of number column `c` shares.
ValueAxis NumberAxis(const std::vector<SplitActivities>& splits, std::size_t c) {
  double least = std::numeric_limits<double>::infinity();
  double greatest = -least;
  for (const SplitActivities& split : splits) {
    if (!split.columns[c].activities.numeric) continue;
    for (const SetActivities& set : split.columns[c].activities.sets) {
      if (set.numbers.count == 0) continue;
      least = std::min(least, set.numbers.minimum);
      greatest = std::max(greatest, set.numbers.maximum);
    }
  }
  return AxisOver(least, greatest);
}

// The two lines under a set's place: its name, and how many values it has (and lacks).
std::pair<std::string, std::string> PlaceLabels(const ColumnActivities& column, const SetActivities& set) {
  const std::uint64_t values = column.numeric ? set.numbers.count : set.count;
  return {LabelOf(set.category),
          "n = " + std::to_string(values) + (set.missing == 0 ? "" : ", " + std::to_string(set.missing) + " missing")};
}

double PlaceWidth(const ColumnActivities& column, const SetActivities& set) {
  const auto [name, count] = PlaceLabels(column, set);
  return std::max({kMarkWidth, SvgTextWidth(name, kSvgSmallSize), SvgTextWidth(count, kSvgSmallSize)}) + kPlacePad;
}

double PanelWidth(const ColumnActivities& column) {
  double width = kAxisWidth;
  for (const SetActivities& set : column.sets) width += PlaceWidth(column, set);
  return width;
}

// Where a panel's plot lies.
struct Frame {
  double left;
  double top;
  double width;
  ValueAxis axis;
  double Y(double value) const { return top + (1 - axis.Fraction(value)) * kPlotHeight; }
  double Bottom() const { return top + kPlotHeight; }
};

std::string Rect(double x, double y, double width, double height, const std::string& attributes) {
  return "<rect x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" width=\"" + SvgNumber(width) + "\" height=\"" +
         SvgNumber(height) + "\" " + attributes + "/>\n";
}

std::string Group(const std::string& kind, const std::string& title, const std::string& content) {
  return "<g class=\"" + kind + "\">\n<title>" + XmlText(title) + "</title>\n" + content + "</g>\n";
}

// The grid, the ticks' values and the frame.
std::string Axes(const Frame& frame) {
  std::string svg;
  for (int tick = 0; tick <= frame.axis.Intervals(); ++tick) {
    const double value = std::min(frame.axis.low + tick * frame.axis.step, frame.axis.high);
    const double y = frame.Y(value);
    svg += SvgLine(frame.left, y, frame.left + frame.width, y, "stroke=\"#e5e5e5\"");
    svg += SvgText(frame.left - 8, y + kSvgSmallSize / 3, kSvgSmallSize, "end", frame.axis.Tick(value));
  }
  return svg + Rect(frame.left, frame.top, frame.width, kPlotHeight, "fill=\"none\" stroke=\"#999999\"");
}

// Whether a box can be drawn: quartiles between numbers near the largest double can overflow.
bool BoxFinite(const NumericSummary& n) {
  return std::isfinite(n.lowerQuartile) && std::isfinite(n.median) && std::isfinite(n.upperQuartile);
}

// A set's box and whiskers, centred on x.
std::string Box(const Frame& frame, double x, const SetActivities& set, const char* colour) {
  const NumericSummary& n = set.numbers;
  const double half = kMarkWidth / 2;
  const std::string stroke = "stroke=\"" + std::string(colour) + "\" stroke-width=\"1.5\"";
  std::string svg = SvgLine(x, frame.Y(n.minimum), x, frame.Y(n.lowerQuartile), "class=\"whisker\" " + stroke);
  svg += SvgLine(x, frame.Y(n.upperQuartile), x, frame.Y(n.maximum), "class=\"whisker\" " + stroke);
  for (const double end : {n.minimum, n.maximum})
    svg += SvgLine(x - half / 2, frame.Y(end), x + half / 2, frame.Y(end), stroke);
  svg += Rect(x - half, frame.Y(n.upperQuartile), kMarkWidth, frame.Y(n.lowerQuartile) - frame.Y(n.upperQuartile),
              "class=\"quartiles\" fill=\"" + std::string(colour) + "\" fill-opacity=\"0.25\" " + stroke);
  svg += SvgLine(x - half, frame.Y(n.median), x + half, frame.Y(n.median), "class=\"median\" " + stroke);
  // So can their mean.
  if (std::isfinite(n.mean)) {
    const double y = frame.Y(n.mean);
    svg += "<path class=\"mean\" d=\"M" + SvgNumber(x) + " " + SvgNumber(y - 4) + " l4 4 l-4 4 l-4 -4 z\" fill=\"" +
           colour + "\"/>\n";
  }
  const std::string title = LabelOf(set.category) + ": " + CountedText(n.count, "value", "values") + ", least " +
                            SignificantText(n.minimum) + ", lower quartile " + SignificantText(n.lowerQuartile) +
                            ", median " + SignificantText(n.median) + ", upper quartile " +
                            SignificantText(n.upperQuartile) + ", greatest " + SignificantText(n.maximum) + ", mean " +
                            SignificantText(n.mean);
  return Group("box", title, svg);
}

// A set's class shares stacked from the bottom, centred on x, each class in its colour of `classes`.
std::string Bar(const Frame& frame, double x, const ColumnActivities& column, const SetActivities& set,
                const std::vector<std::string>& classes) {
  std::string svg;
  std::string title = LabelOf(set.category) + ":";
  double below = 0;
  for (std::size_t c = 0; c < column.classes.size(); ++c) {
    const double share = set.classShares[c];
    title += (c == 0 ? " " : ", ") + column.classes[c] + " " + std::to_string(set.classCounts[c]) + " (" +
             Share(share) + ")";
    if (set.classCounts[c] == 0) continue;
    const auto colour = static_cast<std::size_t>(std::ranges::find(classes, column.classes[c]) - classes.begin());
    svg += Rect(
        x - kMarkWidth / 2, frame.Y(below + share), kMarkWidth, frame.Y(below) - frame.Y(below + share),
        "class=\"share\" fill=\"" + std::string(kSvgColours[colour % kSvgColours.size()]) + "\" stroke=\"#ffffff\"");
    below += share;
  }
  return Group("bar", title, svg);
}

std::string Panel(const Frame& frame, const SplitActivities& split, const NamedColumnActivities& named,
                  const std::vector<std::string>& classes) {
  const ColumnActivities& column = named.activities;
  std::string svg = SvgText(frame.left, frame.top - 10, kSvgLabelSize, "start", InputDisplayName(split.split),
                            " font-weight=\"bold\"");
  svg += Axes(frame);
  double x = frame.left;
  for (const SetActivities& set : column.sets) {
    const double width = PlaceWidth(column, set);
    const double centre = x + width / 2;
    const bool values = column.numeric ? set.numbers.count != 0 : set.count != 0;
    const auto gap = [&](const char* why) {
      return SvgText(centre, frame.top + kPlotHeight / 2, kSvgSmallSize, "middle", why, " fill=\"#888888\"");
    };
    if (!values) {
      svg += gap("no values");
    } else if (column.numeric && !BoxFinite(set.numbers)) {
      svg += gap("beyond doubles");
    } else if (column.numeric) {
      svg += Box(frame, centre, set, kSvgColours[IndexOf(set.category)]);
    } else {
      svg += Bar(frame, centre, column, set, classes);
    }
    const auto [name, count] = PlaceLabels(column, set);
    svg += SvgText(centre, frame.Bottom() + kLineStep, kSvgSmallSize, "middle", name);
    svg += SvgText(centre, frame.Bottom() + 2 * kLineStep, kSvgSmallSize, "middle", count, " fill=\"#555555\"");
    x += width;
  }
  return Group("panel", InputDisplayName(split.split) + ", activity column " + named.column, svg);
}

// Every split's classes of column `c`, each once, in the order first seen: one colour each in
// every panel.
std::vector<std::string> ColumnClasses(const std::vector<SplitActivities>& splits, std::size_t c) {
  std::vector<std::string> classes;
  for (const SplitActivities& split : splits)
    for (const std::string& name : split.columns[c].activities.classes)
      if (std::ranges::find(classes, name) == classes.end()) classes.push_back(name);
  return classes;
}

// The classes' colours in a line from (x, y); its width.
std::pair<std::string, double> Legend(double x, double y, const std::vector<std::string>& classes) {
  std::string svg;
  double at = x;
  for (std::size_t c = 0; c < classes.size(); ++c) {
    svg += Rect(at, y - kSvgSmallSize + 2, kSvgSmallSize, kSvgSmallSize,
                "fill=\"" + std::string(kSvgColours[c % kSvgColours.size()]) + "\"");
    svg += SvgText(at + kSvgSmallSize + 4, y, kSvgSmallSize, "start", classes[c]);
    at += kSvgSmallSize + 4 + SvgTextWidth(classes[c], kSvgSmallSize) + 16;
  }
  return {svg, at - x};
}

}  // namespace

std::string ActivityPlotSvg(const std::vector<SplitActivities>& splits) {
  std::string names;
  for (std::size_t s = 0; s < splits.size(); ++s)
    names += (s == 0 ? "" : s + 1 == splits.size() ? " and " : ", ") + InputDisplayName(splits[s].split);
  const std::string title = "Activities of " + names + " by set";
  const std::string subtitle =
      "numbers: a box from the lower to the upper quartile, the median across it, whiskers to the least and the "
      "greatest value, a diamond at the mean; classes: each set's shares";

  const double titleY = kSvgPad + kSvgTitleSize;
  const double subtitleY = titleY + kSvgLabelSize + 10;
  double top = subtitleY + 16;
  double width = std::max(SvgTextWidth(title, kSvgTitleSize), SvgTextWidth(subtitle, kSvgSmallSize));
  std::string body;
  const std::size_t columns = splits.empty() ? 0 : splits.front().columns.size();
  for (std::size_t c = 0; c < columns; ++c) {
    top += kSvgLabelSize + 12;
    body += SvgText(kSvgPad, top, kSvgLabelSize, "start",
                    "activity column \"" + splits.front().columns[c].column + "\"", " font-weight=\"bold\"");
    top += kSvgLabelSize + 20;
    // Each split reads a column by its own values: numbers in one may be classes in another.
    const ValueAxis numbers = NumberAxis(splits, c);
    const std::vector<std::string> classes = ColumnClasses(splits, c);
    double left = kSvgPad;
    for (const SplitActivities& split : splits) {
      const ColumnActivities& column = split.columns[c].activities;
      const double panelWidth = PanelWidth(column);
      const Frame frame{left + kAxisWidth, top, panelWidth - kAxisWidth, column.numeric ? numbers : kShareAxis};
      body += Panel(frame, split, split.columns[c], classes);
      left += panelWidth + kPanelGap;
    }
    width = std::max(width, left - kPanelGap - kSvgPad);
    top += kPlotHeight + 2 * kLineStep + 8;
    if (!classes.empty()) {
      top += kLineStep + 4;
      auto [legend, legendWidth] = Legend(kSvgPad + kAxisWidth, top, classes);
      body += legend;
      width = std::max(width, kAxisWidth + legendWidth);
    }
    top += 8;
  }

  std::string svg = SvgDocumentStart(width + 2 * kSvgPad, top + kSvgPad, title);
  svg += SvgText(kSvgPad, titleY, kSvgTitleSize, "start", title, " font-weight=\"bold\"");
  svg += SvgText(kSvgPad, subtitleY, kSvgSmallSize, "start", subtitle, " fill=\"#555555\"");
  return svg + body + "</svg>\n";
}

}  // namespace identity
