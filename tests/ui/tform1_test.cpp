#include "tform1.h"

#include <unistd.h>

#include <QApplication>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "application_title.h"
#include "fakes.h"
#include "fault_files.h"
#include "temp_dir.h"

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
  RecordingPresenter messages;
  int endRequests = 0;
  std::unique_ptr<TForm1> form;

  explicit FormUnderTest(const FileAccess& files = LocalFiles()) {
    if (chdir(dir.Path().c_str()) != 0) qFatal("cannot enter the test folder");
    form = std::make_unique<TForm1>(FormServices{kTitle, messages, [this] { ++endRequests; }, files});
  }
  ~FormUnderTest() {
    form.reset();
    if (chdir("/") != 0) qWarning("cannot leave the test folder");
  }

  void Type(const QString& edit1, const QString& edit2, const QString& edit7) {
    form->Edit1->setText(edit1);
    form->Edit2->setText(edit2);
    form->Edit7->setText(edit7);
  }
};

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

  void taskButtonsRoundTripTheFieldsThroughDataTxt() {
    FormUnderTest f;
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

  void aDroppedFileGivesItsLocalPath() {
    FormUnderTest f;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/home/user/my splits/split 1.txt")});
    data.setText("file:///home/user/my%20splits/split%201.txt");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.form->Edit2, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.form->Edit2, &drop);
    QCOMPARE(f.form->Edit2->text(), QString("/home/user/my splits/split 1.txt"));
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
  }

  // The real boxes: caption, icon, one "OK" button, dismissed by Escape and by Enter.
  void realMessageBoxes_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("key");
    QTest::newRow("message, Escape") << static_cast<int>(MessageIcon::None) << static_cast<int>(Qt::Key_Escape);
    QTest::newRow("error, Enter") << static_cast<int>(MessageIcon::Error) << static_cast<int>(Qt::Key_Return);
  }

  void realMessageBoxes() {
    QFETCH(int, icon);
    QFETCH(int, key);
    QMessageBox* seen = nullptr;
    QString caption, text;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
      seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (seen == nullptr) return;
      caption = seen->windowTitle();
      text = seen->text();
      seenIcon = seen->icon();
      for (QAbstractButton* button : seen->buttons()) buttons << button->text().remove('&');
      QTest::keyClick(seen, static_cast<Qt::Key>(key));
    });
    ModalMessagePresenter presenter;
    presenter.Show("Caption", "Some <b>text</b>", static_cast<MessageIcon>(icon));
    QVERIFY(seen != nullptr);
    QCOMPARE(caption, QString("Caption"));
    QCOMPARE(text, QString("Some <b>text</b>"));
    QCOMPARE(seenIcon,
             static_cast<MessageIcon>(icon) == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    QCOMPARE(buttons, QStringList{"OK"});
  }
};

}  // namespace identity

QTEST_MAIN(identity::TForm1Test)
#include "tform1_test.moc"
