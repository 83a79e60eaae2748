/*
 * Splits the text in one pass, with one flag for being inside quotes.
 */
#include "tests/support/csv_fields.h"

#include <stdexcept>

namespace identity::test {

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        // A doubled quote stands for one: "a""b" in quotes gives a"b.
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      // A moved-from string has no specified value, so it is emptied before reuse.
      field.clear();
    } else if (c == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
    } else {
      field += c;
    }
  }
  // "a,b" without its line feed throws; empty text gives no rows.
  if (quoted || !field.empty() || !row.empty()) throw std::invalid_argument("CSV text does not end with a line end");
  return rows;
}

}  // namespace identity::test
