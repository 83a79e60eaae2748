#pragma once

#include <string>

namespace identity {

// What the SVG pictures are drawn with, so that they share one look.

// The margin around a picture, and the sizes of its title, its labels and its small print.
inline constexpr double kSvgPad = 24;
inline constexpr double kSvgTitleSize = 18;
inline constexpr double kSvgLabelSize = 13;
inline constexpr double kSvgSmallSize = 11;

// A coordinate or size with one decimal.
std::string SvgNumber(double value);
// A rough width of a text in a sans-serif font: enough to lay a picture out.
double SvgTextWidth(const std::string& text, double size);
// A text element at (x, y), anchored "start", "middle" or "end"; `extra` holds more attributes,
// each after a space. The text is bytes, made safe for XML.
std::string SvgText(double x, double y, double size, const std::string& anchor, const std::string& text,
                    const std::string& extra = "");
// The start of a standalone SVG document of `width` by `height` with `title`, on white; the
// document ends with "</svg>\n".
std::string SvgDocumentStart(double width, double height, const std::string& title);

}  // namespace identity
