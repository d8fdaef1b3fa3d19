// The scale choices and the factors they give.
#include "windows/main/ViewScale.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <cmath>

#include "windows/settings/Options.h"

namespace velnor {

namespace {

constexpr double kLeast = 1;
constexpr double kMost = 4;

int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

TViewScale TViewScale::FromSetting(const QString& value) {
  if (value == QLatin1String("fit")) return TViewScale(TKind::FitWindow, 0);
  if (value == QLatin1String("font")) return TViewScale(TKind::SystemFont, 0);
  // The other choices are per cent, named by their numbers.
  for (const TChoiceItem& item : kScaleItems) {
    // Only a listed percentage gets as far as toInt, so an unlisted number such as "137" falls
    // through to 100.
    if (value == QLatin1String(item.value)) return TViewScale(TKind::Percent, value.toInt());
  }
  return TViewScale(TKind::Percent, 100);
}

QString TViewScale::Setting() const {
  switch (kind_) {
    case TKind::FitWindow: return QStringLiteral("fit");
    case TKind::SystemFont: return QStringLiteral("font");
    case TKind::Percent: break;
  }
  return QString::number(percent_);
}

// The fit is a ceiling for the font's factor and for percentages other than 100: 200 % in a room
// of 632 x 400 gives min(2, 632/421), about 1.5. Raising that ceiling to kLeast keeps a smaller
// room from shrinking either below 1; only FitWindow goes under it.
double TViewScale::Factor(QSize room) const {
  switch (kind_) {
    case TKind::FitWindow: return FitFactor(room);
    case TKind::SystemFont: return std::min(SystemFontFactor(), std::max(FitFactor(room), kLeast));
    case TKind::Percent: break;
  }
  // 100 % is the game as written, whatever the screen.
  return percent_ == 100 ? 1.0 : std::min(percent_ / 100.0, std::max(FitFactor(room), kLeast));
}

double TViewScale::SystemFontFactor() {
  // A font sized in pixels reports a point size of -1, hence the second way of measuring below.
  const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  // The game's text is 8 points (11 pixels at 96 dots an inch).
  const double factor = font.pointSizeF() > 0 ? font.pointSizeF() / 8 : QFontInfo(font).pixelSize() / 11.0;
  return std::clamp(factor, kLeast, kMost);
}

double TViewScale::FitFactor(QSize room) {
  // An empty room would otherwise give a zero or negative factor.
  if (room.isEmpty()) return kLeast;
  return std::min(static_cast<double>(room.width()) / kClientSize.width(),
                  static_cast<double>(room.height()) / kClientSize.height());
}

QRect ScaledRect(const QRect& written, double factor, QPoint origin) {
  const QPoint topLeft(Round(written.left() * factor), Round(written.top() * factor));
  // The far edge is rounded from its own written position: at 1.5, left 10 and width 5 span 15 to
  // 23, and a neighbour written at 15 starts at 23 too.
  const QPoint end(Round((written.left() + written.width()) * factor), Round((written.top() + written.height()) * factor));
  // QRect's second corner is inclusive, so one pixel comes off.
  return QRect(topLeft + origin, end + origin - QPoint(1, 1));
}

int ScaledLength(int written, double factor) { return std::max(Round(written * factor), 1); }

}  // namespace velnor
