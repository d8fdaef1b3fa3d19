// A menu whose items are made when they are first needed, not before the window's first paint.
#pragma once

#include <QObject>
#include <functional>

class QMenu;
class QWidget;

namespace velnor {

// The menu's title is on the menu bar at once; its items, made by fill, need not be made
// before the first paint, where they are not seen. fill runs once: at Fill(), or, after
// FillAfterFirstPaint, once the window's first paint is done, or as the menu is first
// opened if that comes sooner. The menu is the same either way.
class TDeferredMenu : public QObject {
 public:
  TDeferredMenu(QMenu& menu, std::function<void()> fill, QObject* parent);

  void Fill();
  void FillAfterFirstPaint(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMenu& menu_;
  std::function<void()> fill_;
  QWidget* window_ = nullptr;  // whose first paint is awaited
};

}  // namespace velnor
