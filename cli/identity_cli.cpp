#include "identity_cli.h"

#include "error_display.h"
#include "identity_run.h"
#include "in_out_error.h"

namespace identity {

namespace {

constexpr const char* kUsage =
    "Usage: identity-cli SPLIT1 SPLIT2 RESULTS\n"
    "Compares two splits of one compound list and writes the results file RESULTS.\n";

// The three names come from the command line; the result and the messages go to the streams.
class CommandLineHost : public IdentityHost {
 public:
  CommandLineHost(const std::vector<std::string>& names, std::ostream& out, std::ostream& err)
      : edit1_(names.at(0)), edit2_(names.at(1)), edit7_(names.at(2)), out_(out), err_(err) {}

  std::string Edit1Text() const override { return edit1_; }
  std::string Edit2Text() const override { return edit2_; }
  std::string Edit7Text() const override { return edit7_; }
  void SetEdit1Text(const std::string& text) override { edit1_ = text; }
  void SetEdit2Text(const std::string& text) override { edit2_ = text; }
  void SetEdit7Text(const std::string& text) override { edit7_ = text; }
  void SetLabel6Caption(const std::string& caption) override { out_ << caption << '\n'; }
  void ShowMessage(const std::string& text) override { err_ << text << '\n'; }
  void EndProgram() override { ended_ = true; }

  bool Ended() const { return ended_; }

 private:
  std::string edit1_, edit2_, edit7_;
  std::ostream& out_;
  std::ostream& err_;
  bool ended_ = false;
};

}  // namespace

int RunIdentityCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const FileAccess& files) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return cli_exit::kSuccess;
  }
  if (args.size() != 3) {
    err << kUsage;
    return cli_exit::kWrongCall;
  }
  CommandLineHost host(args, out, err);
  ComparisonState state;
  try {
    RunIdentity(state, host, files);
  } catch (const EInOutError& error) {
    err << ErrorDisplayText(error.what()) << '\n';
    return cli_exit::kInOutError;
  }
  return host.Ended() ? cli_exit::kSizesDiffer : cli_exit::kSuccess;
}

}  // namespace identity
