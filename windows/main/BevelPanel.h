// A panel in the button-face colour framed by an outer and an inner one-pixel bevel.
#pragma once

#include <QWidget>

namespace velnor {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// Raised: light on the top and left edges, shadow on the bottom and right; lowered:
// the other way round. The outer bevel lies on the panel's edge, the inner one just
// inside it. The light and shadow come from the palette (Light and Dark). At a scale
// (SetScale, the main window's) each bevel is as many pixels wide as one pixel becomes.
class TBevelPanel : public QWidget {
  Q_OBJECT

 public:
  TBevelPanel(TBevelCut outer, TBevelCut inner, QWidget* parent);

  // The factor from the panel's written pixels to the screen's; 1 at first.
  void SetScale(double scale);
  double Scale() const { return scale_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TBevelCut outer_;
  TBevelCut inner_;
  double scale_ = 1;
};

}  // namespace velnor
