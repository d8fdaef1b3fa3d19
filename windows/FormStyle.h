// What every window of the game shares: its font and its place on the screen.
#pragma once

#include <QFont>

class QPushButton;
class QWidget;

namespace velnor {

// The system's sans serif at the given pixel height; the windows use 11.
QFont FormFont(int pixelHeight = 11);

// Gives the application's font (the menus', the message boxes') the sans serif hint of
// the windows' font, so that the font matcher resolves one typeface for the program, not two.
void InstallApplicationFont();

// The font narrowed (by its stretch, down to 70 %) until the text fits in room pixels:
// the captions were laid out for a narrower font than most systems' sans serif.
QFont NarrowedToFit(QFont font, const QString& text, int room);

// Narrows the button's font until its caption fits between its edges.
void FitCaption(QPushButton& button);

// Puts the window's frame in the middle of the available area of its screen.
void CentreOnScreen(QWidget& window);

}  // namespace velnor
