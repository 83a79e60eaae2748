#include "ui/task_definition.h"

#include "core/files/output_text_file.h"

namespace identity {

std::string ReadTaskLine(InputTextFile& text) {
  std::string line;
  while (!text.AtEnd()) {
    const unsigned char byte = text.NextChar();
    if (byte == '\n') break;
    if (byte == '\r') {
      if (text.PeekChar() == '\n') {
        text.NextChar();
        break;
      }
      continue;  // a CR not followed by LF is left out
    }
    line.push_back(static_cast<char>(byte));
  }
  return line;
}

void SaveTaskDefinition(const TaskFields& fields, const FileAccess& files) {
  const auto sink = files.CreateReplacing(kTaskDefinitionFileName);
  OutputTextFile out(*sink);
  for (const std::string& line : {fields.Split1Name(), fields.Split2Name(), fields.ResultsName()}) {
    out.WriteText(line);
    out.EndLine();
  }
  out.Close();
}

void LoadTaskDefinition(TaskFields& fields, const FileAccess& files) {
  const auto source = files.OpenForReading(kTaskDefinitionFileName);
  InputTextFile text(*source);
  fields.SetSplit1Name(ReadTaskLine(text));
  fields.SetSplit2Name(ReadTaskLine(text));
  fields.SetResultsName(ReadTaskLine(text));
}

}  // namespace identity
