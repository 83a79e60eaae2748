#include "ui/application_title.h"

#include <QCoreApplication>

namespace identity {

QString ApplicationTitle(const QString& executablePath) {
  const QString fileName = executablePath.section('/', -1);
  const QString name = fileName.section('.', 0, 0);
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}

void SetApplicationTitle(const QString& title) {
  QCoreApplication::setApplicationName(title.isEmpty() ? QStringLiteral(" ") : title);
}

}  // namespace identity
