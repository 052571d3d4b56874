// The classic faces the windows are drawn in, at the sizes they were
// designed for. Sizes in pixels do not follow the system's text size.
#pragma once

#include <QFont>

namespace kvist {

// "MS Sans Serif", the windows' own face.
QFont sansFont(int pixels = 11, bool bold = false);
// "Courier New" at 8 points: the log view, the example line, help.
QFont courierFont();
// "Courier New" in pixels: the overview's table.
QFont courierPixelFont(int pixels);
// The same, marked as of fixed pitch: the result window.
QFont fixedCourierFont(int pixels);
// "Arial Narrow", bold: the save question.
QFont narrowBoldFont(int pixels);
// "Arial" in pixels: the overview's map and chart.
QFont arialFont(int pixels);
// "Comic Sans MS": the own call in the entry row.
QFont comicFont(int pixels);

// The program's windows name the classic Windows faces. Where a face is not
// installed, its metric-compatible Liberation face stands in for it.
void installFontSubstitutes();

} // namespace kvist
