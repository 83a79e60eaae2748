#include "ui/tform1.h"

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

#include "tests/support/fakes.h"
#include "tests/support/fault_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_directory.h"
#include "ui/application_title.h"
#include "ui/command_runner.h"

namespace identity {
namespace {

constexpr auto kTitle = "Tform1-test";

struct ShownBox {
  QString caption, text;
  MessageIcon icon;
};

class RecordingPresenter : public MessagePresenter {
 public:
  std::vector<ShownBox> shown;
  void Show(const QString& caption, const QString& text, MessageIcon icon) override {
    shown.push_back({caption, text, icon});
  }
};

// A window in a fresh working directory, with its boxes and its end of the program recorded.
struct FormUnderTest {
  test::TempDir dir;
  test::ScopedWorkingDirectory inDir{dir.Path()};
  RecordingPresenter messages;
  int endRequests = 0;
  std::unique_ptr<TForm1> form;

  explicit FormUnderTest(const FileAccess& files = LocalFiles()) {
    form = std::make_unique<TForm1>(FormServices{kTitle, messages, [this] { ++endRequests; }, files});
  }

  void Type(const QString& edit1, const QString& edit2, const QString& edit7) {
    form->Edit1->setText(edit1);
    form->Edit2->setText(edit2);
    form->Edit7->setText(edit7);
  }
};

// Hands the modal message box to `inspect` as soon as it shows. A box that has not shown, or
// that is still open, when the time is up gets closed, so that the test fails in seconds
// instead of waiting for the test runner's timeout.
class MessageBoxWatcher {
 public:
  explicit MessageBoxWatcher(std::function<void(QMessageBox&)> inspect) : inspect_(std::move(inspect)) {
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
  }
  bool Inspected() const { return inspected_; }
  bool ClosedByTimeout() const { return closedByTimeout_; }

 private:
  static constexpr qint64 kTimeoutMs = 5000;

  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box != nullptr && box->isVisible() && !inspected_) {
      inspected_ = true;
      inspect_(*box);
    } else if (modal != nullptr && clock_.elapsed() > kTimeoutMs) {
      closedByTimeout_ = true;
      modal->close();
    }
  }

  std::function<void(QMessageBox&)> inspect_;
  QTimer timer_;
  QElapsedTimer clock_;
  bool inspected_ = false;
  bool closedByTimeout_ = false;
};

enum class Thrown { InOutError, StandardError, OutOfMemory, Other };

}  // namespace

