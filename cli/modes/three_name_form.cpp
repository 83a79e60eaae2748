#include "cli/modes/three_name_form.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "cli/options/exit_codes.h"
#include "core/files/error_display.h"
#include "core/files/file_format_error.h"
#include "core/files/in_out_error.h"
#include "core/forms/split_forms.h"
#include "core/report/identity_run.h"

namespace identity {

namespace {

// A split that identity-cli recognises as another form than a marker file, or as gzip data: the
// window's run would read its bytes as markers and write a wrong report, so it is refused with the
// call that reads it. A marker file is read by the window's rules however it looks.
std::optional<std::string> NotAMarkerFile(const std::vector<std::string>& args, const SplitForms& forms) {
  for (const std::string& split : {args[0], args[1]}) {
    SplitForm form = SplitForm::Markers;
    bool compressed = false;
    try {
      form = forms.FormOf(split);
      compressed = forms.Compressed(split);
    } catch (const FileFormatError&) {
      continue;  // no split of any form: the run says what is wrong with it
    } catch (const EInOutError&) {
      continue;
    }
    if (form == SplitForm::Markers && !compressed) continue;
    const std::string what(form == SplitForm::Markers ? "gzip data" : SplitFormWords(form));
    const std::string match = form == SplitForm::CompoundFolder ? "--match=compound " : "";
    return split + " is " + what + ", and identity-cli SPLIT1 SPLIT2 RESULTS reads marker files only, as the " +
           "window does; write the report with: identity-cli " + match + "-o " + args[2] + " " + args[0] + " " +
           args[1];
  }
  return std::nullopt;
}

}  // namespace

bool IsThreeNameForm(const std::vector<std::string>& args) {
  return args.size() == 3 && std::ranges::none_of(args, [](const std::string& arg) { return arg.starts_with('-'); });
}

int RunThreeNameForm(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const FileAccess& files) {
  const SplitForms forms(files, {.doubtMarkerFiles = false});
  if (const auto refusal = NotAMarkerFile(args, forms)) {
    err << *refusal << '\n';
    return cli_exit::kWrongCall;  // the split is fine, the form of the command cannot read it
  }
  try {
    // The files as looked at: a pipe's first bytes are read once.
    const RunOutcome outcome = RunIdentityStreaming({args[0], args[1], args[2]}, forms.Files());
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
