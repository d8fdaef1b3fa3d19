// Figure colours for light and dark palettes, and the pairs' dice marks.
#include "windows/look/FigureLook.h"

#include <QPainter>
#include <QPalette>
#include <array>
#include <cmath>

namespace velnor {

namespace {

// Undoes the sRGB gamma of a channel given as 0 to 1, since luminance is a sum of linear light:
// 0.5 comes to about 0.214. Near black the curve is a straight line.
double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor FixedRgb(TColor colour) {
  const TRgb rgb = DefaultRgb(colour);
  return QColor(rgb.r, rgb.g, rgb.b);
}

// Dot places on a die's face, in units of the dots' spacing from its centre.
struct Dot {
  int x, y;
};
// The order matters, since DrawPairMark takes an even number from the front: two give a diagonal,
// four the corners, six add the middles of the left and right sides.
constexpr std::array<Dot, 6> kSideDots{{{-1, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, 0}, {1, 0}}};

}  // namespace

double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

// The order of the arguments doesn't matter. The 0.05 keeps the divisor above zero for black:
// black against white gives 1.05 / 0.05 = 21.
double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FigureFill(TColor colour, const QPalette& palette) {
  if (colour != TColor::clBtnHighlight) return FixedRgb(colour);
  const QColor light = palette.color(QPalette::Light);
  return RelativeLuminance(light) > RelativeLuminance(FixedRgb(TColor::clYellow)) ? light : QColor(Qt::white);
}

QColor FigureOutlineColour(const QPalette& palette) {
  const QColor face = palette.color(QPalette::Button);
  // A tie goes to black. The switch comes at a luminance of about 0.18, not at half, so a medium
  // grey face still gets black.
  return ContrastRatio(Qt::black, face) >= ContrastRatio(Qt::white, face) ? QColor(Qt::black) : QColor(Qt::white);
}

void DrawPairMark(QPainter& painter, int pair, QPointF centre, const QColor& fill) {
  constexpr double kSpacing = 9;   // pixels between neighbouring dots
  constexpr double kRadius = 3.5;  // big enough to read at a glance, small enough for six
  // Pairs count from 0, and a pair above 5 could read past the end of kSideDots.
  const int dots = pair + 1;
  const QColor ink = ContrastRatio(Qt::black, fill) >= ContrastRatio(Qt::white, fill) ? Qt::black : Qt::white;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  auto dot = [&](Dot d) { painter.drawEllipse(centre + QPointF(d.x, d.y) * kSpacing, kRadius, kRadius); };
  if (dots % 2 == 1) dot({0, 0});  // odd faces have the middle dot
  // Rounds down to an even count, as the middle dot is already drawn: pair 4 has 5 dots, the
  // middle one and the first four of the table.
  for (int i = 0; i < dots / 2 * 2; ++i) dot(kSideDots[static_cast<std::size_t>(i)]);
  painter.restore();
}

QColor VerdictInk(bool inPlace) { return inPlace ? QColor(0, 112, 0) : QColor(192, 0, 0); }

void DrawPlaceNumber(QPainter& painter, int place, QPointF centre) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  // Drawn in by half the rim's one pixel, so that the rim's outer edge falls at kVerdictRadius:
  // 7.5 + 0.5 = 8.
  const QRectF disc(centre - QPointF(kVerdictRadius - 0.5, kVerdictRadius - 0.5),
                    QSizeF(2 * kVerdictRadius - 1, 2 * kVerdictRadius - 1));
  painter.drawEllipse(disc);
  QFont font = painter.font();
  // In the board's pixels, as the painter is scaled: 12 of them at 100 %, more at every scale.
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(disc, Qt::AlignCenter, QString::number(place));
  painter.restore();
}

void DrawVerdictMark(QPainter& painter, bool inPlace, QPointF centre) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawEllipse(centre, kVerdictRadius - 0.5, kVerdictRadius - 0.5);
  painter.setPen(QPen(VerdictInk(inPlace), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  if (inPlace) {
    const QPointF tick[] = {centre + QPointF(-4, 0), centre + QPointF(-1.5, 3), centre + QPointF(4, -3.5)};
    painter.drawPolyline(tick, 3);
  } else {
    // The ends lie about 4.9 from the centre, and with half the pen's width reach 6.2, within the
    // rim's inner edge at 7.
    constexpr double arm = 3.5;
    painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
  }
  painter.restore();
}

}  // namespace velnor
