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

void FitCaption(QPushButton& button) {
  constexpr int kNarrowest = 70;  // percent; narrower lettering stops being legible
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const int room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
  QFont font = button.font();
  int stretch = 100;
  while (QFontMetrics(font).horizontalAdvance(button.text()) > room && stretch > kNarrowest) {
    stretch -= 5;
    font.setStretch(stretch);
  }
  if (stretch != 100) button.setFont(font);
}

void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

}  // namespace velnor
