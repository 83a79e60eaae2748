/*
 * Gathers text in memory and creates the sink at the first flush.
 */
#include "core/files/text_output.h"

namespace identity {

void TextOutput::Write(std::string_view text) {
  pending_ += text;
  if (name_ == "-" && pending_.size() >= kPieceSize) WritePending();
}

void TextOutput::Finish() {
  // Runs even with nothing pending, so that an empty output still gets its sink and is committed.
  WritePending();
  sink_->Commit();
}

void TextOutput::WritePending() {
  if (!sink_) sink_ = files_.CreateReplacing(name_);
  sink_->Write(pending_.data(), pending_.size());
  pending_.clear();
}

void WriteWholeOutput(const FileAccess& files, const std::string& name, std::string_view text) {
  TextOutput output(files, name);
  output.Write(text);
  output.Finish();
}

}  // namespace identity
