// The window's menu bar made without loading Qt's image format plugins for its overflow button.
#pragma once

class QMainWindow;
class QMenuBar;

namespace velnor {

// Makes the window's menu bar (QMainWindow::menuBar) as Qt does, with one difference in
// cost only. A menu bar's constructor gives its hidden overflow button the style's
// standard icon, three PNG files from Qt's resources; before its own PNG reader, Qt's
// image reader asks every image format plugin installed whether it reads the file, and so
// loads each of them (gif, ico, jpeg here: 1.9 million instructions before the first
// paint, none of them ever used by the game). The library paths are empty while the bar
// is made, then set back as they were, so the plugins are found again for any image read
// later; the icon is read by Qt's own PNG reader, as it is with the plugins loaded.
QMenuBar* MakeMenuBarWithoutImagePlugins(QMainWindow& window);

}  // namespace velnor
