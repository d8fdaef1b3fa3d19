// The main window's scale: the player's choice (Настройки → Масштаб) and the factor it gives.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace velnor {

// A fixed percentage (100, the default, is the game as written), the window's size (the
// client area's 421 x 241 grown or shrunk to fit it, its proportions kept), or the system
// font's (the factor that makes the game's 8-point text the desktop font's size).
class TViewScale {
 public:
  enum class TKind { Percent, FitWindow, SystemFont };

  static constexpr QSize kClientSize{421, 241};

  // From the settings' value (kScaleItems, TOptionId::Scale); anything unknown is 100 %.
  static TViewScale FromSetting(const QString& value);
  QString Setting() const;

  TKind Kind() const { return kind_; }
  bool operator==(const TViewScale& other) const { return kind_ == other.kind_ && percent_ == other.percent_; }

  // The factor for the chosen size, given the room the client area has: the window's for
  // FitWindow; for the others the most the screen allows, so that the window always fits.
  double Factor(QSize room) const;

  // The desktop font's point size over 8, within 1 and 4: never smaller than the game.
  static double SystemFontFactor();
  // The largest factor at which the client area fits in room.
  static double FitFactor(QSize room);

 private:
  TViewScale(TKind kind, int percent) : kind_(kind), percent_(percent) {}
  TKind kind_;
  int percent_;
};

// A rectangle written in the client area's units, at the given factor, placed from origin.
// Edges are rounded, not sizes, so neighbours stay neighbours.
QRect ScaledRect(const QRect& written, double factor, QPoint origin = QPoint());
// A length in the client area's units at the given factor, at least 1.
int ScaledLength(int written, double factor);

}  // namespace velnor
