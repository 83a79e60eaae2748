#pragma once

#include <string>

#include "ui/task_fields.h"

namespace identity::test {

// Task fields held as plain strings, starting as the window's fields do.
class FakeTaskFields : public TaskFields {
 public:
  std::string edit1 = "***", edit2 = "***", edit7 = "***";

  std::string Split1Name() const override { return edit1; }
  std::string Split2Name() const override { return edit2; }
  std::string ResultsName() const override { return edit7; }
  void SetSplit1Name(const std::string& name) override { edit1 = name; }
  void SetSplit2Name(const std::string& name) override { edit2 = name; }
  void SetResultsName(const std::string& name) override { edit7 = name; }
};

}  // namespace identity::test
