#include "core/render/svg_heat_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/render/svg_elements.h"

namespace identity {

namespace {

constexpr double kCellSize = 15;
constexpr double kCellHeight = 54;
constexpr double kMinCellWidth = 84;
constexpr double kTotalsGap = 8;
constexpr double kScaleWidth = 200;
constexpr double kScaleHeight = 12;

// Light blue to dark blue.
std::string Shade(double shade) {
  const double s = std::clamp(shade, 0.0, 1.0);
  const auto channel = [s](int light, int dark) { return static_cast<int>(std::lround(light + (dark - light) * s)); };
  std::array<char, 8> colour{};
  std::snprintf(colour.data(), colour.size(), "#%02x%02x%02x", channel(247, 8), channel(251, 48), channel(255, 107));
  return colour.data();
}

std::string Rect(double x, double y, double width, double height, const std::string& fill) {
  return "<rect x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" width=\"" + SvgNumber(width) + "\" height=\"" +
         SvgNumber(height) + "\" fill=\"" + fill + "\" stroke=\"#ffffff\" stroke-width=\"2\"/>\n";
}

double Widest(const std::vector<std::string>& texts, double size) {
  double widest = 0;
  for (const std::string& text : texts) widest = std::max(widest, SvgTextWidth(text, size));
  return widest;
}

// One cell's lines of text, centred in it, the first in bold.
std::string CellText(double x, double y, double width, const std::vector<std::string>& lines,
                     const std::string& colour) {
  std::string svg;
  const double lineHeight = kCellSize + 4;
  double baseline = y + kCellHeight / 2 - (static_cast<double>(lines.size()) - 1) * lineHeight / 2 + kCellSize / 3;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string weight = i == 0 ? " font-weight=\"bold\"" : "";
    svg += SvgText(x + width / 2, baseline, i == 0 ? kCellSize : kSvgSmallSize, "middle", lines[i],
                   weight + " fill=\"" + colour + "\"");
    baseline += lineHeight;
  }
  return svg;
}

}  // namespace

