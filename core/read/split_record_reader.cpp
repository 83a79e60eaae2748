/*
 * Cuts a byte stream into records of key and rest of line, along two paths that share one buffer,
 * position_ and the scan state. TakeRecords first tries the block masks, which yield many records
 * at once as views into the buffer; when they yield none, it runs the key rules byte by byte for a
 * single record held in key_ and rest_. Next and NextRecords drain the same batch and refill it
 * only once it is used up, since a refill may overwrite what the views point at.
 */
#include "core/read/split_record_reader.h"

#include <algorithm>
#include <cstring>

#include "core/read/record_bound.h"
#include "core/read/scan/marked_positions.h"

namespace identity {

// readSize_ is declared before the arrays and so is set first, which lets their sizes use the
// raised value. The buffer is rounded up to whole blocks because MarkBuffer pads the last one in
// place.
SplitRecordReader::SplitRecordReader(ByteSource& source, const scan::KernelSet& kernels, std::size_t readSize)
    : source_(source),
      kernels_(kernels),
      readSize_(std::max<std::size_t>(readSize, 1)),
      bytes_(std::make_unique_for_overwrite<unsigned char[]>(scan::WholeBlocks(readSize_) * scan::kBlockSize)),
      masks_(std::make_unique_for_overwrite<scan::LineMasks[]>(scan::WholeBlocks(readSize_))),
      records_(std::make_unique<SplitRecord[]>(kRecordsTaken)) {}

bool SplitRecordReader::Next(SplitRecord& record) {
  if (handedOut_ == taken_) TakeRecords();
  if (handedOut_ == taken_) return false;
  record = records_[handedOut_++];
  return true;
}

std::span<const SplitRecord> SplitRecordReader::NextRecords() {
  if (handedOut_ == taken_) TakeRecords();
  const std::span<const SplitRecord> records(records_.get() + handedOut_, taken_ - handedOut_);
  handedOut_ = taken_;
  return records;
}

void SplitRecordReader::TakeRecords() {
  taken_ = 0;
  handedOut_ = 0;
  if (finished_) return;
  // The masks cannot tell how far a key already begun has come, so this path needs the state at a
  // record's start and at least one unread byte. A used-up buffer goes to the byte path, whose
  // NextByte refills it.
  if (state_.phase == scan::Phase::RecordStart && !state_.textEnded && position_ != fill_) TakeMarkedRecords();
  SplitRecord record;
  if (taken_ == 0 && NextByteByByte(record)) records_[taken_++] = record;
}

void SplitRecordReader::TakeMarkedRecords() {
  if (!marked_) MarkBuffer();
  const char* const bytes = reinterpret_cast<const char*>(bytes_.get());
  const std::size_t blocks = scan::WholeBlocks(fill_);
  std::size_t start = position_;
  std::size_t block = start / scan::kBlockSize;
  // The line ends from `start` on, taken one by one: each ends the record that `start` begins.
  std::uint64_t stops = masks_[block].stops & (~std::uint64_t{0} << (start % scan::kBlockSize));
  SplitRecord* const records = records_.get();
  std::size_t taken = 0;
  while (taken < kRecordsTaken) {
    while (stops == 0 && ++block < blocks) stops = masks_[block].stops;
    if (stops == 0) break;
    const std::size_t lineEnd = block * scan::kBlockSize + static_cast<std::size_t>(__builtin_ctzll(stops));
    stops &= stops - 1;
    if (bytes[lineEnd] != '\n') break;  // a byte 26
    // With "1AB x\r\n" at start 0, space is 3 and lineEnd 6; restEnd drops to 5, so the key is
    // "1AB " with its space and the rest is "x".
    const std::size_t space = scan::NextMarked(masks_.get(), &scan::LineMasks::spaces, start, lineEnd);
    if (space == lineEnd || space - start >= scan::kMaxKeyLength) break;  // no space: the key runs on
    const std::size_t restEnd = lineEnd - (lineEnd > space + 1 && bytes[lineEnd - 1] == '\r' ? 1 : 0);
    records[taken++] = {{bytes + start, space + 1 - start}, {bytes + space + 1, restEnd - (space + 1)}};
    start = lineEnd + 1;
  }
  // A refused record stays unread from its first byte, so the byte path begins it afresh.
  position_ = start;
  taken_ = taken;
  state_.records += taken;
}

void SplitRecordReader::MarkBuffer() {
  const std::size_t blocks = scan::WholeBlocks(fill_);
  std::memset(bytes_.get() + fill_, 0, blocks * scan::kBlockSize - fill_);  // no space, line end or byte 26
  kernels_.markLines(bytes_.get(), blocks, masks_.get());
  marked_ = true;
}

unsigned char SplitRecordReader::NextByte() {
  if (state_.textEnded) return scan::kEndOfText;
  if (position_ == fill_) {
    fill_ = source_.Read(reinterpret_cast<char*>(bytes_.get()), readSize_);
    position_ = 0;
    marked_ = false;
    if (fill_ == 0) state_.textEnded = true;  // the source is never asked again
  }
  const auto byte = state_.textEnded ? scan::kEndOfText : bytes_[position_++];
  if (byte == scan::kEndOfText) state_.textEnded = true;
  return byte;
}

bool SplitRecordReader::NextByteByByte(SplitRecord& record) {
  key_.clear();
  rest_.clear();
  record = {};
  for (unsigned char byte = NextByte(); byte != scan::kEndOfText; byte = NextByte()) {
    switch (scan::FollowKeyRules(state_, byte)) {
      case scan::ByteRole::Marker:
        ++state_.records;
        [[fallthrough]];
      case scan::ByteRole::Key:
        key_.push_back(static_cast<char>(byte));
        break;
      case scan::ByteRole::Rest:
        if (rest_.size() == kMaxRecordBytes) [[unlikely]]
          throw RecordTooLong(RecordPastBound("record " + std::to_string(state_.records)));
        rest_.push_back(static_cast<char>(byte));
        break;
      case scan::ByteRole::LineEnd:
        if (!rest_.empty() && rest_.back() == '\r') rest_.pop_back();
        record = {key_, rest_};
        return true;
    }
  }
  finished_ = true;
  if (state_.records == 0) {  // an empty text still holds one record
    state_.records = 1;
    key_.assign(scan::kMaxKeyLength, static_cast<char>(scan::kEndOfText));
  } else if (key_.empty()) {
    // The text ended right after a line end, so no further record was begun.
    return false;
  } else if (state_.phase == scan::Phase::InKey) {
    key_.resize(scan::kMaxKeyLength, static_cast<char>(scan::kEndOfText));
  }
  record = {key_, rest_};
  return true;
}

}  // namespace identity
