#include "message_presenter.h"

#include <QMessageBox>

namespace identity {

void ModalMessagePresenter::Show(const QString& caption, const QString& text, MessageIcon icon) {
  QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                  QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // file names are shown as typed, never as markup
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace identity
