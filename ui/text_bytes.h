#pragma once

#include <QFile>
#include <QString>
#include <string>

namespace identity {

// Field texts are byte strings for the core; on this system they are file names in the
// local 8-bit encoding.
inline std::string ToBytes(const QString& text) { return QFile::encodeName(text).toStdString(); }
inline QString FromBytes(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

}  // namespace identity
