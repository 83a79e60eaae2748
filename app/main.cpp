#include <QApplication>
#include <QIcon>

#include "ui/application_title.h"
#include "ui/message_presenter.h"
#include "ui/tform1.h"

int main(int, char** argv) {
  // The program reads no command-line argument, and Qt gets only the program's name: its own
  // options (-qwindowtitle, -style, -platform, ...) would change the window. QT_QPA_PLATFORM
  // still chooses the platform.
  char fallbackName[] = "identity";
  int qtArgumentCount = 1;
  char* qtArguments[] = {argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
  QApplication application(qtArgumentCount, qtArguments);

  const QString title = identity::ApplicationTitle(QCoreApplication::applicationFilePath());
  identity::SetApplicationTitle(title);  // names the taskbar entry; the window keeps its own caption
  QApplication::setWindowIcon(QIcon(":/identity.png"));
  // Lets the desktop match the window to its menu entry, whose file is named by the application id.
  QApplication::setDesktopFileName(QStringLiteral(IDENTITY_APP_ID));

  identity::ModalMessagePresenter messages;
  identity::TForm1 Form1({title, messages, [] { QCoreApplication::exit(0); }});
  Form1.show();
  return QApplication::exec();
}
