#include "core/forms/npy_rows.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

#include "core/files/file_format_error.h"
#include "core/forms/set_files.h"
#include "core/words/comma_joined.h"

namespace identity {

namespace {

constexpr std::string_view kMagic = "\x93NUMPY";
constexpr std::size_t kMostHeaderBytes = 1 << 20;
constexpr std::size_t kPieceBytes = 64 * 1024;
constexpr const char* kHeaderUnread =
    "the NumPy header is not a dict of 'descr', 'fortran_order' and 'shape' as numpy.save writes it";

// What the header says, as far as it is of the kinds numpy.save writes.
struct NpyHeader {
  std::optional<std::string> description;  // absent also for a structured type, which is a list
  bool structured = false;
  std::optional<bool> fortranOrder;
  std::optional<std::vector<std::uint64_t>> shape;
};

// Reads the dict literal of a header; nothing for anything else.
class HeaderParser {
 public:
  explicit HeaderParser(std::string_view text) : text_(text) {}

  std::optional<NpyHeader> Parse() {
    NpyHeader header;
    SkipSpaces();
    if (!Take('{')) return std::nullopt;
    while (true) {
      SkipSpaces();
      if (Take('}')) break;
      const auto key = QuotedText();
      SkipSpaces();
      if (!key || !Take(':')) return std::nullopt;
      SkipSpaces();
      if (!Value(*key, header)) return std::nullopt;
      SkipSpaces();
      Take(',');
    }
    SkipSpaces();
    if (position_ != text_.size()) return std::nullopt;
    return header;
  }

 private:
  bool Value(const std::string& key, NpyHeader& header) {
    if (key == "descr" && Peek('[')) {  // a structured type: passed over up to its closing bracket
      const auto end = text_.find(']', position_);
      if (end == std::string_view::npos) return false;
      header.structured = true;
      position_ = end + 1;
      return true;
    }
    if (key == "descr") return (header.description = QuotedText()).has_value();
    if (key == "fortran_order") {
      if (TakeWord("True")) header.fortranOrder = true;
      if (TakeWord("False")) header.fortranOrder = false;
      return header.fortranOrder.has_value();
    }
    if (key == "shape") return (header.shape = Tuple()).has_value();
    return false;
  }

  std::optional<std::vector<std::uint64_t>> Tuple() {
    if (!Take('(')) return std::nullopt;
    std::vector<std::uint64_t> numbers;
    while (true) {
      SkipSpaces();
      if (Take(')')) return numbers;
      std::uint64_t number = 0;
      const std::size_t start = position_;
      while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
        const auto digit = static_cast<std::uint64_t>(text_[position_++] - '0');
        if (number > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        number = number * 10 + digit;
      }
      if (position_ == start) return std::nullopt;
      numbers.push_back(number);
      SkipSpaces();
      if (!Take(',') && !Peek(')')) return std::nullopt;
    }
  }

  std::optional<std::string> QuotedText() {
    if (!Peek('\'') && !Peek('"')) return std::nullopt;
    const char quote = text_[position_++];
    const auto end = text_.find(quote, position_);
    if (end == std::string_view::npos) return std::nullopt;
    std::string text(text_.substr(position_, end - position_));
    position_ = end + 1;
    return text;
  }

