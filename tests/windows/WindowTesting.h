// What the window tests share: the three windows as start-up makes them, in a scratch
// folder, and a script that answers modal windows while a handler waits for them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "windows/main/Unit1.h"
#include "windows/dialogs/Unit2.h"
#include "windows/dialogs/Unit3.h"
#include "tests/support/SeededRandom.h"

class QMessageBox;
class QLabel;

namespace velnor::test {

// The child of the given name and type; fails the test (returns null) when missing.
template <typename T>
T* Child(const QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(QLatin1String(name));
  if (!child) QTest::qFail(qPrintable(QStringLiteral("no child %1").arg(QLatin1String(name))), __FILE__, __LINE__);
  return child;
}

// Whether the window belongs to the game's main window as a dialog: its child and transient
// for it, without minimise and maximise buttons, and centred over it (moved just enough to
// lie wholly on the screen's available area).
bool OpensOverMainWindow(const QWidget* window);

// The title the boxes must carry: the title rule applied to this test program,
// e.g. "Gameplaytest".
QString ExpectedTitle();

// Types the text into the widget as key presses, one character each; unlike
// QTest::keyClicks it takes any letters, Cyrillic ones too.
void TypeText(QWidget* widget, const QString& text);

// For a test's child process: the test's environment with HOME and the XDG config, data
// and cache folders in home, so that nothing of the child reaches another's files.
QProcessEnvironment EnvironmentAtHome(const QString& home);

// Reads what the process writes on its standard output until it has said text or ended,
// however long that takes; all it said.
QByteArray ReadUntil(QProcess& process, const QByteArray& text);

// Paints at once what the windows were asked to repaint (the update requests Qt has
// posted), as the event loop would next: no time is given for it.
void PaintPending();

class TWindows;

// A key pressed in the main window, made active again first: a closed modal window
// may have left no window active, and shortcuts go to the active one.
void PressKey(TWindows& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// frmMain, AboutBox and InNM created in start-up's order, frmMain shown, with the
// current folder a fresh empty one (where Record.txt lives) for the fixture's life.
class TWindows {
 public:
  // Perfect games go to results when given, else to Record.txt.
  explicit TWindows(IResultsStore* results = nullptr);
  ~TWindows();

  QString RecordPath() const;           // Record.txt in the scratch folder
  void WriteRecord(const QByteArray& bytes) const;
  QByteArray ReadRecord() const;        // empty when there is no file

  QString StatusText(int panel) const;  // SB's panel 0 or 1
  QPoint PieceCentre(int pair) const;   // in pn2's coordinates, at the window's scale
  // Drags piece pair with the left button from its centre to (left, top).
  void DragPiece(int pair, int left, int top) const;
  // Runs the memorise phase to its end by calling the tick handler.
  void FinishMemorising();

  // A fixed pattern sequence: a game checked without a move is then never perfect by
  // chance, which with patterns from the clock happened once in 720 games.
  static constexpr std::uint32_t kPatternSeed = 1;
  TSeededRandom Random{kPatternSeed};
  TfrmMain frmMain;
  TAboutBox& AboutBox = frmMain.AboutBox();
  TInNM& InNM = frmMain.InNM();
  QWidget* pn1;
  QWidget* pn2;

 private:
  QTemporaryDir dir_;
  QString previousDir_;
};

// Answers the modal windows that open while a test's call runs: step i handles the
// i-th modal window, found through QApplication::activeModalWidget. A modal window
// with no step left is closed and counted as unexpected.
class TModalScript : public QObject {
  Q_OBJECT

 public:
  using Step = std::function<void(QWidget* modal)>;
  explicit TModalScript(std::vector<Step> steps);

  int Answered() const { return answered_; }
  int Unexpected() const { return unexpected_; }

  // A step that records the message box's text, title and icon (unless seen is
  // null), then presses its OK.
  struct Box {
    QString text;
    QString title;
    int icon = -1;
    bool plainText = false;
    bool overMainWindow = false;
  };
  static Step PressOk(Box* seen);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Poll();

  std::vector<Step> steps_;
  QTimer timer_;
  QPointer<QWidget> current_;
  int answered_ = 0;
  int unexpected_ = 0;
  static constexpr int kInactivePolls = 500;  // 5 s: a window that never gets the focus
  int inactivePolls_ = 0;
};

// The slot (0 to 5) of the pair's figure in the shown pattern: where its piece belongs.
int PatternSlot(const TWindows& w, int pair);

}  // namespace velnor::test
