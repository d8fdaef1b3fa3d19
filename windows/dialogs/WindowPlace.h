// Where the game's windows go on the screen: wholly on it, dialogs over their owner.
#pragma once

// A library of its own (velnor_window_place), which the statistics module links as the
// game's windows do, so that its window is placed as every dialog is.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace velnor {

// Puts the window's frame in the middle of the available area of its screen.
void CentreOnScreen(QWidget& window);

// Where a frame goes to lie wholly on the available area: where it is, when it does; else
// moved just enough, or to the area's left (top) edge when it is wider (taller) than the area.
QPoint KeptOnScreen(const QRect& frame, const QRect& available);

// The window's frame: the window manager's once the window is shown, else a usual one.
QMargins FrameMargins(const QWidget& window);

// The largest size the window may take for its frame to fit on the available area of its
// owner's screen (of its own, without an owner).
QSize RoomOnScreen(const QWidget& window);

// Moves the window's frame to topLeft, or just enough to lie wholly on the available area
// of the screen there (of the window's own screen when that point is on none).
void PlaceOnScreen(QWidget& window, QPoint topLeft);

// Centres the window's frame over its parent's (on the screen when it has none), moved
// just enough to lie wholly on that screen's available area.
void PlaceOverOwner(QWidget& window);

}  // namespace velnor
