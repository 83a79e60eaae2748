/*
 * Cuts the bytes of a source into rows of fields, with quoted fields and with LF or CR LF line
 * ends. Next first tries TakePlainRow, which hands out views straight into the buffer when a whole
 * row without quotes lies there. Otherwise TakeRow gathers the row into text_ and ends_,
 * TakeUnquoted taking long runs and TakeByte the quotes and CRs, with state_ and crPending_
 * carrying a half-read row over a Fill. Either way the views last until the next call of Next,
 * which may overwrite the buffer or text_.
 */
#include "core/forms/table_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/files/file_format_error.h"
#include "core/read/record_bound.h"
#include "core/read/scan/marked_positions.h"

namespace identity {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// UTF-16 text, as Windows saves "Unicode text": a byte-order mark, or a NUL beside the first
// character of a text that is ASCII in UTF-16. No table starts with a NUL byte otherwise.
bool LooksLikeUtf16(std::string_view start) {
  // A comma-separated "A," begins 41 00 in little-endian UTF-16 and 00 41 in big-endian, so a NUL
  // in either of the first two places tells it.
  return start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF") ||
         (start.size() >= 2 && (start[0] == '\0' || start[1] == '\0'));
}

}  // namespace

// A read takes at least four bytes, so the byte-order mark fits in one. The buffer is rounded up
// to whole blocks because MarkBuffer pads and scans by the block. bytes_ and masks_ are sized from
// readSize_, so that member must be declared before them.
TableRows::TableRows(ByteSource& source, char delimiter, std::string fileName, std::size_t readSize,
                     const scan::KernelSet& kernels)
    : source_(source),
      delimiter_(static_cast<unsigned char>(delimiter)),
      fileName_(std::move(fileName)),
      readSize_(std::max<std::size_t>(readSize, kByteOrderMark.size() + 1)),
      kernels_(kernels),
      bytes_(std::make_unique_for_overwrite<char[]>(scan::WholeBlocks(readSize_) * scan::kBlockSize)),
      masks_(std::make_unique_for_overwrite<scan::TableMasks[]>(scan::WholeBlocks(readSize_))) {
  for (const unsigned char stop : {delimiter_, static_cast<unsigned char>('\n'), static_cast<unsigned char>('\r'),
                                   static_cast<unsigned char>('"')})
    stops_[stop] = true;
}

// Overwrites the buffer, so it may be called only once position_ has reached fill_. The marks
// describe the old bytes and are dropped with them.
bool TableRows::Fill() {
  if (ended_) return false;
  fill_ = source_.Read(bytes_.get(), readSize_);
  position_ = 0;
  marked_ = false;
  ended_ = fill_ == 0;  // the source is never asked again
  return !ended_;
}

// Keeps just the end, as a field starts where the one before it ended: "ab,c" gives text_ "abc"
// and ends 2 and 3.
void TableRows::EndField() { ends_.push_back(text_.size()); }

// Expects position_ to be one past `byte` already, and may move it further when it takes a whole
// run. Returns true when the row has ended.
bool TableRows::TakeByte(unsigned char byte) {
  // A CR is held back until the byte after it is known, which may come with the next Fill. Before
  // LF it is part of the line end; before another byte it is text.
  if (crPending_) {
    crPending_ = false;
    if (byte == '\n') {
      ++line_;
      EndField();
      return true;
    }
    text_.push_back('\r');
    loneCr_ = true;
    // The CR is now the field's first text, so a quote after it no longer opens a quoted field.
    if (state_ == State::FieldStart) state_ = State::Unquoted;
  }
  switch (state_) {
    case State::QuoteInQuoted:
      // Two quotes inside a quoted field stand for one: "a""b" reads as a"b. Any other byte shows
      // that the quote closed the field, and is then taken again as what follows it.
      if (byte == '"') {
        text_.push_back('"');
        state_ = State::Quoted;
        return false;
      }
      state_ = State::AfterQuoted;
      return TakeByte(byte);
    case State::Quoted: {
      if (byte == '"') {
        state_ = State::QuoteInQuoted;
        return false;
      }
      // The quoted run up to the next quote, in one piece.
      const char* begin = bytes_.get() + position_ - 1;
      const char* end = bytes_.get() + fill_;
      const char* quote = static_cast<const char*>(std::memchr(begin, '"', static_cast<std::size_t>(end - begin)));
      const char* runEnd = quote != nullptr ? quote : end;
      // Line ends inside quotes are text, but still count for the line numbers in messages.
      line_ += static_cast<std::uint64_t>(std::count(begin, runEnd, '\n'));
      text_.append(begin, runEnd);
      position_ = static_cast<std::size_t>(runEnd - bytes_.get());
      return false;
    }
    case State::FieldStart:
      if (byte == '"') {
        state_ = State::Quoted;
        rowQuoted_ = true;
        quoteLine_ = line_;
        return false;
      }
      state_ = State::Unquoted;
      [[fallthrough]];
    case State::Unquoted:
    case State::AfterQuoted:
      break;
  }
  if (byte == delimiter_) {
    EndField();
    state_ = State::FieldStart;
  } else if (byte == '\n') {
    ++line_;
    EndField();
    return true;
  } else if (byte == '\r') {
    crPending_ = true;
  } else {
    // The unquoted run up to the next delimiter or line end, in one piece.
    const char* begin = bytes_.get() + position_ - 1;
    const char* end = bytes_.get() + fill_;
    const char* runEnd = begin + 1;
    // Quotes don't stop this run: they have a meaning at the start of a field, not once it has
    // begun.
    while (runEnd != end) {
      const auto next = static_cast<unsigned char>(*runEnd);
      if (next == delimiter_ || next == '\n' || next == '\r') break;
      ++runEnd;
    }
    text_.append(begin, runEnd);
    position_ = static_cast<std::size_t>(runEnd - bytes_.get());
  }
  return false;
}

