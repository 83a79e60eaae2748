#pragma once

#include <QFont>

namespace identity {

// The window's typeface at an exact pixel size. The form is laid out for "MS Sans Serif"; where
// it is missing, a sans-serif of similar width takes its place, so every caption fits its control.
QFont FormFont(int pixelSize, bool bold = false);

}  // namespace identity
