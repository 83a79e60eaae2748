#include "ui/form_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace identity {

namespace {

QString FormFamily() {
  // Narrow enough for the button captions at 11 pixels, in order of likeness.
  static const QStringList candidates{"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo",
                                      "DejaVu Sans Condensed"};
  for (const QString& family : candidates)
    if (QFontDatabase::hasFamily(family)) return family;
  return {};
}

}  // namespace

QFont FormFont(int pixelSize, bool bold) {
  static const QString family = FormFamily();
  QFont font;
  if (!family.isEmpty()) font.setFamily(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace identity
