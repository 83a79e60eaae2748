#include "python/src/split_reading.h"

#include "python/src/python_warnings.h"

namespace identity::python {

void WarnOf(const ReadNotes& notes) {
  for (const ReadNote& note : notes.Held()) WarnAtCaller(note.subject + ": " + note.text);
}

}  // namespace identity::python
