// The window's Start command without the window, as a process, so that the huge-input test can
// measure its memory and the benchmark its time:
//
//   window-run SPLIT1 SPLIT2 RESULTS
//
// Exits with 0 when the report was written, 1 on an I/O error, 2 on a wrong call and 3 when the
// splits differ in length.

#include <iostream>
#include <variant>

#include "core/files/error_display.h"
#include "core/files/in_out_error.h"
#include "core/files/posix/local_files.h"
#include "core/report/identity_run.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "Usage: window-run SPLIT1 SPLIT2 RESULTS\n";
    return 2;
  }
  try {
    const identity::RunOutcome outcome = identity::RunIdentity({argv[1], argv[2], argv[3]}, identity::LocalFiles());
    return std::holds_alternative<identity::SizesDiffer>(outcome) ? 3 : 0;
  } catch (const identity::EInOutError& error) {
    std::cerr << identity::ErrorDisplayText(error.what()) << '\n';
    return 1;
  }
}
