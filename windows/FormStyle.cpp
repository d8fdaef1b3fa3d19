// The shared font and screen centring.
#include "windows/FormStyle.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace velnor {

QFont FormFont(int pixelHeight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  return font;
}

QFont NarrowedToFit(QFont font, const QString& text, int room) {
  constexpr int kNarrowest = 70;  // percent; narrower lettering stops being legible
  for (int stretch = 95; QFontMetrics(font).horizontalAdvance(text) > room && stretch >= kNarrowest; stretch -= 5)
    font.setStretch(stretch);
  return font;
}

void FitCaption(QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const int room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
  button.setFont(NarrowedToFit(button.font(), button.text(), room));
}

void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

}  // namespace velnor
