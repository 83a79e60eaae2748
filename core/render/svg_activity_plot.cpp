#include "core/render/svg_activity_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>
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

// The classes a column's bars show one by one: at most one per colour, the most frequent over every
// split's sets (the first seen of equal counts), in the order first seen; the rest share one bar
// part, so that a column of thousands of classes is drawn as fast, and as readably, as one of ten.
constexpr std::size_t kClassesDrawn = kSvgColours.size();
constexpr const char* kOtherColour = "#d9d9d9";

struct DrawnClasses {
  std::vector<std::string> names;                        // each in its colour of kSvgColours
  std::unordered_map<std::string, std::size_t> colours;  // a drawn name's place in `names`
  std::size_t total = 0;                                 // the classes of every split, each once

  std::size_t Others() const { return total - names.size(); }
  std::string OthersText() const { return CountedText(Others(), "other class", "other classes"); }
};

DrawnClasses ColumnClasses(const std::vector<SplitActivities>& splits, std::size_t c) {
  std::vector<std::string> seen;
  std::vector<std::uint64_t> counts;
  std::unordered_map<std::string, std::size_t> placeOf;
  for (const SplitActivities& split : splits) {
    const ColumnActivities& column = split.columns[c].activities;
    for (std::size_t k = 0; k < column.classes.size(); ++k) {
      const auto [place, added] = placeOf.try_emplace(column.classes[k], seen.size());
      if (added) {
        seen.push_back(column.classes[k]);
        counts.push_back(0);
      }
      for (const SetActivities& set : column.sets) counts[place->second] += set.classCounts[k];
    }
  }
  std::vector<std::size_t> order(seen.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const std::size_t drawn = std::min(kClassesDrawn, order.size());
  std::ranges::partial_sort(
      order, order.begin() + static_cast<std::ptrdiff_t>(drawn),
      [&](std::size_t a, std::size_t b) { return counts[a] > counts[b] || (counts[a] == counts[b] && a < b); });
  order.resize(drawn);
  std::ranges::sort(order);
  DrawnClasses classes;
  classes.total = seen.size();
  for (const std::size_t i : order) {
    classes.colours.emplace(seen[i], classes.names.size());
    classes.names.push_back(std::move(seen[i]));
  }
  return classes;
}

// A set's class shares stacked from the bottom, centred on x: each drawn class in its colour, then
// the others together.
std::string Bar(const Frame& frame, double x, const ColumnActivities& column, const SetActivities& set,
                const DrawnClasses& classes) {
  std::string svg;
  std::string title = LabelOf(set.category) + ":";
  double below = 0;
  const auto part = [&](double share, const char* colour) {
    svg += Rect(x - kMarkWidth / 2, frame.Y(below + share), kMarkWidth, frame.Y(below) - frame.Y(below + share),
                "class=\"share\" fill=\"" + std::string(colour) + "\" stroke=\"#ffffff\"");
    below += share;
  };
  std::uint64_t otherCount = 0;
  double otherShare = 0;
  bool first = true;
  for (std::size_t c = 0; c < column.classes.size(); ++c) {
    const auto colour = classes.colours.find(column.classes[c]);
    if (colour == classes.colours.end()) {
      otherCount += set.classCounts[c];
      otherShare += set.classShares[c];
      continue;
    }
    const double share = set.classShares[c];
    title +=
        (first ? " " : ", ") + column.classes[c] + " " + std::to_string(set.classCounts[c]) + " (" + Share(share) + ")";
    first = false;
    if (set.classCounts[c] != 0) part(share, kSvgColours[colour->second]);
  }
  if (classes.Others() != 0) {
    title +=
        (first ? " " : ", ") + classes.OthersText() + " " + std::to_string(otherCount) + " (" + Share(otherShare) + ")";
    if (otherCount != 0) part(otherShare, kOtherColour);
  }
  return Group("bar", title, svg);
}

std::string Panel(const Frame& frame, const SplitActivities& split, const NamedColumnActivities& named,
                  const DrawnClasses& classes) {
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

// The classes' colours in a line from (x, y); its width.
std::pair<std::string, double> Legend(double x, double y, const DrawnClasses& classes) {
  std::string svg;
  double at = x;
  const auto entry = [&](const char* colour, const std::string& name) {
    svg += Rect(at, y - kSvgSmallSize + 2, kSvgSmallSize, kSvgSmallSize, "fill=\"" + std::string(colour) + "\"");
    svg += SvgText(at + kSvgSmallSize + 4, y, kSvgSmallSize, "start", name);
    at += kSvgSmallSize + 4 + SvgTextWidth(name, kSvgSmallSize) + 16;
  };
  for (std::size_t c = 0; c < classes.names.size(); ++c) entry(kSvgColours[c], classes.names[c]);
  if (classes.Others() != 0) entry(kOtherColour, classes.OthersText());
  return {svg, at - x};
}

// A column's heading; one of more classes than are drawn says how many are.
std::string ColumnHeading(const std::string& column, const DrawnClasses& classes) {
  std::string heading = "activity column \"" + column + "\"";
  if (classes.Others() == 0) return heading;
  return heading + ": " + std::to_string(classes.total) + " classes, the " + std::to_string(classes.names.size()) +
         " most frequent drawn, the other " + std::to_string(classes.Others()) + " together in grey";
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
    // Each split reads a column by its own values: numbers in one may be classes in another.
    const ValueAxis numbers = NumberAxis(splits, c);
    const DrawnClasses classes = ColumnClasses(splits, c);
    const std::string heading = ColumnHeading(splits.front().columns[c].column, classes);
    top += kSvgLabelSize + 12;
    body += SvgText(kSvgPad, top, kSvgLabelSize, "start", heading, " font-weight=\"bold\"");
    width = std::max(width, SvgTextWidth(heading, kSvgLabelSize));
    top += kSvgLabelSize + 20;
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
    if (classes.total != 0) {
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