bool TableRows::TakeRow() {
  while (position_ < fill_) {
    // TakeUnquoted treats each delimiter and LF as structure, so it must not run inside quotes or
    // while a CR waits for its next byte.
    if (!crPending_ && state_ != State::Quoted && state_ != State::QuoteInQuoted && TakeUnquoted()) return true;
    if (position_ == fill_) return false;
    if (TakeByte(static_cast<unsigned char>(bytes_[position_++]))) return true;
  }
  return false;
}

std::size_t TableRows::RunEnd(std::size_t from) {
  // The nearer of the two kinds of mark. They are kept apart so that WalkPlainRow can find a row's
  // end without stepping over its delimiters.
  return std::min(NextMarked(&scan::TableMasks::delimiters, from), NextMarked(&scan::TableMasks::others, from));
}

void TableRows::MarkBuffer() {
  const std::size_t blocks = scan::WholeBlocks(fill_);
  // Clears what an earlier, longer read may have left in the last block, which would be marked as
  // stops.
  std::memset(bytes_.get() + fill_, 0, blocks * scan::kBlockSize - fill_);
  kernels_.markTableStops(reinterpret_cast<const unsigned char*>(bytes_.get()), blocks, delimiter_, masks_.get());
  // The padding is no text, even where the delimiter is byte 0.
  if (const std::size_t tail = fill_ % scan::kBlockSize; tail != 0)
    masks_[blocks - 1].delimiters &= (std::uint64_t{1} << tail) - 1;
  marked_ = true;
}

// Calls onField for each field of the row at position_ and returns where its line end is, moving
// nothing. It gives up before the first call of onField, so a caller never sees part of a row.
template <typename OnField>
std::optional<std::size_t> TableRows::WalkPlainRow(OnField&& onField) {
  // The row ends at the first line end, CR or quote; its fields end at the delimiters before it.
  const std::size_t end = NextMarked(&scan::TableMasks::others, position_);
  if (end == fill_) return std::nullopt;  // the row goes on past the buffer
  const char* const bytes = bytes_.get();
  // A CR in the buffer's last byte does not count, as the byte after it is not yet known.
  const bool crLf = bytes[end] == '\r' && end + 1 < fill_ && bytes[end + 1] == '\n';
  if (bytes[end] != '\n' && !crLf) return std::nullopt;  // a quote or a lone CR: the row is read the long way
  std::size_t fieldStart = position_;
  const std::size_t endBlock = end / scan::kBlockSize;
  std::size_t block = position_ / scan::kBlockSize;
  // Drops the marks before position_ in its block, which belong to rows already taken.
  std::uint64_t delimiters = masks_[block].delimiters & (~std::uint64_t{0} << (position_ % scan::kBlockSize));
  for (;;) {
    while (delimiters == 0 && block < endBlock) delimiters = masks_[++block].delimiters;
    const std::size_t at =
        delimiters == 0 ? end : block * scan::kBlockSize + static_cast<std::size_t>(std::countr_zero(delimiters));
    // The last block may also hold delimiters of the next row; the first of them stops the walk.
    if (at >= end) break;
    delimiters &= delimiters - 1;
    onField(std::string_view(bytes + fieldStart, at - fieldStart));
    fieldStart = at + 1;
  }
  // What follows the last delimiter is a field too, even when empty: "a,,\n" gives "a" and two
  // empty fields.
  onField(std::string_view(bytes + fieldStart, end - fieldStart));
  return end;
}

// position_ must be at the start of a row. On false it has not moved, so the long way can begin at
// the same byte.
bool TableRows::TakePlainRow(std::vector<std::string_view>& fields) {
  fields.clear();
  const auto end = WalkPlainRow([&fields](std::string_view field) { fields.push_back(field); });
  if (!end) return false;
  position_ = PastLineEnd(*end);
  ++line_;
  return true;
}

