#pragma once

#include <array>
#include <string>

namespace identity {

// What the SVG pictures are drawn with, so that they share one look.

// The margin around a picture, and the sizes of its title, its labels and its small print.
inline constexpr double kSvgPad = 24;
inline constexpr double kSvgTitleSize = 18;
inline constexpr double kSvgLabelSize = 13;
inline constexpr double kSvgSmallSize = 11;

// The colours of curves, sets and classes, in turn.
inline constexpr std::array<const char*, 10> kSvgColours{"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                                                         "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};

// A coordinate or size with one decimal.
std::string SvgNumber(double value);
// A rough width of a text in a sans-serif font: enough to lay a picture out.
double SvgTextWidth(const std::string& text, double size);
// A text element at (x, y), anchored "start", "middle" or "end"; `extra` holds more attributes,
// each after a space. The text is bytes, made safe for XML.
std::string SvgText(double x, double y, double size, const std::string& anchor, const std::string& text,
                    const std::string& extra = "");
// A line from (x1, y1) to (x2, y2); `style` holds its attributes.
std::string SvgLine(double x1, double y1, double x2, double y2, const std::string& style);
// The start of a standalone SVG document of `width` by `height` with `title`, on white; the
// document ends with "</svg>\n".
std::string SvgDocumentStart(double width, double height, const std::string& title);

}  // namespace identity
