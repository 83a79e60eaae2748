#include "ui/tform1.h"

#include <QEvent>
#include <QWindow>

#include "core/report/identity_run.h"
#include "ui/command_runner.h"
#include "ui/form_font.h"
#include "ui/task_definition.h"
#include "ui/text_bytes.h"

namespace identity {

namespace {

// The outer frame of the window, title bar included, where the window system allows it.
constexpr QPoint kOuterPosition{490, 117};
constexpr QSize kOuterSize{435, 192};

constexpr int kFormFontPixels = 11;
constexpr int kDigitFontPixels = 13;
constexpr int kResultFontPixels = 16;

}  // namespace

TForm1::TForm1(FormServices services, QWidget* parent) : QWidget(parent), services_(std::move(services)) {
  setObjectName("Form1");
  setWindowTitle("Identity(Split1,Split2)");
  setFont(FormFont(kFormFontPixels));
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  // The controls in the order the form creates them; positions are within the client area.
  Label1 = MakeLabel("Label1", {24, 56, 71, 13}, "Split1 file name", font());
  Label2 = MakeLabel("Label2", {24, 104, 64, 13}, "File for results", font());
  Label3 = MakeLabel("Label3", {24, 80, 71, 13}, "Split2 file name", font());
  Label4 = MakeLabel("Label4", {24, 8, 9, 16}, "1", FormFont(kDigitFontPixels, true));
  Label5 = MakeLabel("Label5", {24, 24, 9, 16}, "2", FormFont(kDigitFontPixels, true));
  Label6 = MakeLabel("Label6", {24, 128, 6, 20}, "", FormFont(kResultFontPixels, true));
  Edit1 = MakeEdit("Edit1", {144, 48, 169, 21});
  Edit2 = MakeEdit("Edit2", {144, 72, 169, 21});
  Button1 = MakeButton("Button1", {48, 24, 177, 17}, "Start", &TForm1::Button1Click);
  Edit7 = MakeEdit("Edit7", {144, 96, 169, 21});
  Button2 = MakeButton("Button2", {48, 8, 177, 17}, "Take definition of task (Data.txt)", &TForm1::Button2Click);
  Button3 = MakeButton("Button3", {240, 8, 177, 17}, "Save redefinition of task (Data.txt)", &TForm1::Button3Click);

  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, Button1);
  setTabOrder(Button1, Edit7);
  setTabOrder(Edit7, Button2);
  setTabOrder(Button2, Button3);

  resize(kOuterSize);  // the client area, until the frame is known
  move(kOuterPosition);
  Edit1->setFocus(Qt::ActiveWindowFocusReason);
  Edit1->selectAll();
}

QLabel* TForm1::MakeLabel(const char* name, const QRect& place, const QString& caption, const QFont& font) {
  auto* label = new QLabel(this);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(false);
  label->setFont(font);
  label->setGeometry(place);
  label->setText(caption);
  // A label takes the width of its text.
  if (!caption.isEmpty()) label->resize(label->sizeHint().width(), place.height());
  return label;
}

TEdit* TForm1::MakeEdit(const char* name, const QRect& place) {
  auto* edit = new TEdit(this);
  edit->setObjectName(name);
  edit->setGeometry(place);
  edit->setText("***");
  return edit;
}

QPushButton* TForm1::MakeButton(const char* name, const QRect& place, const QString& caption, void (TForm1::*click)()) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setGeometry(place);
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, click);
  return button;
}

void TForm1::RunClick(const std::function<void()>& command) {
  RunCommand(command, services_.messages, services_.applicationTitle);
}

void TForm1::Button1Click() {
  RunClick([this] { RunStart(); });
}

// Splits of different sizes are reported, and then the program ends.
void TForm1::RunStart() {
  const RunOutcome outcome = RunIdentity({Split1Name(), Split2Name(), ResultsName()}, services_.files);
  if (const auto* written = std::get_if<ReportWritten>(&outcome)) {
    Label6->setText(FromBytes(written->resultLine));
    // The line keeps its one row and runs past the window's edge, where it is cut.
    Label6->resize(Label6->sizeHint().width(), Label6->height());
    return;
  }
  const auto& sizes = std::get<SizesDiffer>(outcome);
  services_.messages.Show(services_.applicationTitle, FromBytes(SizeMessage(sizes.firstCount, sizes.secondCount)),
                          MessageIcon::None);
  services_.endProgram();
}

void TForm1::Button2Click() {
  RunClick([this] { LoadTaskDefinition(*this, services_.files); });
}

void TForm1::Button3Click() {
  RunClick([this] { SaveTaskDefinition(*this, services_.files); });
}

std::string TForm1::Split1Name() const { return ToBytes(Edit1->text()); }
std::string TForm1::Split2Name() const { return ToBytes(Edit2->text()); }
std::string TForm1::ResultsName() const { return ToBytes(Edit7->text()); }
void TForm1::SetSplit1Name(const std::string& name) { Edit1->setText(FromBytes(name)); }
void TForm1::SetSplit2Name(const std::string& name) { Edit2->setText(FromBytes(name)); }
void TForm1::SetResultsName(const std::string& name) { Edit7->setText(FromBytes(name)); }

bool TForm1::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
      if (outerGeometryPending_) FitOuterGeometry();
      break;
    default:
      break;
  }
  return handled;
}

// Once the window manager has told the frame's size, the outer frame takes the designed size.
void TForm1::FitOuterGeometry() {
  const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  if (frame.isNull()) return;
  outerGeometryPending_ = false;
  resize(kOuterSize - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
  move(kOuterPosition);
}

}  // namespace identity
