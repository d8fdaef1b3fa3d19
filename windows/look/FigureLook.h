// How a figure looks on its strip's palette: its fill and outline colours, and the mark
// that tells the pairs apart without their colours.
#pragma once

#include <QColor>
#include <QPointF>

#include "game/Board.h"

class QPainter;
class QPalette;

namespace velnor {

// The relative luminance of a colour (0 black to 1 white) and the contrast ratio of two
// colours (1 to 21), as the web's accessibility guidelines define them.
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);

// clBtnHighlight is the palette's Light colour, unless that is darker than the yellow
// circle (as in dark palettes): then plain white, so the "white" square stays the
// lightest figure. The other colours are fixed.
QColor FigureFill(TColor colour, const QPalette& palette);

// Black, the classic outline, unless white stands out more against the strip's face
// (the palette's Button colour): dark palettes get white outlines.
QColor FigureOutlineColour(const QPalette& palette);

// The colour-blind aid's mark of pair k (0..5): the dots of a die's face k + 1, centred
// on centre, in black or white, whichever stands out more against the fill. Each pair has
// its own face, so figures of the same shape differ even where their colours look alike.
void DrawPairMark(QPainter& painter, int pair, QPointF centre, const QColor& fill);

// The mark a piece gets after a check, a disc kVerdictRadius pixels round centre: a green
// tick when it is in place, a red cross when it is not. The shapes tell them apart
// without their colours, and the white disc with a black rim shows on every fill and face.
inline constexpr double kVerdictRadius = 8;
void DrawVerdictMark(QPainter& painter, bool inPlace, QPointF centre);
// The place (1 to 6) a piece out of place belongs in, drawn beside its cross: a black
// digit in a white disc of the verdict's size with a black rim, in the board's pixels, so
// that it grows with the strip and reads on every fill, face and palette.
void DrawPlaceNumber(QPainter& painter, int place, QPointF centre);
// The tick's and the cross's colours.
QColor VerdictInk(bool inPlace);

}  // namespace velnor
