#pragma once

#include <QString>

namespace identity {

// The title of the message boxes, from the executable's file name: the folder and everything
// from the first "." on are dropped, the first character stays, the rest goes to lower case.
// COMPARE.EXE gives "Compare", Split.Tool.exe gives "Split".
QString ApplicationTitle(const QString& executablePath);

}  // namespace identity