// Looks at the next row without taking it: position_ and line_ stay, and SeenRow tells where the
// row after it starts. For a row shorter than `column` the wanted view is empty, and the number of
// fields tells this from an empty field.
std::optional<TableRows::SeenRow> TableRows::SeePlainRow(std::size_t column) {
  // Before the first Next, a byte-order mark has not been skipped yet.
  if (!started_) return std::nullopt;
  std::size_t fields = 0;
  std::string_view wanted;
  const auto end = WalkPlainRow([&fields, &wanted, column](std::string_view field) {
    if (fields == column) wanted = field;
    ++fields;
  });
  if (!end || *end == position_) return std::nullopt;  // an empty line too
  return SeenRow{fields, wanted, PastLineEnd(*end)};
}

bool TableRows::TakeUnquoted() {
  // Unquoted fields, the common case, in one loop: runs of ordinary bytes, delimiters, line ends.
  // A quote that opens a field and a CR are left to TakeByte.
  const auto* const bytes = reinterpret_cast<const unsigned char*>(bytes_.get());
  std::size_t at = position_;
  while (at < fill_) {
    const unsigned char byte = bytes[at];
    if (!stops_[byte]) {
      const std::size_t end = RunEnd(at + 1);
      text_.append(bytes_.get() + at, end - at);
      if (state_ == State::FieldStart) state_ = State::Unquoted;
      at = end;
    } else if (byte == delimiter_) {
      EndField();
      state_ = State::FieldStart;
      ++at;
    } else if (byte == '\n') {
      ++line_;
      EndField();
      position_ = at + 1;
      return true;
    } else if (byte == '"' && state_ != State::FieldStart) {
      // A quote inside a field that has begun is plain text.
      text_.push_back('"');
      ++at;
    } else {
      break;
    }
  }
  // The byte left here, if any, is a CR or an opening quote, which TakeRow passes to TakeByte.
  position_ = at;
  return false;
}

bool TableRows::Next(std::vector<std::string_view>& fields) {
  if (!started_) [[unlikely]] {
    started_ = true;
    // Enough bytes to see a byte-order mark, however the source gives them.
    std::size_t got = 0;
    while (got < kByteOrderMark.size()) {
      const std::size_t more = source_.Read(bytes_.get() + got, readSize_ - got);
      if (more == 0) {
        ended_ = true;
        break;
      }
      got += more;
    }
    fill_ = got;
    marked_ = false;
    if (LooksLikeUtf16(std::string_view(bytes_.get(), got)))
      throw FileFormatError(fileName_, "the table is UTF-16 text (Windows' \"Unicode text\"); save it as UTF-8");
    if (std::string_view(bytes_.get(), got).starts_with(kByteOrderMark)) position_ = kByteOrderMark.size();
  }
  while (true) {
    // Set before the row is taken, as line_ moves on with each LF inside quotes.
    rowLine_ = line_;
    if (TakePlainRow(fields)) {
      const bool emptyLine = fields.size() == 1 && fields.front().empty();
      if (!emptyLine) return true;
      continue;
    }
    text_.clear();
    ends_.clear();
    rowQuoted_ = false;
    bool rowEnded = false;
    while (!rowEnded) {
      // Tested between buffers, so a row can pass the bound by about one read before it is
      // refused.
      if (text_.size() > kMaxRecordBytes) [[unlikely]]
        throw FileFormatError(fileName_, RecordPastBound("the row on line " + std::to_string(rowLine_)));
      if (position_ == fill_ && !Fill()) break;
      rowEnded = TakeRow();
    }
    if (!rowEnded) {
      // A closing quote as the last byte leaves QuoteInQuoted instead, which is a finished field.
      if (state_ == State::Quoted)
        throw FileFormatError(
            fileName_, "line " + std::to_string(quoteLine_) + ": a quoted field is not closed at the end of the file");
      // No LF was met in the whole file, so all its lines ran together into one row.
      if (loneCr_ && line_ == 1)
        throw FileFormatError(fileName_,
                              "the lines end with CR alone (old Mac line ends); save the table with LF or CR LF");
      crPending_ = false;  // a CR at the very end ends the last row
      // Without a last line end, what was gathered is still a row: "a," gives "a" and an empty
      // field, as text_ is not empty.
      const bool nothingTaken = text_.empty() && ends_.empty() && state_ == State::FieldStart && !rowQuoted_;
      if (nothingTaken) return false;
      EndField();
    }
    state_ = State::FieldStart;
    // rowQuoted_ keeps a line holding just "" as a row of one empty field, where a blank line is
    // skipped.
    const bool emptyLine = ends_.size() == 1 && ends_.front() == 0 && !rowQuoted_;
    if (emptyLine) {
      if (!rowEnded) return false;
      continue;
    }
    fields.clear();
    std::size_t begin = 0;
    // text_ may move as it grows, so the views are made from the offsets once the row is complete.
    for (const std::size_t end : ends_) {
      fields.emplace_back(text_.data() + begin, end - begin);
      begin = end;
    }
    return true;
  }
}

}  // namespace identity
