#include "ui/message_presenter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QMessageBox>

namespace identity {

namespace {

// Beside its caption the window manager draws the box's icon and its title-bar buttons; with
// less room than this it shortens the caption.
constexpr int kTitleBarDecorationWidth = 128;

int CaptionRoomWidth(const QString& caption) {
  return QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption) +
         kTitleBarDecorationWidth;
}

}  // namespace

void ModalMessagePresenter::Show(const QString& caption, const QString& text, MessageIcon icon) {
  QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                  QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // file names are shown as typed, never as markup
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  // The button row spans the box, so a wide enough row makes the box wide enough for its caption.
  auto* buttons = box.findChild<QDialogButtonBox*>();
  buttons->setCenterButtons(true);
  buttons->setMinimumWidth(CaptionRoomWidth(caption));
  box.exec();
}

}  // namespace identity
