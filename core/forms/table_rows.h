#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/byte_stream.h"
#include "core/read/scan/kernel_set.h"
#include "core/read/scan/marked_positions.h"

namespace identity {

// Reads a table (RFC 4180) a row at a time, holding one row. Fields are split at the delimiter; a
// field that starts with a double quote runs to the next lone double quote and may hold the
// delimiter, line breaks and doubled quotes (one quote each); bytes after its closing quote are
// kept as they come. A row ends at LF or CR LF; a CR before anything else is an ordinary byte, and
// one at the very end is dropped. A UTF-8 byte-order mark at the start is skipped and empty lines
// are passed over. A quote still open at the end raises FileFormatError naming `fileName`, and so
// do UTF-16 text and a text with lone CRs but no LF (CR-only line ends), which would be misread.
class TableRows {
 public:
  static constexpr std::size_t kReadSize = 128 * 1024;

  // `readSize` (at least 4) bounds each read; tests make it small to put the end of the buffer everywhere.
  TableRows(ByteSource& source, char delimiter, std::string fileName, std::size_t readSize = kReadSize,
            const scan::KernelSet& kernels = scan::ChosenKernelSet());

  // The fields of the next row, valid until the next call; false at the end of the text.
  bool Next(std::vector<std::string_view>& fields);
  // The line on which the row last handed out starts, counting from 1.
  std::uint64_t RowLine() const { return rowLine_; }

  // The next row seen, not yet taken: how many fields it has, its field `column` (empty when it has
  // too few), and where the row after it starts.
  struct SeenRow {
    std::size_t fields = 0;
    std::string_view field;
    std::size_t next = 0;
  };
  // For a reader that wants one field of the common row, without handing all of them out: the row
  // that Next() would take from the buffer without a copy, seen. Nothing for any other row, and for
  // an empty line: Next() reads those.
  std::optional<SeenRow> SeePlainRow(std::size_t column);
  // Takes the row just seen, as Next() would have.
  void TakeSeen(const SeenRow& row) {
    rowLine_ = line_++;
    position_ = row.next;
  }

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterQuoted };

  bool Fill();
  void EndField();
  // Takes the bytes of the buffer into the row until a row ends (true) or the buffer is used up.
  bool TakeRow();
  bool TakeByte(unsigned char byte);
  bool TakeUnquoted();
  // Where the run of bytes that are no stop byte (delimiter, LF, CR, quote), from `from` on, ends
  // in the buffer.
  std::size_t RunEnd(std::size_t from);
  // The first position from `from` on whose bit `mask` sets, or the end of the buffer.
  std::size_t NextMarked(std::uint64_t scan::TableMasks::*mask, std::size_t from) {
    if (from == fill_) return from;
    if (!marked_) MarkBuffer();
    return scan::NextMarked(masks_.get(), mask, from, fill_);
  }
  // The common row, whole in the buffer without a quote or a CR other than that of a CR LF: its
  // fields as views into the buffer, with no copy, found from the stop bytes' block masks. False,
  // taking nothing, for any other row.
  bool TakePlainRow(std::vector<std::string_view>& fields);
  // Walks that row, calling `onField` with each field in turn; where its line end (LF, or CR LF)
  // starts, or nothing, having called nothing, for any other row.
  template <typename OnField>
  std::optional<std::size_t> WalkPlainRow(OnField&& onField);
  std::size_t PastLineEnd(std::size_t end) const { return end + (bytes_[end] == '\r' ? 2 : 1); }
  void MarkBuffer();

  ByteSource& source_;
  unsigned char delimiter_;
  std::string fileName_;
  std::size_t readSize_;
  const scan::KernelSet& kernels_;
  std::unique_ptr<char[]> bytes_;  // whole blocks
  std::unique_ptr<scan::TableMasks[]> masks_;
  bool marked_ = false;            // masks_ describe the bytes in the buffer
  std::array<bool, 256> stops_{};  // the bytes that end a run of an unquoted field
  std::size_t fill_ = 0;
  std::size_t position_ = 0;
  bool started_ = false;
  bool ended_ = false;

  State state_ = State::FieldStart;
  bool crPending_ = false;  // a CR outside quotes that ends the row if LF follows
  bool rowQuoted_ = false;  // a quoted field makes a line that looks empty a row
  bool loneCr_ = false;     // a CR outside quotes was followed by something other than LF
  std::string text_;        // the row's fields, one after the other
  std::vector<std::size_t> ends_;
  std::uint64_t line_ = 1;  // the line being read
  std::uint64_t rowLine_ = 0;
  std::uint64_t quoteLine_ = 0;  // where the open quoted field started
};

}  // namespace identity
