#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "core/files/file_access.h"
#include "core/files/posix/local_files.h"
#include "ui/message_presenter.h"
#include "ui/task_fields.h"
#include "ui/tedit.h"

namespace identity {

// What the window needs from the program around it.
struct FormServices {
  QString applicationTitle;          // the caption of both message boxes
  MessagePresenter& messages;        // shows the boxes
  std::function<void()> endProgram;  // ends the program with exit code 0, once control returns to Qt
  const FileAccess& files = LocalFiles();
};

// The main window: three file-name fields, the three commands and the result line, laid out at
// fixed places that resizing does not change. The class and control names are those of the form
// layout that stored task files and the layout tests rely on; what each one is:
//   Edit1, Edit2    the split 1 and split 2 file names     Label1, Label3  their captions
//   Edit7           the results file name                  Label2          its caption
//   Button1         Start: compare and write the results   Label4, Label5  the digits "1" and "2"
//   Button2, Button3  load and save data.txt               Label6          where the results are
class TForm1 : public QWidget, public TaskFields {
  Q_OBJECT

 public:
  explicit TForm1(FormServices services, QWidget* parent = nullptr);

  // The controls, in the order the form declares them.
  TEdit* Edit1;
  TEdit* Edit2;
  QPushButton* Button1;
  QLabel* Label1;
  QLabel* Label2;
  TEdit* Edit7;
  QLabel* Label3;
  QPushButton* Button2;
  QPushButton* Button3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;

  void Button1Click();  // Start: the identity run
  void Button2Click();  // load the task definition file
  void Button3Click();  // save the task definition file

  // The task fields: Edit1, Edit2 and Edit7 as byte strings.
  std::string Split1Name() const override;
  std::string Split2Name() const override;
  std::string ResultsName() const override;
  void SetSplit1Name(const std::string& name) override;
  void SetSplit2Name(const std::string& name) override;
  void SetResultsName(const std::string& name) override;

 protected:
  bool event(QEvent* event) override;

 private:
  QLabel* MakeLabel(const char* name, const QRect& place, const QString& caption, const QFont& font);
  TEdit* MakeEdit(const char* name, const QRect& place);
  QPushButton* MakeButton(const char* name, const QRect& place, const QString& caption, void (TForm1::*click)());
  void RunClick(const std::function<void()>& command);
  void RunStart();
  void FitOuterGeometry();

  FormServices services_;
  bool outerGeometryPending_ = true;
};

}  // namespace identity