  bool TakeWord(std::string_view word) {
    if (!text_.substr(position_).starts_with(word)) return false;
    position_ += word.size();
    return true;
  }
  bool Peek(char c) const { return position_ < text_.size() && text_[position_] == c; }
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++position_;
    return true;
  }
  void SkipSpaces() {
    while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\n')) ++position_;
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

std::string Numbers(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " number" : " numbers"); }

std::uint64_t LittleEndian(const char* bytes, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

}  // namespace

NpyRows::NpyRows(ByteSource& source, std::string fileName) : source_(source), fileName_(std::move(fileName)) {
  ReadHeader();
}

void NpyRows::Fail(const std::string& message) const { throw FileFormatError(fileName_, message); }

bool NpyRows::ReadExactly(char* to, std::size_t count) {
  while (count > 0) {
    const std::size_t got = source_.Read(to, count);
    if (got == 0) return false;
    to += got;
    count -= got;
  }
  return true;
}

void NpyRows::ReadHeader() {
  char start[10];
  if (!ReadExactly(start, sizeof start) || std::string_view(start, kMagic.size()) != kMagic)
    Fail("does not begin with the magic bytes of a NumPy .npy file");
  const auto major = static_cast<unsigned char>(start[6]);
  if (major < 1 || major > 3 || start[7] != 0)
    Fail("the NumPy format version " + std::to_string(major) + "." +
         std::to_string(static_cast<unsigned char>(start[7])) + " is not read: versions 1.0 to 3.0 are");
  std::uint64_t headerBytes = LittleEndian(start + 8, 2);
  if (major > 1) {
    char high[2];
    if (!ReadExactly(high, sizeof high)) Fail(kHeaderUnread);
    headerBytes |= LittleEndian(high, 2) << 16;
  }
  if (headerBytes > kMostHeaderBytes) Fail("the NumPy header is longer than 1 MiB");
  std::string text(headerBytes, '\0');
  if (!ReadExactly(text.data(), text.size())) Fail(kHeaderUnread);
  const auto header = HeaderParser(text).Parse();
  const bool whole = header && (header->description || header->structured) && header->fortranOrder && header->shape;
  if (!whole) Fail(kHeaderUnread);
  if (header->structured)
    Fail("the array holds records of several fields, not row numbers: save one array of integers");
  TakeDescription(*header->description);
  const std::vector<std::uint64_t>& shape = *header->shape;
  if (shape.size() != 1) {
    const std::string written = "(" + CommaJoined(shape, [](std::uint64_t size) { return std::to_string(size); }) + ")";
    Fail("the array has the shape " + written +
         ", not one dimension: save each set's row numbers as one "
         "one-dimensional array");
  }
  count_ = shape.front();
}

void NpyRows::TakeDescription(const std::string& description) {
  const std::string advice = " (dtype " + description + ")";
  const char order = description.empty() ? '?' : description.front();
  const std::string_view type = std::string_view(description).substr(std::min<std::size_t>(1, description.size()));
  const char kind = type.empty() ? '?' : type.front();
  if (kind == 'O')
    Fail("the array holds Python objects" + advice + ", which numpy.save writes as a pickle; " +
         std::string(kPickleRefused));
  if (kind == 'b') Fail("the array holds booleans" + advice + ", not row numbers: save numpy.flatnonzero(mask)");
  if (kind == 'f')
    Fail("the array holds floating-point numbers" + advice +
         ": save the row numbers as integers, numpy.save(name, rows.astype(numpy.int64))");
  const std::string_view digits = type.substr(std::min<std::size_t>(1, type.size()));
  const bool integer = (kind == 'i' || kind == 'u') &&
                       (digits == "1" || digits == "2" || digits == "4" || digits == "8") &&
                       (order == '<' || order == '|' || order == '=' || (order == '>' && digits == "1"));
  if (!integer) {
    if (order == '>' && (kind == 'i' || kind == 'u'))
      Fail("the numbers are big-endian" + advice + ": save them little-endian, numpy.save(name, rows.astype(\"<i8\"))");
    Fail("the array holds no integers" + advice + ": save the row numbers as integers");
  }
  signed_ = kind == 'i';
  size_ = static_cast<std::size_t>(digits.front() - '0');
}

void NpyRows::Refill() {
  const std::uint64_t left = count_ - given_;
  const std::size_t numbers = static_cast<std::size_t>(std::min<std::uint64_t>(left, kPieceBytes / size_));
  piece_.resize(numbers * size_);
  position_ = 0;
  std::size_t filled = 0;
  while (filled < piece_.size()) {
    const std::size_t got = source_.Read(piece_.data() + filled, piece_.size() - filled);
    if (got == 0)
      Fail("the data ends after " + std::to_string(given_ + filled / size_) + " of the " + Numbers(count_) +
           " its header gives");
    filled += got;
  }
}

bool NpyRows::Next(std::int64_t& row) {
  if (given_ == count_) {
    char extra;
    if (source_.Read(&extra, 1) != 0) Fail("bytes follow the " + Numbers(count_) + " its header gives");
    return false;
  }
  if (position_ == piece_.size()) Refill();
  const std::uint64_t value = LittleEndian(piece_.data() + position_, size_);
  position_ += size_;
  ++given_;
  constexpr auto kHighest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (signed_) {
    const std::uint64_t signBit = std::uint64_t{1} << (size_ * 8 - 1);
    if ((value & signBit) != 0) {
      row = static_cast<std::int64_t>(value | ~(signBit | (signBit - 1)));  // extends the sign
      return true;
    }
  }
  row = static_cast<std::int64_t>(std::min(value, kHighest));
  if (value >= kHighest) highest_ = std::to_string(value);
  return true;
}

}  // namespace identity
