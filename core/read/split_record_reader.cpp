#include "split_record_reader.h"

#include <algorithm>

namespace identity {

SplitRecordReader::SplitRecordReader(ByteSource& source, std::size_t readSize)
    : source_(source),
      readSize_(std::max<std::size_t>(readSize, 1)),
      bytes_(std::make_unique_for_overwrite<char[]>(readSize_)) {}

unsigned char SplitRecordReader::NextByte() {
  if (state_.textEnded) return scan::kEndOfText;
  if (position_ == fill_) {
    fill_ = source_.Read(bytes_.get(), readSize_);
    position_ = 0;
    if (fill_ == 0) state_.textEnded = true;  // the source is never asked again
  }
  const auto byte = state_.textEnded ? scan::kEndOfText : static_cast<unsigned char>(bytes_[position_++]);
  if (byte == scan::kEndOfText) state_.textEnded = true;
  return byte;
}

bool SplitRecordReader::Next(SplitRecord& record) {
  if (finished_) return false;
  record.key.clear();
  record.rest.clear();
  for (unsigned char byte = NextByte(); byte != scan::kEndOfText; byte = NextByte()) {
    switch (scan::FollowKeyRules(state_, byte)) {
      case scan::ByteRole::Marker:
        ++state_.records;
        [[fallthrough]];
      case scan::ByteRole::Key:
        record.key.push_back(static_cast<char>(byte));
        break;
      case scan::ByteRole::Rest:
        record.rest.push_back(static_cast<char>(byte));
        break;
      case scan::ByteRole::LineEnd:
        if (!record.rest.empty() && record.rest.back() == '\r') record.rest.pop_back();
        return true;
    }
  }
  finished_ = true;
  if (state_.records == 0) {  // an empty text still holds one record
    state_.records = 1;
    record.key.assign(scan::kMaxKeyLength, static_cast<char>(scan::kEndOfText));
    return true;
  }
  if (record.key.empty()) return false;
  if (state_.phase == scan::Phase::InKey) record.key.resize(scan::kMaxKeyLength, static_cast<char>(scan::kEndOfText));
  return true;
}

}  // namespace identity
