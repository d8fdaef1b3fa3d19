// A panel in the button-face colour framed by an outer and an inner one-pixel bevel.
#pragma once

#include <QWidget>

namespace velnor {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// Raised: light on the top and left edges, shadow on the bottom and right; lowered:
// the other way round. The outer bevel lies on the panel's edge, the inner one just
// inside it. The light and shadow come from the palette (Light and Dark).
class TBevelPanel : public QWidget {
  Q_OBJECT

 public:
  TBevelPanel(TBevelCut outer, TBevelCut inner, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TBevelCut outer_;
  TBevelCut inner_;
};

}  // namespace velnor
