// The main window fits whatever the fonts and the screen: the client area whole under a
// menu bar of any height, nothing overlapping, and the window wholly on its screen. Every
// other window (results, help, About, name entry, statistics, messages) lies wholly on the
// screen's available area, at the scale and the font CTest gives (QT_SCALE_FACTOR, a screen
// of its own through the offscreen platform's configfile, VELNOR_TEST_FONT_POINTS).
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>

#include "WindowTesting.h"
#include "windows/dialogs/WindowPlace.h"
#include "windows/look/FormStyle.h"

using namespace velnor;
using namespace velnor::test;

namespace {

// The application font at the given point size; 0 is the game's own (11 pixels).
void SetApplicationFont(int points) {
  QFont font = FormFont();
  if (points > 0) font.setPointSize(points);
  QApplication::setFont(font);
}

// A stretch of one axis of the screen.
struct TSpan {
  int start;
  int length;
  int end() const { return start + length; }
};

// Along one axis: where the frame at its first position fits on the area, it stays there;
// else it lies on the area, at the area's start when it is larger, else at one end.
bool PlacedAlong(TSpan first, TSpan placed, TSpan area) {
  if (first.start >= area.start && first.end() <= area.end()) return placed.start == first.start;
  if (placed.length >= area.length) return placed.start == area.start;
  return placed.start >= area.start && placed.end() <= area.end() &&
         (placed.start == area.start || placed.end() == area.end());
}

}  // namespace

class WindowFitTest : public QObject {
  Q_OBJECT

 private slots:
  void clientAreaStaysWholeUnderAnyFont_data();
  void clientAreaStaysWholeUnderAnyFont();
  void keptOnScreen_data();
  void keptOnScreen();
  void opensWhollyOnItsScreen();
  void everyWindowLiesOnTheAvailableArea();
};

void WindowFitTest::clientAreaStaysWholeUnderAnyFont_data() {
  QTest::addColumn<int>("madeUnder");  // points; 0: the game's own font
  QTest::addColumn<int>("shownUnder");
  for (int points : {8, 12, 16, 20}) {
    QTest::addRow("made at %d pt", points) << points << points;
    QTest::addRow("changed to %d pt while shown", points) << 0 << points;
  }
  QTest::newRow("changed from 20 to 8 pt while shown") << 20 << 8;
  QTest::newRow("changed back to the game's font") << 20 << 0;
}

void WindowFitTest::clientAreaStaysWholeUnderAnyFont() {
  QFETCH(int, madeUnder);
  QFETCH(int, shownUnder);
  const auto restore = qScopeGuard([] { InstallApplicationFont(); });
  SetApplicationFont(madeUnder);
  TSeededRandom random(1);
  TfrmMain frmMain(nullptr, &random);
  frmMain.show();
  QVERIFY(QTest::qWaitForWindowExposed(&frmMain));
  SetApplicationFont(shownUnder);
  frmMain.Button2Click();  // the count and the progress bar shown too

  // The menu bar decides the window's height; the client area keeps the game's size under it.
  QMenuBar* menu = frmMain.menuBar();
  QWidget* client = frmMain.Client();
  QTRY_COMPARE(client->geometry(), QRect(0, menu->height(), 421, 241));
  QCOMPARE(frmMain.size(), QSize(421, menu->height() + 241));
  QCOMPARE(menu->geometry(), QRect(0, 0, 421, menu->height()));
  for (QAction* item : menu->actions())
    QVERIFY2(menu->rect().contains(menu->actionGeometry(item)), qPrintable(item->text()));

  // Every control lies inside the client area and on none of its siblings; Bevel1 is the
  // etched line along the top, drawn over the whole area.
  auto* lbmain = Child<QLabel>(frmMain, "lbmain");
  for (const char* count : {"1", "4", "8", "9"}) {
    frmMain.SetCountText(count);
    QList<QWidget*> controls;
    for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (control->objectName() != QLatin1String("Bevel1")) controls << control;
    QCOMPARE(controls.size(), 7);
    QVERIFY(!lbmain->geometry().isEmpty());
    for (QWidget* control : controls) {
      QVERIFY2(client->rect().contains(control->geometry()), qPrintable(control->objectName()));
      for (QWidget* other : controls)
        QVERIFY2(control == other || !control->geometry().intersects(other->geometry()),
                 qPrintable(control->objectName() + QLatin1String(" on ") + other->objectName()));
    }
  }
  QVERIFY(lbmain->sizeHint().height() <= lbmain->height());

  // Nothing cut off: the captions and the status panels' lines fit their room.
  for (const char* name : {"Button1", "Button2"}) {
    auto* button = Child<QPushButton>(frmMain, name);
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics(button->font());
    QVERIFY2(metrics.horizontalAdvance(button->text()) <= room.width(), name);
    QVERIFY2(metrics.height() <= room.height(), name);
  }
  for (const char* name : {"SB0", "SB1"}) {
    auto* panel = Child<QLabel>(frmMain, name);
    QVERIFY2(Child<QWidget>(frmMain, "SB")->rect().contains(panel->geometry()), name);
    QVERIFY2(QFontMetrics(panel->font()).height() <= panel->contentsRect().height(), name);
  }
}

