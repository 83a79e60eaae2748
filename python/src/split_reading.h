#pragma once

#include <pybind11/pybind11.h>

#include "core/files/named_files.h"
#include "core/files/posix/local_files.h"
#include "core/forms/read_notes.h"
#include "core/forms/split_forms.h"
#include "python/src/split_sources.h"

namespace identity::python {

// Says what reading the splits brought to say (the files a folder passed over, the column a table's
// compounds came from) as Python warnings; called with the GIL.
void WarnOf(const ReadNotes& notes);

// Splits in every form, each failure naming its file, what the reading notes kept for WarnOf;
// called without the GIL.
template <typename Work>
auto WithSplitForms(const FileReading& reading, ReadNotes& notes, Work work) {
  const NamedFiles files(LocalFiles());
  const SplitForms splits(files, ReadSettings(reading), &notes);
  return work(splits);
}

}  // namespace identity::python
