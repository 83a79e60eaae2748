#pragma once

#include <optional>
#include <string>
#include <vector>

namespace identity {

// A grid of cells shaded by their values, with text in every cell, for a browser to show.
struct HeatMap {
  std::string title;
  std::string subtitle;
  std::string rowAxis;  // what the rows are, written up the left side
  std::string columnAxis;
  std::vector<std::string> rowLabels;
  std::vector<std::string> columnLabels;
  // [row][column], 0 (lightest) to 1 (darkest); none for a cell without a value, drawn grey.
  std::vector<std::vector<std::optional<double>>> shades;
  std::vector<std::vector<std::vector<std::string>>> cells;  // [row][column]: lines of text, the first in bold
  // Optional totals beside the last column and below the last row, under this heading.
  std::string totalsLabel;
  std::vector<std::string> rowTotals;
  std::vector<std::string> columnTotals;
  std::string cornerTotal;
  // What the lightest and the darkest shade stand for, shown in a scale below the grid.
  std::string scaleLabel;
  std::string scaleLow;
  std::string scaleHigh;
  std::vector<std::string> notes;  // lines below the scale
};

// The heat map as a standalone SVG document. Texts are bytes and are made safe for XML.
std::string HeatMapSvg(const HeatMap& map);

}  // namespace identity
