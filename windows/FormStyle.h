// What every window of the game shares: its font and its place on the screen.
#pragma once

#include <QFont>

class QPushButton;
class QWidget;

namespace velnor {

// The system's sans serif at the given pixel height; the windows use 11.
QFont FormFont(int pixelHeight = 11);

// Makes the windows' font the application's (the menus', the message boxes'): one font
// for the whole program, as the classic desktop's 8-point menus had, loaded once at start-up.
void InstallApplicationFont();

// The font narrowed (by its stretch, down to 70 %) until the text fits in room pixels:
// the captions were laid out for a narrower font than most systems' sans serif.
QFont NarrowedToFit(QFont font, const QString& text, int room);

// Narrows the button's font until its caption fits between its edges.
void FitCaption(QPushButton& button);

// Puts the window's frame in the middle of the available area of its screen.
void CentreOnScreen(QWidget& window);

}  // namespace velnor