void WindowFitTest::keptOnScreen_data() {
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QRect>("frame");
  QTest::addColumn<QPoint>("placed");
  const QRect game(219, 128, 429, 295);
  QTest::newRow("fits") << QRect(0, 0, 1280, 800) << game << QPoint(219, 128);
  QTest::newRow("fits exactly") << QRect(0, 0, 648, 423) << game << QPoint(219, 128);
  QTest::newRow("past the right edge") << QRect(0, 0, 640, 800) << game << QPoint(211, 128);
  QTest::newRow("past the bottom edge") << QRect(0, 0, 1280, 400) << game << QPoint(219, 105);
  QTest::newRow("past both") << QRect(0, 0, 600, 350) << game << QPoint(171, 55);
  QTest::newRow("wider than the area") << QRect(0, 0, 400, 800) << game << QPoint(0, 128);
  QTest::newRow("taller than the area") << QRect(0, 0, 1280, 250) << game << QPoint(219, 0);
  QTest::newRow("larger than the area") << QRect(0, 0, 320, 240) << game << QPoint(0, 0);
  QTest::newRow("as large as the area") << QRect(0, 0, 429, 295) << game << QPoint(0, 0);
  QTest::newRow("under a top panel") << QRect(0, 32, 1280, 768) << QRect(219, 10, 429, 295) << QPoint(219, 32);
  QTest::newRow("left of a second screen") << QRect(1280, 0, 1024, 768) << game << QPoint(1280, 128);
  QTest::newRow("screen left of the origin") << QRect(-1024, 0, 1024, 768) << QRect(-100, 128, 429, 295)
                                             << QPoint(-429, 128);
  QTest::newRow("larger, area off the origin") << QRect(100, 50, 300, 200) << game << QPoint(100, 50);
}

void WindowFitTest::keptOnScreen() {
  QFETCH(QRect, available);
  QFETCH(QRect, frame);
  QFETCH(QPoint, placed);
  QCOMPARE(KeptOnScreen(frame, available), placed);
}

void WindowFitTest::opensWhollyOnItsScreen() {
  // The offscreen screen is 800 pixels wide, 400 at scale 2: too narrow for the window there.
  TWindows w;
  const QRect area = w.frmMain.screen()->availableGeometry();
  const QRect frame = w.frmMain.frameGeometry();
  QVERIFY(frame.size() != w.frmMain.size());  // the frame is reckoned with
  const QRect first(TfrmMain::kFirstPosition, frame.size());
  if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2")) QVERIFY(!area.contains(first));
  QVERIFY(PlacedAlong({first.left(), first.width()}, {frame.left(), frame.width()}, {area.left(), area.width()}));
  QVERIFY(PlacedAlong({first.top(), first.height()}, {frame.top(), frame.height()}, {area.top(), area.height()}));
}

void WindowFitTest::everyWindowLiesOnTheAvailableArea() {
  TWindows w;
  const auto restore = qScopeGuard([] { InstallApplicationFont(); });
  const int points = qEnvironmentVariableIntValue("VELNOR_TEST_FONT_POINTS");
  if (points > 0) SetApplicationFont(points);
  // Five long results: the longest lines the results box shows.
  QByteArray records;
  for (int i = 0; i < 5; ++i) records += QByteArray(TInNM::kMaxNameLength, 'W') + " 12\r\n";
  w.WriteRecord(records);

  const QRect area = w.frmMain.screen()->availableGeometry();
  // About's fixed 424 x 299 and its frame take 440 x 340 at least.
  if (area.width() < 640 || area.height() < 400) QSKIP("a screen smaller than 640 x 400 is not laid out for");
  QStringList outside;
  QStringList seen;
  const auto look = [&](QWidget* modal) {
    seen << modal->objectName();
    // The statistics window as it is once its figures have come.
    if (modal->property("reading").isValid()) QTRY_VERIFY(!modal->property("reading").toBool());
    if (!area.contains(modal->frameGeometry())) {
      outside << QStringLiteral("%1 at %2,%3 %4x%5")
                     .arg(modal->objectName())
                     .arg(modal->frameGeometry().x())
                     .arg(modal->frameGeometry().y())
                     .arg(modal->frameGeometry().width())
                     .arg(modal->frameGeometry().height());
    }
    for (QPushButton* button : modal->findChildren<QPushButton*>()) {
      if (!button->isVisible()) continue;
      const QRect shown(button->mapTo(modal, QPoint(0, 0)), button->size());
      if (!modal->rect().contains(shown)) outside << modal->objectName() + QLatin1String(": ") + button->text();
    }
    modal->close();
  };
  TModalScript script({look, look, look, look, look, look});
  PressKey(w, Qt::Key_R, Qt::ControlModifier);
  PressKey(w, Qt::Key_F1);
  Child<QAction>(w.frmMain, "N9")->trigger();
  Child<QAction>(w.frmMain, "StatisticsItem")->trigger();
  // As long as the game's longest message, a history failure with a long file name.
  w.frmMain.ShowMessage(QStringLiteral("Историю игр не удалось записать: /home/player/.local/share/velnor/history.sqlite: "
                                       "database or disk is full. Игра и Record.txt от этого не пострадали.")
                            .toStdString());
  w.frmMain.AskName();
  QCOMPARE(script.Answered(), 6);
  QCOMPARE(script.Unexpected(), 0);
  QCOMPARE(seen, QStringList({"", "HelpBox", "AboutBox", "Statistics", "", "InNM"}));
  QVERIFY2(outside.isEmpty(), qPrintable(outside.join('\n')));
}

QTEST_MAIN(WindowFitTest)
#include "WindowFitTest.moc"

