// The window every dialog and message box belongs to, and the scale they follow.
#pragma once

class QFont;
class QWidget;

namespace velnor {

// The main window registers itself here while it lives. Dialogs and message boxes are
// made its children (transient for it), so that a compositor that places windows itself
// (Wayland) puts them over the game, and the window manager gives them a dialog's
// caption buttons. A box opened while another modal window is up belongs to that one.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();
// The active modal window when one is shown, else the main window; null when neither.
QWidget* DialogOwner();

// The scale the main window is drawn at (its scaleFactor: 1 at 100 %, 2 at 200 %, or
// what fits the window or the desktop's font), which every dialog and message box follows;
// 1 without a main window.
double DialogScale();

// The font at the scale: its pixel or point size multiplied.
QFont ScaledFont(QFont font, double scale);

}  // namespace velnor
