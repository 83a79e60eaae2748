/*
 * Splits delimited text into rows of fields with a state machine that runs over a buffer refilled
 * from the source. Next alternates Fill and TakeRow until TakeByte reports a line end. Field bytes
 * are gathered in one text with the end offset of each field, and become views only once the row
 * is complete, so the next call to Next makes the views invalid. The state and a pending CR are
 * members, so a refill may cut a field, a doubled quote or a CR LF anywhere.
 */
#include "table_rows.h"

#include <algorithm>
#include <cstring>

#include "file_format_error.h"

namespace identity {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

TableRows::TableRows(ByteSource& source, char delimiter, std::string fileName, std::size_t readSize)
    : source_(source),
      delimiter_(static_cast<unsigned char>(delimiter)),
      fileName_(std::move(fileName)),
      readSize_(std::max<std::size_t>(readSize, kByteOrderMark.size() + 1)),
      bytes_(std::make_unique_for_overwrite<char[]>(readSize_)) {}

bool TableRows::Fill() {
  if (ended_) return false;
  fill_ = source_.Read(bytes_.get(), readSize_);
  position_ = 0;
  ended_ = fill_ == 0;  // the source is never asked again
  return !ended_;
}

// An empty field repeats the previous end: "a,,b" gives the text "ab" with the ends 1, 1, 2.
void TableRows::EndField() { ends_.push_back(text_.size()); }

bool TableRows::TakeByte(unsigned char byte) {
  // A CR ends a line only before LF or at the end of the input, so it waits for the next byte,
  // which may come with the next fill. Before anything else it is data, and a quote after it no
  // longer opens a quoted field.
  if (crPending_) {
    crPending_ = false;
    if (byte == '\n') {
      ++line_;
      EndField();
      return true;
    }
    text_.push_back('\r');
    if (state_ == State::FieldStart) state_ = State::Unquoted;
  }
  switch (state_) {
    // The byte after a quote decides what the quote was: another quote makes one literal quote,
    // anything else means the field was closed. That byte is then taken again as AfterQuoted,
    // where more text joins the field: "ab"c gives abc.
    case State::QuoteInQuoted:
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
      // An LF inside quotes does not end the row but still counts as a line, which keeps later
      // line numbers right.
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
    if (TakeByte(static_cast<unsigned char>(bytes_[position_++]))) return true;
  }
  return false;
}

bool TableRows::Next(std::vector<std::string_view>& fields) {
  if (!started_) {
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
    if (std::string_view(bytes_.get(), got).starts_with(kByteOrderMark)) position_ = kByteOrderMark.size();
  }
  while (true) {
    text_.clear();
    ends_.clear();
    rowQuoted_ = false;
    rowLine_ = line_;
    bool rowEnded = false;
    while (!rowEnded) {
      if (position_ == fill_ && !Fill()) break;
      rowEnded = TakeRow();
    }
    if (!rowEnded) {
      // A file that ends right after a closing quote is in QuoteInQuoted, so it passes here. The
      // message names the line where the open quote began.
      if (state_ == State::Quoted)
        throw FileFormatError(fileName_, "line " + std::to_string(quoteLine_) +
                                             ": a quoted field is not closed at the end of the file");
      crPending_ = false;  // a CR at the very end ends the last row
      const bool nothingTaken = text_.empty() && ends_.empty() && state_ == State::FieldStart && !rowQuoted_;
      if (nothingTaken) return false;
      EndField();
    }
    state_ = State::FieldStart;
    // A blank line is skipped, while a line of just "" is a row with one empty field; rowQuoted_
    // tells them apart.
    const bool emptyLine = ends_.size() == 1 && ends_.front() == 0 && !rowQuoted_;
    if (emptyLine) {
      if (!rowEnded) return false;
      continue;
    }
    fields.clear();
    // The views are made after text_ has stopped growing, as an append could move its bytes. "abc"
    // with the ends 1 and 3 gives "a" and "bc".
    std::size_t begin = 0;
    for (const std::size_t end : ends_) {
      fields.emplace_back(text_.data() + begin, end - begin);
      begin = end;
    }
    return true;
  }
}

}  // namespace identity
