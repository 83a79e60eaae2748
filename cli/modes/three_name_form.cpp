#include "cli/modes/three_name_form.h"

#include <algorithm>
#include <variant>

#include "cli/options/exit_codes.h"
#include "core/files/error_display.h"
#include "core/files/in_out_error.h"
#include "core/report/identity_run.h"

namespace identity {

bool IsThreeNameForm(const std::vector<std::string>& args) {
  return args.size() == 3 && std::ranges::none_of(args, [](const std::string& arg) { return arg.starts_with('-'); });
}

int RunThreeNameForm(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const FileAccess& files) {
  try {
    const RunOutcome outcome = RunIdentityStreaming({args[0], args[1], args[2]}, files);
    if (const auto* sizes = std::get_if<SizesDiffer>(&outcome)) {
      err << SizeMessage(sizes->firstCount, sizes->secondCount) << '\n';
      return cli_exit::kSizesDiffer;
    }
    out << std::get<ReportWritten>(outcome).resultLine << '\n';
    return cli_exit::kSuccess;
  } catch (const EInOutError& error) {
    err << ErrorDisplayText(error.what()) << '\n';
    return cli_exit::kInOutError;
  }
}

}  // namespace identity
