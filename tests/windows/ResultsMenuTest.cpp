// Игра → Результаты (Ctrl+R): the last five records in a message box, the error box for
// a missing file, and names holding markup shown as typed.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "WindowTesting.h"

using namespace velnor;
using namespace velnor::test;

// Runs the results command on a real set of windows and checks the box it raises and what it
// leaves of the game. Each test builds its own TWindows, writes the record file or leaves it
// absent, and queues handlers in a TModalScript before it sends Ctrl+R or triggers the menu
// action. The order matters: the handlers run while the box is open and must close it, since the
// checks follow only when the command returns. What a handler sees is copied into locals of the
// test, which are compared afterwards together with the number of boxes answered.
class ResultsMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheLastFive_data();
  void showsTheLastFive();
  void timersGoOnWhileTheResultsAreOpen();
  void missingFileShowsTheErrorBoxAndLeavesTheGame();
  void markupInANameIsShownAsTyped();
  void longLinesAreCutAndTheBoxFitsOnTheScreen();
};

namespace {

// What a results command must leave as it was.
struct GameState {
  bool timer1, timer2, check, generate, pn1, pn2;
  QString count, status0, status1;
  std::array<std::int32_t, kPairs> pieces;
  int elapsed;
  // Compares every member, so a new field counts in the missing-file test only once StateOf fills
  // it; until then it is zero on both sides.
  bool operator==(const GameState&) const = default;
};

GameState StateOf(const TWindows& w) {
  GameState s{};
  s.timer1 = Child<QTimer>(w.frmMain, "Timer1")->isActive();
  s.timer2 = Child<QTimer>(w.frmMain, "Timer2")->isActive();
  s.check = Child<QPushButton>(w.frmMain, "Button1")->isEnabled();
  s.generate = Child<QPushButton>(w.frmMain, "Button2")->isEnabled();
  s.pn1 = w.pn1->isVisible();
  s.pn2 = w.pn2->isVisible();
  s.count = Child<QLabel>(w.frmMain, "lbmain")->text();
  s.status0 = w.StatusText(0);
  s.status1 = w.StatusText(1);
  // Only the left edges of the pieces on pn2 are taken.
  for (int k = 0; k < kPairs; ++k) s.pieces[static_cast<std::size_t>(k)] = w.frmMain.Board().Figure(StripId::pn2, k).Left;
  s.elapsed = w.frmMain.Game().ElapsedCount();
  return s;
}

}  // namespace

void ResultsMenuTest::showsTheLastFive_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("byShortcut");
  // Line ends are mixed on purpose, CRLF and a bare LF. Of seven records the first two drop out,
  // and the last, with an empty name, keeps its leading space.
  QTest::newRow("seven lines, Ctrl+R")
      << QByteArray("a 1\r\nb 2\r\nc 3\r\nd 4\ne 5\r\nИгрок 6\r\n 7\r\n")
      << QStringLiteral("Последняя пятерка\nc 3\nd 4\ne 5\nИгрок 6\n 7") << true;
  // The last record has no line end and still counts. Records come first and the missing three
  // leave empty lines, so the text holds five line feeds in any case.
  QTest::newRow("two lines, menu") << QByteArray("a 1\r\nb 2") << QStringLiteral("Последняя пятерка\na 1\nb 2\n\n\n")
                                   << false;
  // An empty file is not a missing one: the heading appears with five empty lines and no error
  // box.
  QTest::newRow("empty file") << QByteArray() << QStringLiteral("Последняя пятерка\n\n\n\n\n") << true;
}

void ResultsMenuTest::showsTheLastFive() {
  QFETCH(QByteArray, file);
  QFETCH(QString, message);
  QFETCH(bool, byShortcut);
  TWindows w;
  w.WriteRecord(file);
  TModalScript::Box box;
  TModalScript script({TModalScript::PressOk(&box)});
  if (byShortcut) {
    QTest::keyClick(&w.frmMain, Qt::Key_R, Qt::ControlModifier);
  } else {
    Child<QAction>(w.frmMain, "N10")->trigger();
  }
  QCOMPARE(script.Answered(), 1);
  QCOMPARE(box.text, message);
  QCOMPARE(box.title, ExpectedTitle());
  QCOMPARE(box.icon, int(QMessageBox::NoIcon));
  QVERIFY(box.overMainWindow);
}

void ResultsMenuTest::timersGoOnWhileTheResultsAreOpen() {
  TWindows w;
  w.WriteRecord("a 1\r\n");
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  bool memorising = false;
  QString text;
  TModalScript script({[&](QWidget* modal) {
    memorising = Child<QTimer>(w.frmMain, "Timer1")->isActive();
    w.frmMain.Timer1Timer();  // a tick handled behind the box
    text = qobject_cast<QMessageBox*>(modal)->text();
    modal->close();
  }});
  QTest::keyClick(&w.frmMain, Qt::Key_R, Qt::ControlModifier);
  QCOMPARE(script.Answered(), 1);
  QVERIFY(memorising);
  QVERIFY(text.endsWith(QStringLiteral("a 1\n\n\n\n")));
  // The count set by the tick inside the handler is still there after the box has closed.
  QCOMPARE(Child<QLabel>(w.frmMain, "lbmain")->text(), QStringLiteral("2"));
}