class TForm1Test : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

  void controlTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");  // width -1: a label as wide as its text
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("Label1") << "Label1" << QRect(24, 56, -1, 13) << "Split1 file name" << 11 << false;
    QTest::newRow("Label2") << "Label2" << QRect(24, 104, -1, 13) << "File for results" << 11 << false;
    QTest::newRow("Label3") << "Label3" << QRect(24, 80, -1, 13) << "Split2 file name" << 11 << false;
    QTest::newRow("Label4") << "Label4" << QRect(24, 8, -1, 16) << "1" << 13 << true;
    QTest::newRow("Label5") << "Label5" << QRect(24, 24, -1, 16) << "2" << 13 << true;
    QTest::newRow("Label6") << "Label6" << QRect(24, 128, 6, 20) << "" << 16 << true;
    QTest::newRow("Edit1") << "Edit1" << QRect(144, 48, 169, 21) << "***" << 11 << false;
    QTest::newRow("Edit2") << "Edit2" << QRect(144, 72, 169, 21) << "***" << 11 << false;
    QTest::newRow("Button1") << "Button1" << QRect(48, 24, 177, 17) << "Start" << 11 << false;
    QTest::newRow("Edit7") << "Edit7" << QRect(144, 96, 169, 21) << "***" << 11 << false;
    QTest::newRow("Button2") << "Button2" << QRect(48, 8, 177, 17) << "Take definition of task (Data.txt)" << 11
                             << false;
    QTest::newRow("Button3") << "Button3" << QRect(240, 8, 177, 17) << "Save redefinition of task (Data.txt)" << 11
                             << false;
  }

  void controlTable() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    FormUnderTest f;
    f.form->show();
    f.form->resize(900, 700);  // resizing moves and stretches nothing
    auto* control = f.form->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->pos(), place.topLeft());
    QCOMPARE(control->height(), place.height());
    QCOMPARE(control->property("text").toString(), caption);
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().bold(), bold);
    const int textWidth = control->fontMetrics().horizontalAdvance(caption);
    if (place.width() < 0) {
      QCOMPARE(control->width(), qobject_cast<QLabel*>(control)->sizeHint().width());
    } else {
      QCOMPARE(control->width(), place.width());
      QVERIFY2(caption.isEmpty() || textWidth + 8 <= control->width(), "the caption fits its control");
    }
    // The captions on the left end before the buttons and fields beside them.
    const int nextControlLeft = name == "Label4" || name == "Label5" ? 48 : 144;
    if (place.width() < 0) QVERIFY(control->geometry().right() < nextControlLeft);
  }

  void windowProperties() {
    FormUnderTest f;
    QCOMPARE(f.form->windowTitle(), QString("Identity(Split1,Split2)"));
    QCOMPARE(f.form->objectName(), QString("Form1"));
    QCOMPARE(f.form->size(), QSize(435, 192));  // no frame on this platform: the client is the whole window
    QCOMPARE(f.form->pos(), QPoint(490, 117));
    QCOMPARE(f.form->font().pixelSize(), 11);
    QCOMPARE(f.form->backgroundRole(), QPalette::Button);
    QCOMPARE(f.form->findChildren<QWidget*>().size(), 12);
    QVERIFY(!f.form->Label6->wordWrap());
  }

  void focusStartsInEdit1AndTabRunsTheOrder() {
    FormUnderTest f;
    f.form->show();
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QCOMPARE(QApplication::focusWidget(), f.form->Edit1);
    QCOMPARE(f.form->Edit1->selectedText(), QString("***"));

    f.form->Edit2->setText("typed name");
    const QList<QWidget*> order{f.form->Edit2,   f.form->Button1, f.form->Edit7,
                                f.form->Button2, f.form->Button3, f.form->Edit1};
    for (QWidget* expected : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), expected);
      if (auto* edit = qobject_cast<QLineEdit*>(expected)) QCOMPARE(edit->selectedText(), edit->text());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f.form->Button3);
  }

  void startWritesTheReportAndTheResultLine() {
    FormUnderTest f;
    test::CopyWorkedExampleSplits(f.dir);
    f.Type("split1.txt", "split2.txt", "results.txt");
    QTest::mouseClick(f.form->Button1, Qt::LeftButton);
    QCOMPARE(QString::fromStdString(test::ReadFile(f.dir / "results.txt")),
             QString::fromStdString(test::ReadDataFile("worked_example/results.txt")));
    QCOMPARE(f.form->Label6->text(), QString("Results you can find in file results.txt"));
    QVERIFY(f.messages.shown.empty());

    // A long name runs past the window's edge on one line.
    const QString longName = QString(120, 'r') + ".txt";
    f.form->Edit7->setText(longName);
    f.form->Button1Click();
    QCOMPARE(f.form->Label6->text(), "Results you can find in file " + longName);
    QVERIFY(f.form->Label6->geometry().right() > f.form->width());
    QCOMPARE(f.form->Label6->height(), 20);
  }

  void aFailingStartShowsTheErrorAndKeepsTheResultLine_data() {
    QTest::addColumn<QString>("edit1");
    QTest::addColumn<QString>("edit7");
    QTest::addColumn<QString>("shown");
    QTest::newRow("missing split") << "missing.txt"
                                   << "results.txt"
                                   << "File not found.";
    QTest::newRow("initial name") << "***"
                                  << "results.txt"
                                  << "I/O error 123.";
    QTest::newRow("results in a missing folder") << "split1.txt"
                                                 << "no/results.txt"
                                                 << "Invalid filename.";
  }

  void aFailingStartShowsTheErrorAndKeepsTheResultLine() {
    QFETCH(QString, edit1);
    QFETCH(QString, edit7);
    QFETCH(QString, shown);
    FormUnderTest f;
    test::CopyWorkedExampleSplits(f.dir);
    f.form->Label6->setText("earlier result line");
    f.Type(edit1, "split2.txt", edit7);
    f.form->Button1Click();
    QCOMPARE(f.messages.shown.size(), size_t{1});
    QCOMPARE(f.messages.shown[0].caption, QString(kTitle));
    QCOMPARE(f.messages.shown[0].text, shown);
    QVERIFY(f.messages.shown[0].icon == MessageIcon::Error);
    QCOMPARE(f.form->Label6->text(), QString("earlier result line"));
    QCOMPARE(f.form->Edit1->text(), edit1);
    QCOMPARE(f.endRequests, 0);
    QVERIFY(!test::FileExists(f.dir / "results.txt"));
  }

  // A read that fails in the middle of a split, through the file layer's seam.
  void aReadFailingMidSplitShowsTheError_data() {
    QTest::addColumn<QString>("failing");
    QTest::newRow("split 1") << "split1.txt";
    QTest::newRow("split 2") << "split2.txt";
  }

  void aReadFailingMidSplitShowsTheError() {
    QFETCH(QString, failing);
    const test::FailingReads files(LocalFiles(), failing.toStdString(), 20);
    FormUnderTest f(files);
    test::CopyWorkedExampleSplits(f.dir);
    test::WriteFile(f.dir / "results.txt", "old report");
    f.form->Label6->setText("earlier result line");
    f.Type("split1.txt", "split2.txt", "results.txt");
    f.form->Button1Click();
    QCOMPARE(f.messages.shown.size(), size_t{1});
    QCOMPARE(f.messages.shown[0].text, QString("I/O error 1005."));
    QVERIFY(f.messages.shown[0].icon == MessageIcon::Error);
    QCOMPARE(f.form->Label6->text(), QString("earlier result line"));
    QCOMPARE(test::ReadFile(f.dir / "results.txt"), std::string("old report"));
    QCOMPARE(f.endRequests, 0);
  }

  void differentSizesShowTheMessageAndEndTheProgram() {
    FormUnderTest f;
    test::CopyWorkedExampleSplits(f.dir);
    test::WriteFile(f.dir / "four.txt", "+a b\r\n+a b\r\n+a b\r\n+a b\r\n");
    f.Type("split1.txt", "four.txt", "results.txt");
    f.form->Button1Click();
    QCOMPARE(f.messages.shown.size(), size_t{1});
    QCOMPARE(f.messages.shown[0].caption, QString(kTitle));
    QCOMPARE(f.messages.shown[0].text,
             QString("Sizes of lists are different: First contains 6 lines, Second contains 4 lines"));
    QVERIFY(f.messages.shown[0].icon == MessageIcon::None);
    QCOMPARE(f.endRequests, 1);
    QVERIFY(!test::FileExists(f.dir / "results.txt"));
    QCOMPARE(f.form->Label6->text(), QString());
  }

  // Any byte string goes from data.txt into a field, to the file system at Start and back into
  // data.txt unchanged; a field shows valid UTF-8 as its characters.
  void fieldsKeepEveryByte_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("Latin-1") << QByteArray("caf\xE9.txt") << false;
    QTest::newRow("lone continuation bytes") << QByteArray("\x80x\xBF") << false;
    QTest::newRow("overlong two bytes") << QByteArray("a\xC0\xAF") << false;
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << false;
    QTest::newRow("cut-off sequences") << QByteArray("\xE2\x82x\xF0\x9F\x98") << false;
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("FF FE 80") << QByteArray("\xFF\xFE\x80") << false;
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("valid next to invalid") << QByteArray("\xC3\xA9\xE9") << false;
    QTest::newRow("valid multibyte") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80") << true;
    QTest::newRow("control characters") << QByteArray("tab\there\x01\x7F") << true;
  }

  void fieldsKeepEveryByte() {
    QFETCH(QByteArray, name);
    QFETCH(bool, utf8);
    const std::string split1 = name.toStdString();
    const std::string results = split1 + ".out";
    FormUnderTest f;
    test::CopyWorkedExampleSplits(f.dir);
    test::WriteFile(f.dir / split1, test::ReadDataFile("worked_example/split1.txt"));
    const std::string definition = split1 + "\r\nsplit2.txt\r\n" + results + "\r\n";
    test::WriteFile(f.dir / "data.txt", definition);

    f.form->Button2Click();
    QCOMPARE(QByteArray::fromStdString(f.form->Split1Name()), name);
    if (utf8) QCOMPARE(f.form->Edit1->text(), QString::fromUtf8(name));
    f.form->Button1Click();
    QCOMPARE(f.messages.shown.size(), size_t{0});
    const std::string report = test::ReadFile(f.dir / results);
    QCOMPARE(QByteArray::fromStdString(report.substr(0, report.find("\r\n"))),
             QByteArray::fromStdString("First split is taken from file  " + split1));
    test::WriteFile(f.dir / "data.txt", "");
    f.form->Button3Click();
    QCOMPARE(QByteArray::fromStdString(test::ReadFile(f.dir / "data.txt")), QByteArray::fromStdString(definition));
  }

  void taskButtonsRoundTripTheFieldsThroughDataTxt() {
    FormUnderTest f;
    test::WriteFile(f.dir / "data.txt", "an older definition, longer than the new one\r\n\r\n\r\n\r\n");
    f.Type(" split 1.txt", "split2.txt", "");
    QTest::mouseClick(f.form->Button3, Qt::LeftButton);
    QCOMPARE(test::ReadFile(f.dir / "data.txt"), std::string(" split 1.txt\r\nsplit2.txt\r\n\r\n"));
    f.Type("a", "b", "c");
    QTest::mouseClick(f.form->Button2, Qt::LeftButton);
    QCOMPARE(f.form->Edit1->text(), QString(" split 1.txt"));
    QCOMPARE(f.form->Edit2->text(), QString("split2.txt"));
    QCOMPARE(f.form->Edit7->text(), QString());
    QVERIFY(f.messages.shown.empty());
    QCOMPARE(f.form->Label6->text(), QString());
  }

  void taskButtonFailuresShowTheErrorAndKeepFieldsAndFile() {
    test::MemoryFiles files;
    FormUnderTest f(files);
    f.form->Button2Click();  // no data.txt yet
    QCOMPARE(f.messages.shown.size(), size_t{1});
    QCOMPARE(f.messages.shown[0].text, QString("File not found."));
    QCOMPARE(f.form->Edit1->text(), QString("***"));

    files.files["data.txt"] = "old\r\n\r\n\r\n";
    files.writeCapacity["data.txt"] = 4;
    f.form->Button3Click();
    QCOMPARE(f.messages.shown.size(), size_t{2});
    QCOMPARE(f.messages.shown[1].text, QString("I/O error 112."));
    QCOMPARE(files.files["data.txt"], std::string("old\r\n\r\n\r\n"));
  }

  // A file manager names a dropped file by a URL whose percent-escapes are the name's bytes.
  void aDroppedFileGivesItsName_data() {
    QTest::addColumn<QByteArray>("uriList");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("spaces") << QByteArray("file:///home/user/my%20splits/split%201.txt\r\n")
                            << QByteArray("/home/user/my splits/split 1.txt");
    QTest::newRow("UTF-8") << QByteArray("file:///tmp/caf%C3%A9%25.txt\r\n") << QByteArray("/tmp/caf\xC3\xA9%.txt");
    QTest::newRow("Latin-1") << QByteArray("file:///tmp/caf%E9.txt\r\n") << QByteArray("/tmp/caf\xE9.txt");
  }

  void aDroppedFileGivesItsName() {
    QFETCH(QByteArray, uriList);
    QFETCH(QByteArray, name);
    FormUnderTest f;
    QMimeData data;
    data.setData("text/uri-list", uriList);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.form->Edit2, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.form->Edit2, &drop);
    QCOMPARE(QByteArray::fromStdString(f.form->Split2Name()), name);
    QCOMPARE(f.form->Edit1->text(), QString("***"));
  }

  void applicationTitle_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case") << "C:/Programs/COMPARE.EXE"
                                << "Compare";
    QTest::newRow("cut at the first point") << "/opt/Split.Tool.exe"
                                            << "Split";
    QTest::newRow("first character kept") << "/usr/bin/identity"
                                          << "identity";
    QTest::newRow("no folder") << "MyTool"
                               << "Mytool";
    QTest::newRow("starts with a point") << "/x/.hidden"
                                         << "";
  }

  void applicationTitle() {
    QFETCH(QString, executable);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(executable), title);

    // Qt shows the application's name where a caption is empty: an empty title must stay blank
    // there instead of becoming the executable's name.
    const QString testName = QCoreApplication::applicationName();
    SetApplicationTitle(ApplicationTitle(executable));
    const QString shown = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(testName);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.trimmed(), title);
  }

  void anErrorEndsTheCommandWithItsMessage_data() {
    QTest::addColumn<int>("thrown");
    QTest::addColumn<QString>("shown");
    QTest::newRow("I/O error") << static_cast<int>(Thrown::InOutError) << "File not found.";
    QTest::newRow("standard error") << static_cast<int>(Thrown::StandardError) << "Something broke.";
    QTest::newRow("out of memory") << static_cast<int>(Thrown::OutOfMemory) << "Out of memory.";
    QTest::newRow("anything else") << static_cast<int>(Thrown::Other) << "Unknown error.";
  }

  void anErrorEndsTheCommandWithItsMessage() {
    QFETCH(int, thrown);
    QFETCH(QString, shown);
    RecordingPresenter messages;
    bool ranOn = false;
    RunCommand(
        [&] {
          switch (static_cast<Thrown>(thrown)) {
            case Thrown::InOutError:
              throw EInOutError(io_code::kFileNotFound);
            case Thrown::StandardError:
              throw std::runtime_error("Something broke");
            case Thrown::OutOfMemory:
              throw std::bad_alloc();
            case Thrown::Other:
              throw 42;
          }
          ranOn = true;
        },
        messages, kTitle);
    QVERIFY(!ranOn);
    QCOMPARE(messages.shown.size(), size_t{1});
    QCOMPARE(messages.shown[0].caption, QString(kTitle));
    QCOMPARE(messages.shown[0].text, shown);
    QVERIFY(messages.shown[0].icon == MessageIcon::Error);
  }

  // The real boxes: caption, icon, one "OK" button centred under the text, room for the whole
  // caption, dismissed by Escape and by Enter.
  void realMessageBoxes_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("message, Escape") << static_cast<int>(MessageIcon::None) << static_cast<int>(Qt::Key_Escape)
                                     << "Caption"
                                     << "Some <b>text</b>";
    QTest::newRow("error, Enter") << static_cast<int>(MessageIcon::Error) << static_cast<int>(Qt::Key_Return)
                                  << "Caption"
                                  << "Some <b>text</b>";
    QTest::newRow("narrow error") << static_cast<int>(MessageIcon::Error) << static_cast<int>(Qt::Key_Return)
                                  << "identity"
                                  << "x";
    QTest::newRow("long text") << static_cast<int>(MessageIcon::None) << static_cast<int>(Qt::Key_Escape) << "identity"
                               << QString("Sizes of lists are different: ").repeated(8);
  }

  void realMessageBoxes() {
    QFETCH(int, icon);
    QFETCH(int, key);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QString seenCaption, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QStringList buttons;
    int okCentreOffset = 0, okTop = 0, textBottom = 0, width = 0;
    MessageBoxWatcher watcher([&](QMessageBox& box) {
      seenCaption = box.windowTitle();
      seenText = box.text();
      seenIcon = box.icon();
      for (QAbstractButton* button : box.buttons()) buttons << button->text().remove('&');
      if (QAbstractButton* ok = box.buttons().value(0)) {
        const QRect okPlace(ok->mapTo(&box, QPoint(0, 0)), ok->size());
        okCentreOffset = okPlace.center().x() - box.rect().center().x();
        okTop = okPlace.top();
      }
      if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) textBottom = label->geometry().bottom();
      width = box.width();
      QTest::keyClick(&box, static_cast<Qt::Key>(key));
    });
    ModalMessagePresenter presenter;
    presenter.Show(caption, text, static_cast<MessageIcon>(icon));
    QVERIFY2(watcher.Inspected(), "the box showed");
    QVERIFY2(!watcher.ClosedByTimeout(), "the key closed the box");
    QCOMPARE(seenCaption, caption);
    QCOMPARE(seenText, text);
    QCOMPARE(seenIcon,
             static_cast<MessageIcon>(icon) == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    QCOMPARE(buttons, QStringList{"OK"});
    QVERIFY2(std::abs(okCentreOffset) <= 1, "OK is centred");
    QVERIFY2(okTop > textBottom, "OK is under the text");
    // Room for the caption and, beside it, the window's icon and its title-bar buttons.
    const int captionWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption);
    QVERIFY2(width >= captionWidth + 96,
             qPrintable(QString("box %1 wide for a caption %2 wide").arg(width).arg(captionWidth)));
  }
};

}  // namespace identity

QTEST_MAIN(identity::TForm1Test)
#include "tform1_test.moc"
