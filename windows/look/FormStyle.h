// What every window of the game shares: its font, and captions narrowed to fit.
#pragma once

#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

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

// Narrows the button's font until its caption fits between its edges. The stretch found is
// remembered between runs (TFontMemory) and taken from there without measuring; a
// remembered caption is measured again the first time its button is enabled or disabled
// once its window is shown, when a game is being played.
void FitCaption(QPushButton& button);

}  // namespace velnor
