// The smallest Qt Widgets program the game is compared with: a main window, a menu bar, a status bar.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Minimal");
  // One menu so that the bar has its height, as the game's bar has.
  window.menuBar()->addMenu("File")->addAction("Close", &window, &QWidget::close);
  window.statusBar();
  window.resize(429, 295);
  window.show();
  return app.exec();
}
