/*
 * Drops a note equal in every field to one already held, and gives out a copy that later additions
 * leave unchanged.
 */
#include "core/forms/read_notes.h"

#include <algorithm>

namespace identity {

void ReadNotes::Add(ReadNote note) {
  const std::scoped_lock lock(mutex_);
  if (std::ranges::find(notes_, note) == notes_.end()) notes_.push_back(std::move(note));
}

std::vector<ReadNote> ReadNotes::Held() const {
  const std::scoped_lock lock(mutex_);
  return notes_;
}

}  // namespace identity
