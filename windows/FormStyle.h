// What every window of the game shares: its font and its place on the screen.
#pragma once

#include <QFont>

class QWidget;

namespace velnor {

// The system's sans serif at the given pixel height; the windows use 11.
QFont FormFont(int pixelHeight = 11);

// Puts the window's frame in the middle of the available area of its screen.
void CentreOnScreen(QWidget& window);

}  // namespace velnor
