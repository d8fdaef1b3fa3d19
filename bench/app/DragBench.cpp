// Times piece moves and records the repainted regions.
#include "bench/app/DragBench.h"

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <algorithm>
#include <numeric>

#include "bench/BenchTable.h"
#include "bench/MonotonicClock.h"
#include "game/Board.h"
#include "game/PieceDrag.h"

namespace velnor::bench {

namespace {
constexpr int kPair = 5;  // the uppermost piece: a press on its box can only take it
const QPoint kHome(SlotLeft(kPair), kSlotTop);

// The rectangles of a QRegion do not overlap, so their areas add up without counting a pixel
// twice.
long Area(const QRegion& region) {
  long area = 0;
  for (const QRect& r : region) area += static_cast<long>(r.width()) * r.height();
  return area;
}

// A path of pointer positions in strip coordinates that runs back and forth past
// every edge of the strip (triangle waves of different periods in x and y).
QPoint PathPoint(int i) {
  // Climbs from low in whole steps and comes back, with a period of 2 * span. For x, span is 410 /
  // 7 = 58, so the wave peaks at -20 + 7 * 58 = 386 and repeats after 116 moves. For y, span is
  // 104 / 3 = 34, the peak is 82 and the period 68.
  auto wave = [](int i, int low, int high, int step) {
    const int span = (high - low) / step;
    const int k = i % (2 * span);
    return low + step * (k < span ? k : 2 * span - k);
  };
  return {wave(i, -20, 390, 7), wave(i, -20, 84, 3)};
}
}  // namespace

DragBench::DragBench(const GameControls& controls, QObject* parent)
    : QObject(parent), controls_(controls) {}

// Takes the limits from the game's own clamping, so a pointer beyond an edge gives the box the
// piece should stop at.
QRect DragBench::ExpectedBox(QPoint pointer) const {
  const TPoint at = TPieceDrag::Clamped(pointer.x() - grab_.x(), pointer.y() - grab_.y());
  return {at.x, at.y, kFigureWidth, kFigureHeight};
}

bool DragBench::eventFilter(QObject* watched, QEvent* event) {
  if (recording_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
    // Widgets under a strip that does not paint every pixel itself repaint the same
    // area first; any widget's paint counts, in the strip's coordinates.
    auto* widget = static_cast<QWidget*>(watched);
    // Both origins are taken in window coordinates, and their difference shifts the widget's
    // region into the strip's. With the widget at (0, 0) and the strip at (10, 50), the offset is
    // (-10, -50).
    const QPoint offset = widget->mapTo(controls_.window, QPoint()) - controls_.board->mapTo(controls_.window, QPoint());
    const QRegion onBoard = static_cast<QPaintEvent*>(event)->region().translated(offset);
    if (widget == controls_.board) {
      ++result_.paintsOnBoard;
      result_.paintedPixels += Area(onBoard);
    } else {
      ++result_.paintsOfOthers;
    }
    paintedThisMove_ += onBoard;
    // Counts paint events, not pixels: one event that leaves both boxes adds one, however far it
    // reaches.
    if (!(onBoard - (QRegion(oldBox_) + QRegion(newBox_))).isEmpty()) ++result_.paintsOutside;
  }
  return false;
}

void DragBench::Move(QPoint pointer) {
  QWindow* window = controls_.window->windowHandle();
  QTest::mouseMove(window, controls_.board->mapTo(controls_.window, pointer));
}

DragResult DragBench::Run(int moves) {
  result_ = DragResult{};
  QWidget* board = controls_.board;
  if (!board || !board->isVisible() || !controls_.window->windowHandle()) {
    result_.problem = "the board strip pn2 is not shown";
    return result_;
  }
  QWindow* window = controls_.window->windowHandle();
  // The filter sits on the application because paints of the widgets under the strip count too,
  // not just those of the strip.
  QApplication::instance()->installEventFilter(this);

  const QPoint press = kHome + QPoint(kFigureWidth / 2, kFigureHeight / 2);
  // The pointer keeps this distance from the piece's corner during the drag; ExpectedBox subtracts
  // it.
  grab_ = press - kHome;
  newBox_ = QRect(kHome, QSize(kFigureWidth, kFigureHeight));
  QTest::mouseMove(window, board->mapTo(controls_.window, press));
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, board->mapTo(controls_.window, press));

  std::vector<double> times;
  times.reserve(moves);
  // With 5000 moves the first 500 go untimed, and i = 500 to 5499 are recorded.
  const int warmUp = moves / 10;
  for (int i = 0; i < warmUp + moves; ++i) {
    const QPoint pointer = PathPoint(i);
    // The boxes are tracked during the warm-up too, so the first recorded move starts from the
    // right old box.
    oldBox_ = newBox_;
    newBox_ = ExpectedBox(pointer);
    paintedThisMove_ = QRegion();
    recording_ = i >= warmUp;
    const long long start = MonotonicNs();
    Move(pointer);
    const long long ns = MonotonicNs() - start;
    if (!recording_) continue;
    times.push_back(static_cast<double>(ns) / 1000.0);
    // A move against an edge can leave the clamped box where it was, and then no repaint is
    // demanded of it.
    if (newBox_ != oldBox_) {
      ++result_.movesThatMoved;
      if (!(QRegion(newBox_) - paintedThisMove_).isEmpty()) ++result_.movesUnpainted;
    }
  }
  recording_ = false;
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier,
                      board->mapTo(controls_.window, PathPoint(warmUp + moves - 1)));
  QApplication::instance()->removeEventFilter(this);

  std::sort(times.begin(), times.end());
  result_.ran = true;
  result_.moves = static_cast<int>(times.size());
  // Needs at least one move: the mean divides by the number of samples, and the percentile below
  // reads an element.
  result_.meanUs = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
  result_.medianUs = Median(times);
  // Relies on the sort above. With 5000 samples this is index 4950, which leaves 49 samples after
  // it.
  result_.p99Us = times[times.size() * 99 / 100];
  return result_;
}

}  // namespace velnor::bench
