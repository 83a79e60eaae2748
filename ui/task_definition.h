#pragma once

#include <string>

#include "core/files/file_access.h"
#include "core/files/input_text_file.h"
#include "ui/task_fields.h"

namespace identity {

// The task definition file: the three file names, one per line, in the working directory.
inline constexpr const char* kTaskDefinitionFileName = "data.txt";

// Writes the split 1, split 2 and results names as three lines ending in CR LF. The old file is replaced only
// by a complete new one.
void SaveTaskDefinition(const TaskFields& fields, const FileAccess& files);

// Reads the first three lines into the split 1, split 2 and results names; a missing line loads as empty.
// Each field is set as soon as its line has been read.
void LoadTaskDefinition(TaskFields& fields, const FileAccess& files);

// One line's text, passing over its line end: a line ends at LF or CR LF; a lone CR is left
// out; the line has no length limit. Byte 26 ends the whole text, so the lines after it load empty.
std::string ReadTaskLine(InputTextFile& text);

}  // namespace identity
