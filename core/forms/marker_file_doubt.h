#pragma once

#include <optional>

#include "core/files/look_ahead_files.h"
#include "core/words/worded_message.h"

namespace identity {

// Why the first bytes of a split, read by the marker-file rules, are unlikely to be a marker file's:
// most of their records in no set, or a first record whose key runs on over several lines, as a
// table, a list or a text with no spaces reads. Said with what was seen (records, lines, the share
// in no set) and the settings that read the file as a table, or as a marker file all the same.
// Nothing when they look like a marker file.
std::optional<WordedMessage> MarkerFileDoubt(const FileHead& head);

}  // namespace identity