void ResultsMenuTest::missingFileShowsTheErrorBoxAndLeavesTheGame() {
  TWindows w;
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  // Moves the game away from its starting state, with a piece dragged and a second counted, so
  // that a reset by the command would show in the comparison.
  w.FinishMemorising();
  w.DragPiece(2, 100, 3);
  w.frmMain.Timer2Timer();
  const GameState before = StateOf(w);
  QVERIFY(before.timer2);

  TModalScript::Box error;
  TModalScript script({TModalScript::PressOk(&error)});
  QTest::keyClick(&w.frmMain, Qt::Key_R, Qt::ControlModifier);

  QCOMPARE(script.Answered(), 1);
  QCOMPARE(script.Unexpected(), 0);
  QCOMPARE(error.text, QStringLiteral("File not found."));
  QCOMPARE(error.icon, int(QMessageBox::Critical));
  QCOMPARE(error.title, ExpectedTitle());
  QVERIFY(StateOf(w) == before);
  // Looking for the records must not create the file.
  QVERIFY(!QFile::exists(w.RecordPath()));
  // The window takes the next event as usual.
  w.frmMain.Timer2Timer();
  QCOMPARE(w.StatusText(1), QStringLiteral("3"));
}

void ResultsMenuTest::markupInANameIsShownAsTyped() {
  TWindows w;
  w.WriteRecord("<b>x</b> 5\r\n<i>&amp; 6\r\n");
  TModalScript::Box box;
  QString shown;
  // shown stays empty unless a label in plain text format holds the markup, so a box that renders
  // it fails the comparison below.
  TModalScript script({[&](QWidget* modal) {
    // What the player sees is the label's text in plain form.
    for (QLabel* label : modal->findChildren<QLabel*>())
      if (label->text().contains(QStringLiteral("x</b>")) && label->textFormat() == Qt::PlainText) shown = label->text();
    TModalScript::PressOk(&box)(modal);
  }});
  QTest::keyClick(&w.frmMain, Qt::Key_R, Qt::ControlModifier);
  QCOMPARE(script.Answered(), 1);
  QVERIFY(box.plainText);
  QCOMPARE(shown, QStringLiteral("Последняя пятерка\n<b>x</b> 5\n<i>&amp; 6\n\n\n"));
}

void ResultsMenuTest::longLinesAreCutAndTheBoxFitsOnTheScreen() {
  TWindows w;
  // A 1 MiB line, a line of words that would wrap, and a name holding a line separator.
  QByteArray file = QByteArray(1024 * 1024, 'x') + "\r\n";
  for (int n = 0; n < 300; ++n) file += "word ";
  // The literal is split because B is a hex digit and would otherwise be read as part of the \xA8
  // escape. The three bytes are U+2028 in UTF-8.
  file += "7\r\nAnna\xE2\x80\xA8" "Boris 9\r\n";
  w.WriteRecord(file);
  QRect frame;
  QRect screen;
  QStringList shown;
  // Starts as true so that the test fails if the label is not found.
  bool wrapped = true;
  TModalScript script({[&](QWidget* modal) {
    frame = modal->frameGeometry();
    screen = modal->screen()->availableGeometry();
    // Qt's own object name for the text label of a QMessageBox.
    auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label) {
      shown = label->text().split(QLatin1Char('\n'));
      wrapped = label->wordWrap();
    }
    TModalScript::PressOk(nullptr)(modal);
  }});
  QTest::keyClick(&w.frmMain, Qt::Key_R, Qt::ControlModifier);
  QCOMPARE(script.Answered(), 1);
  QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("box %1x%2").arg(frame.width()).arg(frame.height())));
  QVERIFY(!wrapped);
  // The heading and five records; this check also guards the indexing below, as a failed QCOMPARE
  // leaves the test.
  QCOMPARE(shown.size(), 6);
  // The 1 MiB line begins before the part of the file that is read.
  QVERIFY(shown[1].startsWith(QStringLiteral("…xxx")) && shown[1].endsWith(QStringLiteral("…")));
  QVERIFY(shown[2].startsWith(QStringLiteral("word word")) && shown[2].endsWith(QStringLiteral("…")));
  // The line separator comes out as a space, so the name stays on one line.
  QCOMPARE(shown[3], QStringLiteral("Anna Boris 9"));
  QCOMPARE(shown[4], QString());
}

QTEST_MAIN(ResultsMenuTest)
#include "ResultsMenuTest.moc"
