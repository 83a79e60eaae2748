#include "core/render/svg_elements.h"

#include <array>
#include <cstdio>

#include "core/render/xml_text.h"

namespace identity {

std::string SvgNumber(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.1f", value);
  return text.data();
}

double SvgTextWidth(const std::string& text, double size) { return 0.6 * size * static_cast<double>(text.size()); }

std::string SvgText(double x, double y, double size, const std::string& anchor, const std::string& text,
                    const std::string& extra) {
  return "<text x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" font-size=\"" + SvgNumber(size) +
         "\" text-anchor=\"" + anchor + "\"" + extra + ">" + XmlText(text) + "</text>\n";
}

std::string SvgLine(double x1, double y1, double x2, double y2, const std::string& style) {
  return "<line x1=\"" + SvgNumber(x1) + "\" y1=\"" + SvgNumber(y1) + "\" x2=\"" + SvgNumber(x2) + "\" y2=\"" +
         SvgNumber(y2) + "\" " + style + "/>\n";
}

std::string SvgDocumentStart(double width, double height, const std::string& title) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         SvgNumber(width) + "\" height=\"" + SvgNumber(height) + "\" viewBox=\"0 0 " + SvgNumber(width) + " " +
         SvgNumber(height) + "\" font-family=\"DejaVu Sans, Helvetica, Arial, sans-serif\" fill=\"#1a1a1a\">\n<title>" +
         XmlText(title) + "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
}

}  // namespace identity
