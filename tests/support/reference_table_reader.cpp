#include "tests/support/reference_table_reader.h"

namespace identity::test {

ReferenceTable ReferenceTableRows(const std::string& text, char delimiter) {
  ReferenceTable table;
  const std::size_t n = text.size();
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
      (n >= 2 && (text[0] == '\0' || text[1] == '\0'))) {
    table.utf16 = true;
    return table;
  }
  bool loneCr = false;
  std::size_t i = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  std::uint64_t line = 1;
  while (i < n) {
    const std::uint64_t rowLine = line;
    std::vector<std::string> row;
    bool quoted = false;
    while (true) {
      std::string field;
      if (text[i] == '"') {  // i < n here: a field starts only where a byte follows, or at the end
        quoted = true;
        const std::uint64_t quoteLine = line;
        ++i;
        while (true) {
          if (i == n) {
            table.unclosedQuoteAt = quoteLine;
            return table;
          }
          const char c = text[i++];
          if (c == '"') {
            if (i < n && text[i] == '"') {
              field += '"';
              ++i;
              continue;
            }
            break;
          }
          if (c == '\n') ++line;
          field += c;
        }
      }
      // Unquoted bytes, or those after a closing quote, up to the delimiter or a line end.
      while (i < n) {
        const char c = text[i];
        if (c == delimiter || c == '\n' || (c == '\r' && (i + 1 == n || text[i + 1] == '\n'))) break;
        loneCr = loneCr || c == '\r';
        field += c;
        ++i;
      }
      row.push_back(field);
      if (i < n && text[i] == delimiter) {
        ++i;
        if (i == n) {
          row.emplace_back();
          break;
        }
        continue;
      }
      if (i < n && text[i] == '\r') ++i;
      if (i < n && text[i] == '\n') {
        ++i;
        ++line;
      }
      break;
    }
    const bool emptyLine = row.size() == 1 && row.front().empty() && !quoted;
    if (!emptyLine) {
      table.rows.push_back(row);
      table.lines.push_back(rowLine);
    }
  }
  if (loneCr && text.find('\n') == std::string::npos) table = {{}, {}, {}, false, true};
  return table;
}

}  // namespace identity::test
