#include "split_record_reader.h"

#include <algorithm>
#include <cstring>

namespace identity {

namespace {

std::size_t WholeBlocks(std::size_t bytes) { return (bytes + scan::kBlockSize - 1) / scan::kBlockSize; }

}  // namespace

SplitRecordReader::SplitRecordReader(ByteSource& source, const scan::KernelSet& kernels, std::size_t readSize)
    : source_(source),
      kernels_(kernels),
      readSize_(std::max<std::size_t>(readSize, 1)),
      bytes_(std::make_unique_for_overwrite<unsigned char[]>(WholeBlocks(readSize_) * scan::kBlockSize)),
      masks_(std::make_unique_for_overwrite<scan::LineMasks[]>(WholeBlocks(readSize_))) {}

bool SplitRecordReader::Next(SplitRecord& record) {
  if (finished_) return false;
  return NextFromMasks(record) || NextByteByByte(record);
}

void SplitRecordReader::MarkBuffer() {
  const std::size_t blocks = WholeBlocks(fill_);
  std::memset(bytes_.get() + fill_, 0, blocks * scan::kBlockSize - fill_);  // no space, line end or byte 26
  kernels_.markLines(bytes_.get(), blocks, masks_.get());
  marked_ = true;
}

std::size_t SplitRecordReader::NextMarked(std::uint64_t scan::LineMasks::*mask, std::size_t from) const {
  const std::size_t blocks = WholeBlocks(fill_);
  std::size_t block = from / scan::kBlockSize;
  std::uint64_t bits = masks_[block].*mask & (~std::uint64_t{0} << (from % scan::kBlockSize));
  while (bits == 0) {
    if (++block == blocks) return fill_;
    bits = masks_[block].*mask;
  }
  return block * scan::kBlockSize + static_cast<std::size_t>(__builtin_ctzll(bits));
}

bool SplitRecordReader::NextFromMasks(SplitRecord& record) {
  if (state_.phase != scan::Phase::RecordStart || state_.textEnded || position_ == fill_) return false;
  if (!marked_) MarkBuffer();
  const std::size_t space = NextMarked(&scan::LineMasks::spaces, position_);
  const std::size_t lineEnd = NextMarked(&scan::LineMasks::stops, position_);
  if (space >= lineEnd || lineEnd == fill_ || bytes_[lineEnd] != '\n' || space - position_ >= scan::kMaxKeyLength)
    return false;
  const char* const bytes = reinterpret_cast<const char*>(bytes_.get());
  const std::size_t restEnd = lineEnd - (lineEnd > space + 1 && bytes[lineEnd - 1] == '\r' ? 1 : 0);
  record.key = {bytes + position_, space + 1 - position_};
  record.rest = {bytes + space + 1, restEnd - (space + 1)};
  position_ = lineEnd + 1;
  ++state_.records;
  return true;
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
    return false;
  } else if (state_.phase == scan::Phase::InKey) {
    key_.resize(scan::kMaxKeyLength, static_cast<char>(scan::kEndOfText));
  }
  record = {key_, rest_};
  return true;
}

}  // namespace identity
