#include "ui/tedit.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <QUrl>
#include <limits>
#include <optional>
#include <string>

#include "ui/text_bytes.h"

namespace identity {

namespace {

// The path of the first file in a drop, as the file system's bytes; none when the drop holds
// no local file. The bytes come from the URL's percent-encoding: decoding the URL to text
// would turn a name that is not UTF-8 into replacement characters.
std::optional<std::string> DroppedFileName(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return std::nullopt;
  const QUrl& url = data->urls().constFirst();
  if (!url.isLocalFile()) return std::nullopt;
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) { setMaxLength(std::numeric_limits<int>::max()); }

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::ActiveWindowFocusReason:
      selectAll();
      break;
    default:
      break;
  }
}

void TEdit::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFileName(event->mimeData()))
    event->acceptProposedAction();
  else
    QLineEdit::dragEnterEvent(event);
}

void TEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (DroppedFileName(event->mimeData()))
    event->acceptProposedAction();
  else
    QLineEdit::dragMoveEvent(event);
}

void TEdit::dropEvent(QDropEvent* event) {
  const std::optional<std::string> name = DroppedFileName(event->mimeData());
  if (!name) {
    QLineEdit::dropEvent(event);
    return;
  }
  setText(FromBytes(*name));
  event->acceptProposedAction();
}

}  // namespace identity
