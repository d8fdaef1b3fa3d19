// The shared window-test fixture and the modal-window script.
#include "WindowTesting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "windows/main/ApplicationTitle.h"
#include "windows/dialogs/DialogOwner.h"
#include "windows/look/FormStyle.h"
#include "windows/dialogs/WindowPlace.h"

namespace velnor::test {

// Checks run from ownership to position, and the first one that fails names the window in a
// warning and ends the check, so a failed test shows which rule broke. The later checks use owner
// without testing it again, because the first has already ruled out null.
bool OpensOverMainWindow(const QWidget* window) {
  const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  if (!owner || owner != MainWindow()) {
    qWarning("%s does not belong to the main window", qPrintable(window->objectName()));
    return false;
  }
  if (!window->windowHandle() || window->windowHandle()->transientParent() != owner->windowHandle()) {
    qWarning("%s is not transient for the main window", qPrintable(window->objectName()));
    return false;
  }
  if (window->windowFlags() & Qt::WindowMinMaxButtonsHint) {
    qWarning("%s has minimise or maximise buttons", qPrintable(window->objectName()));
    return false;
  }
  // The expected corner comes from the window's own frame size centred on the owner's frame, then
  // passed through KeptOnScreen. The two axes share a tolerance of 2 pixels: off by 1 and 1
  // passes, off by 2 and 1 fails.
  QRect centred = window->frameGeometry();
  centred.moveCenter(owner->frameGeometry().center());
  const QPoint expected = KeptOnScreen(centred, owner->screen()->availableGeometry());
  if ((window->frameGeometry().topLeft() - expected).manhattanLength() > 2) {
    qWarning("%s is not centred over the main window", qPrintable(window->objectName()));
    return false;
  }
  return true;
}

QString ExpectedTitle() { return ApplicationTitle(QCoreApplication::applicationFilePath()); }

// The character travels as the event's text while the key code stays Key_unknown, so only widgets
// that read the text react to it.
void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QProcessEnvironment EnvironmentAtHome(const QString& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  // Each variable gets its own subfolder named after it: with home /tmp/a, XDG_DATA_HOME becomes
  // /tmp/a/XDG_DATA_HOME. The folders are not created here.
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
    environment.insert(QString::fromLatin1(name), home + u'/' + QString::fromLatin1(name));
  }
  return environment;
}

// The search covers all output gathered so far, so text split between two reads is still found.
// The last read collects what arrived just before the process ended.
QByteArray ReadUntil(QProcess& process, const QByteArray& text) {
  QByteArray said = process.readAllStandardOutput();
  while (!said.contains(text) && process.state() != QProcess::NotRunning) {
    process.waitForReadyRead(-1);
    said += process.readAllStandardOutput();
  }
  return said + process.readAllStandardOutput();
}

// The null receiver means every object; posted events of other types stay queued.
void PaintPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

void PressKey(TWindows& w, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  w.frmMain.activateWindow();
  if (!QTest::qWaitForWindowActive(&w.frmMain)) qWarning("frmMain did not become active");
  QTest::keyClick(&w.frmMain, key, modifiers);
}

// Random is declared before frmMain, so it exists when frmMain takes its address. previousDir_ is
// filled before the body changes the current folder.
TWindows::TWindows(IResultsStore* results) : frmMain(results, &Random), previousDir_(QDir::currentPath()) {
  InstallApplicationTitle();
  InstallApplicationFont();
  pn1 = Child<QWidget>(frmMain, "pn1");
  pn2 = Child<QWidget>(frmMain, "pn2");
  QDir::setCurrent(dir_.path());
  frmMain.show();
  frmMain.activateWindow();
  if (!QTest::qWaitForWindowActive(&frmMain)) qWarning("frmMain did not become active");
}

// Leaves the scratch folder before dir_, destroyed after this body, removes it.
TWindows::~TWindows() { QDir::setCurrent(previousDir_); }

QString TWindows::RecordPath() const { return dir_.filePath(QStringLiteral("Record.txt")); }

// Opening for writing truncates, so the bytes replace an earlier record.
void TWindows::WriteRecord(const QByteArray& bytes) const {
  QFile file(RecordPath());
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qWarning("cannot prepare Record.txt");
}

