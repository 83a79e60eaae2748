/*
 * Gathers text in memory and hands it to the sink in large pieces; Finish has to come last, as it
 * writes the rest and then commits.
 */
#include "text_output.h"

namespace identity {

TextOutput::TextOutput(const FileAccess& files, const std::string& name) : sink_(files.CreateReplacing(name)) {}

void TextOutput::Write(std::string_view text) {
  pending_ += text;
  // Pending text is passed on whole, so a piece can exceed kPieceSize: 65000 bytes held plus 1000
  // more go out as 66000.
  if (pending_.size() < kPieceSize) return;
  sink_->Write(pending_.data(), pending_.size());
  pending_.clear();
}

void TextOutput::Finish() {
  sink_->Write(pending_.data(), pending_.size());
  pending_.clear();
  sink_->Commit();
}

void WriteWholeOutput(const FileAccess& files, const std::string& name, std::string_view text) {
  TextOutput output(files, name);
  output.Write(text);
  output.Finish();
}

}  // namespace identity