std::string HeatMapSvg(const HeatMap& map) {
  const std::size_t rows = map.rowLabels.size();
  const std::size_t columns = map.columnLabels.size();
  const bool totals = !map.rowTotals.empty();

  double cellWidth = kMinCellWidth;
  for (const auto& row : map.cells)
    for (const auto& lines : row) cellWidth = std::max(cellWidth, Widest(lines, kCellSize) + 16);
  if (totals) cellWidth = std::max(cellWidth, SvgTextWidth(map.totalsLabel, kSvgLabelSize) + 16);

  // Column labels stand upright when they fit their cells, otherwise slanted upwards.
  std::vector<std::string> allColumnLabels = map.columnLabels;
  if (totals) allColumnLabels.push_back(map.totalsLabel);
  const double widestColumnLabel = Widest(allColumnLabels, kSvgLabelSize);
  const bool slanted = widestColumnLabel > cellWidth - 8;
  const double columnLabelHeight = slanted ? widestColumnLabel * std::sqrt(0.5) + kSvgLabelSize : kSvgLabelSize + 8;

  std::vector<std::string> allRowLabels = map.rowLabels;
  if (totals) allRowLabels.push_back(map.totalsLabel);
  const double gridLeft = kSvgPad + kSvgLabelSize + 16 + Widest(allRowLabels, kSvgLabelSize) + 12;
  const double titleY = kSvgPad + kSvgTitleSize;
  const double subtitleY = titleY + (map.subtitle.empty() ? 0 : kSvgLabelSize + 10);
  const double columnAxisY = subtitleY + kSvgLabelSize + 18;
  const double gridTop = columnAxisY + 10 + columnLabelHeight;
  const double gridWidth = static_cast<double>(columns) * cellWidth;
  const double gridHeight = static_cast<double>(rows) * kCellHeight;
  const double totalsWidth = totals ? kTotalsGap + cellWidth : 0;
  const double totalsHeight = totals ? kTotalsGap + kCellHeight : 0;
  const double scaleTop = gridTop + gridHeight + totalsHeight + 24;
  const double notesTop = scaleTop + kScaleHeight + kSvgLabelSize + 24;
  const double width =
      std::max({gridLeft + gridWidth + totalsWidth + kSvgPad, SvgTextWidth(map.title, kSvgTitleSize) + 2 * kSvgPad,
                SvgTextWidth(map.subtitle, kSvgLabelSize) + 2 * kSvgPad, Widest(map.notes, kSvgLabelSize) + 2 * kSvgPad,
                gridLeft + kScaleWidth + 120});
  const double height = notesTop + static_cast<double>(map.notes.size()) * (kSvgLabelSize + 8) + kSvgPad;

  std::string svg = SvgDocumentStart(width, height, map.title);
  svg += SvgText(kSvgPad, titleY, kSvgTitleSize, "start", map.title, " font-weight=\"bold\"");
  if (!map.subtitle.empty())
    svg += SvgText(kSvgPad, subtitleY, kSvgLabelSize, "start", map.subtitle, " fill=\"#555555\"");

  // Axes: what the columns are above them, what the rows are up the left side.
  svg +=
      SvgText(gridLeft + gridWidth / 2, columnAxisY, kSvgLabelSize, "middle", map.columnAxis, " font-weight=\"bold\"");
  const double rowAxisX = kSvgPad + kSvgLabelSize;
  const double rowAxisY = gridTop + gridHeight / 2;
  svg += SvgText(
      rowAxisX, rowAxisY, kSvgLabelSize, "middle", map.rowAxis,
      " font-weight=\"bold\" transform=\"rotate(-90 " + SvgNumber(rowAxisX) + " " + SvgNumber(rowAxisY) + ")\"");

  for (std::size_t column = 0; column < allColumnLabels.size(); ++column) {
    const double left = gridLeft + static_cast<double>(column) * cellWidth + (column == columns ? kTotalsGap : 0);
    const double x = left + cellWidth / 2;
    const double y = gridTop - 8;
    if (slanted) {
      svg += SvgText(x, y, kSvgLabelSize, "start", allColumnLabels[column],
                     " transform=\"rotate(-45 " + SvgNumber(x) + " " + SvgNumber(y) + ")\"");
    } else {
      svg += SvgText(x, y, kSvgLabelSize, "middle", allColumnLabels[column]);
    }
  }
  for (std::size_t row = 0; row < allRowLabels.size(); ++row) {
    const double top = gridTop + static_cast<double>(row) * kCellHeight + (row == rows ? kTotalsGap : 0);
    svg += SvgText(gridLeft - 12, top + kCellHeight / 2 + kSvgLabelSize / 3, kSvgLabelSize, "end", allRowLabels[row]);
  }

  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t column = 0; column < columns; ++column) {
      const double x = gridLeft + static_cast<double>(column) * cellWidth;
      const double y = gridTop + static_cast<double>(row) * kCellHeight;
      const std::optional<double> shade = map.shades[row][column];
      svg += Rect(x, y, cellWidth, kCellHeight, shade ? Shade(*shade) : "#c8c8c8");
      svg += CellText(x, y, cellWidth, map.cells[row][column], shade && *shade > 0.5 ? "#ffffff" : "#1a1a1a");
    }
  }

  if (totals) {
    const double totalsX = gridLeft + gridWidth + kTotalsGap;
    const double totalsY = gridTop + gridHeight + kTotalsGap;
    for (std::size_t row = 0; row < rows; ++row) {
      const double y = gridTop + static_cast<double>(row) * kCellHeight;
      svg += Rect(totalsX, y, cellWidth, kCellHeight, "#eeeeee");
      svg += CellText(totalsX, y, cellWidth, {map.rowTotals[row]}, "#1a1a1a");
    }
    for (std::size_t column = 0; column < columns; ++column) {
      const double x = gridLeft + static_cast<double>(column) * cellWidth;
      svg += Rect(x, totalsY, cellWidth, kCellHeight, "#eeeeee");
      svg += CellText(x, totalsY, cellWidth, {map.columnTotals[column]}, "#1a1a1a");
    }
    svg += Rect(totalsX, totalsY, cellWidth, kCellHeight, "#dddddd");
    svg += CellText(totalsX, totalsY, cellWidth, {map.cornerTotal}, "#1a1a1a");
  }

  // The scale: a bar from the lightest to the darkest shade.
  svg += "<defs><linearGradient id=\"scale\"><stop offset=\"0\" stop-color=\"" + Shade(0) +
         "\"/><stop offset=\"1\" stop-color=\"" + Shade(1) + "\"/></linearGradient></defs>\n";
  svg += "<rect x=\"" + SvgNumber(gridLeft) + "\" y=\"" + SvgNumber(scaleTop) + "\" width=\"" + SvgNumber(kScaleWidth) +
         "\" height=\"" + SvgNumber(kScaleHeight) +
         "\" fill=\"url(#scale)\" stroke=\"#999999\" stroke-width=\"0.5\"/>\n";
  const double scaleTextY = scaleTop + kScaleHeight + kSvgLabelSize + 2;
  svg += SvgText(gridLeft, scaleTextY, kSvgSmallSize, "start", map.scaleLow);
  svg += SvgText(gridLeft + kScaleWidth, scaleTextY, kSvgSmallSize, "end", map.scaleHigh);
  svg += SvgText(gridLeft + kScaleWidth + 12, scaleTop + kScaleHeight - 1, kSvgSmallSize, "start", map.scaleLabel,
                 " fill=\"#555555\"");

  double noteY = notesTop;
  for (const std::string& note : map.notes) {
    svg += SvgText(kSvgPad, noteY, kSvgLabelSize, "start", note);
    noteY += kSvgLabelSize + 8;
  }
  return svg + "</svg>\n";
}

}  // namespace identity