QByteArray TWindows::ReadRecord() const {
  QFile file(RecordPath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString TWindows::StatusText(int panel) const {
  return Child<QLabel>(frmMain, panel == 0 ? "SB0" : "SB1")->text();
}

QPoint TWindows::PieceCentre(int pair) const {
  const TShape& piece = frmMain.Board().Figure(StripId::pn2, pair);
  return (QPointF(piece.Left + piece.Width / 2, piece.Top + piece.Height / 2) * frmMain.ScaleFactor()).toPoint();
}

void TWindows::DragPiece(int pair, int left, int top) const {
  const TShape& piece = frmMain.Board().Figure(StripId::pn2, pair);
  const QPoint from = PieceCentre(pair);
  // The distance is scaled like the centre: at factor 2, a move of 168 board units is 336 pixels.
  // Both points are fixed before the press.
  const QPoint to = from + (QPointF(left - piece.Left, top - piece.Top) * frmMain.ScaleFactor()).toPoint();
  QTest::mousePress(pn2, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(pn2, (from + to) / 2);
  QTest::mouseMove(pn2, to);
  QTest::mouseRelease(pn2, Qt::LeftButton, Qt::NoModifier, to);
}

void TWindows::FinishMemorising() {
  // Stops as soon as pn2 shows, or silently after 20 ticks, so callers check pn2 themselves.
  for (int guard = 0; guard < 20 && !pn2->isVisible(); ++guard) frmMain.Timer1Timer();
}

TModalScript::TModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
  connect(&timer_, &QTimer::timeout, this, &TModalScript::Poll);
  timer_.start(10);
}

// Runs every 10 ms, also inside a modal window's own event loop, which is how steps run while the
// test's call is blocked.
void TModalScript::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) {
    current_ = nullptr;
    return;
  }
  if (modal == current_) return;  // still closing after its step
  // Keys go to the focused widget: a step that types must not run before the window
  // has the focus, which on a busy machine comes a little after it is shown.
  if (!modal->isActiveWindow() && ++inactivePolls_ < kInactivePolls) return;
  inactivePolls_ = 0;
  // Set before the step runs: a step that waits lets the timer fire again, and this keeps the same
  // window from getting a second step.
  current_ = modal;
  // The same window may be shown again at once (the name entry, About): its hiding
  // makes it new for the script.
  modal->installEventFilter(this);
  if (answered_ < static_cast<int>(steps_.size())) {
    // The step may close and delete the window, so it is tracked by a QPointer that turns null.
    const QPointer<QWidget> stepped = modal;
    // The count goes up before the call, so a window opened from within step 0 is handled by step
    // 1.
    steps_[static_cast<std::size_t>(answered_++)](modal);
    // A check that failed inside the step left before closing the window: closed here,
    // so that the test reports its failure instead of waiting on the window for ever.
    if (QTest::currentTestFailed() && stepped && stepped->isVisible()) stepped->close();
  } else {
    ++unexpected_;
    modal->close();
  }
}

bool TModalScript::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched == current_) current_ = nullptr;
  return false;
}

// The box is recorded before the click closes it. The step keeps the bare pointer, so seen must
// outlive the script.
TModalScript::Step TModalScript::PressOk(Box* seen) {
  return [seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
      qWarning("expected a message box, found %s", modal->metaObject()->className());
      modal->close();
      return;
    }
    if (seen) {
      seen->text = box->text();
      seen->title = box->windowTitle();
      seen->icon = box->icon();
      seen->plainText = box->textFormat() == Qt::PlainText;
      seen->overMainWindow = OpensOverMainWindow(box);
    }
    box->button(QMessageBox::Ok)->click();
  };
}

int PatternSlot(const TWindows& w, int pair) {
  // Relies on evenly spaced slots: a figure two spacings right of slot 0 gives 2.
  return (w.frmMain.Board().Figure(StripId::pn1, pair).Left - SlotLeft(0)) / (SlotLeft(1) - SlotLeft(0));
}

}  // namespace velnor::test
