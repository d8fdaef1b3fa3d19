// Tells once when the first window has been painted and put on screen.
#pragma once

#include <QObject>
#include <functional>

namespace velnor::bench {

// Installed on the application, it watches for the first paint event of any widget
// and calls done once the event loop is back from that paint, that is, after the
// whole window has been painted and flushed. The watch removes itself afterwards.
class FirstPaintWatch : public QObject {
 public:
  explicit FirstPaintWatch(std::function<void()> done, QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> done_;
  bool seen_ = false;
};

}  // namespace velnor::bench
