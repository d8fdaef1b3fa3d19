// Looks up the game's controls by name.
#include "bench/app/GameControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QStringList>
#include <algorithm>

namespace velnor::bench {

namespace {
// The caption has to match the button's text exactly, and the first match wins. Null means that
// neither the name nor the caption was found.
QAbstractButton* FindButton(QWidget* window, const char* name, const QString& caption) {
  if (auto* button = window->findChild<QAbstractButton*>(name)) return button;
  const auto buttons = window->findChildren<QAbstractButton*>();
  const auto it = std::find_if(buttons.begin(), buttons.end(),
                               [&](QAbstractButton* b) { return b->text() == caption; });
  return it == buttons.end() ? nullptr : *it;
}
}  // namespace

GameControls GameControls::Find() {
  GameControls controls;
  // There is no break, so with several visible main windows the last one in the list is taken.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && qobject_cast<QMainWindow*>(top)) controls.window = top;
  }
  if (!controls.window) return controls;
  QWidget* window = controls.window;
  controls.board = window->findChild<QWidget*>("pn2");
  controls.check = FindButton(window, "Button1", QString::fromUtf8("Проверить размещение"));
  controls.generate = FindButton(window, "Button2", QString::fromUtf8("Сгенерировать"));
  controls.status = window->findChild<QWidget*>("SB");
  if (!controls.status) controls.status = window->findChild<QStatusBar*>();
  return controls;
}

// Without a window nothing else was looked up, so naming the window is enough. The result is empty
// when everything was found.
QString GameControls::Missing() const {
  if (!window) return "the main window";
  QStringList names;
  if (!board) names << "pn2";
  if (!check) names << "Button1";
  if (!generate) names << "Button2";
  if (!status) names << "SB";
  return names.join(", ");
}

QString GameControls::StatusText(int panel) const {
  if (!status) return {};
  if (auto* named = status->findChild<QLabel*>(QString("SB%1").arg(panel))) return named->text();
  auto labels = status->findChildren<QLabel*>();
  // The order of findChildren need not be the order on screen. Global positions are compared
  // because the labels may have different parents.
  std::sort(labels.begin(), labels.end(),
            [](QLabel* a, QLabel* b) { return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x(); });
  // A panel number past the last label gives an empty text; a negative one is not caught here, so
  // callers pass 0 or more.
  return panel < labels.size() ? labels[panel]->text() : QString();
}

}  // namespace velnor::bench
