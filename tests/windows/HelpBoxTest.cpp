// The "how to play" window: made on first use, opened by its menu item and by F1 in
// every phase, modal like the About window, closed by Escape too, and telling the rules,
// levels, keys, settings and files in the words the windows use, in either language.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "WindowTesting.h"
#include "windows/dialogs/HelpBox.h"
#include "windows/settings/Language.h"

using namespace velnor;
using namespace velnor::test;

class HelpBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void opensFromMenuAndF1InEveryPhase_data();
  void opensFromMenuAndF1InEveryPhase();
  void isMadeOnFirstUseAndKept();
  void closesWithOkEnterEscapeOrCloseBox_data();
  void closesWithOkEnterEscapeOrCloseBox();
  void tellsTheRulesLevelsKeysAndResultsFile();
  void speaksOfEveryMenuItemAndButtonByItsOwnWords();
  void longTextScrollsOnALowScreen();
  void readsByLineAndByHeading();
};

namespace {

QList<QWidget*> HelpWindows() {
  QList<QWidget*> found;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String("HelpBox")) found << window;
  }
  return found;
}

// Brings a fresh game to the phase named.
void EnterPhase(TWindows& w, const QString& phase) {
  if (phase == "Idle") return;
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  if (phase == "Memorise") return;
  w.FinishMemorising();
  if (phase == "Arrange") return;
  // Check: the score's box, and the name entry should the pattern have been the home one.
  TModalScript script({TModalScript::PressOk(nullptr), [](QWidget* modal) { modal->close(); }});
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);
}

struct Seen {
  QWidget* window = nullptr;
  bool modal = false;
  Qt::WindowModality modality = Qt::NonModal;
  bool isActiveModal = false;
  bool blocksMainWindow = false;  // the application's modal window: input elsewhere is blocked
  QString caption;
};

TModalScript::Step Look(Seen* seen) {
  return [=](QWidget* modal) {
    seen->window = modal;
    seen->modal = modal->isModal();
    seen->modality = modal->windowModality();
    seen->isActiveModal = QApplication::activeModalWidget() == modal;
    seen->blocksMainWindow = QGuiApplication::modalWindow() == modal->windowHandle();
    seen->caption = modal->windowTitle();
    modal->close();
  };
}

}  // namespace

// What start-up does: the language of the system (Russian here, English for .en).
void HelpBoxTest::initTestCase() { QVERIFY(InstallTranslation(GameLanguage())); }

void HelpBoxTest::opensFromMenuAndF1InEveryPhase_data() {
  QTest::addColumn<QString>("phase");
  QTest::addColumn<bool>("byKey");
  for (const char* phase : {"Idle", "Memorise", "Arrange", "Review"}) {
    QTest::addRow("%s, menu", phase) << phase << false;
    QTest::addRow("%s, F1", phase) << phase << true;
  }
}

void HelpBoxTest::opensFromMenuAndF1InEveryPhase() {
  QFETCH(QString, phase);
  QFETCH(bool, byKey);
  TWindows w;
  EnterPhase(w, phase);
  const bool timer1 = Child<QTimer>(w.frmMain, "Timer1")->isActive();
  const bool timer2 = Child<QTimer>(w.frmMain, "Timer2")->isActive();

  // The About window as the model of a modal window.
  Seen about, help;
  {
    TModalScript script({Look(&about), Look(&help)});
    Child<QAction>(w.frmMain, "N9")->trigger();
    if (byKey) {
      PressKey(w, Qt::Key_F1);
    } else {
      Child<QAction>(w.frmMain, "HowToPlay")->trigger();
    }
    QCOMPARE(script.Answered(), 2);
    QCOMPARE(script.Unexpected(), 0);
  }
  QVERIFY(help.window);
  QCOMPARE(help.window->objectName(), QStringLiteral("HelpBox"));
  QCOMPARE(help.caption, Child<QAction>(w.frmMain, "HowToPlay")->text().remove(QLatin1Char('&')));
  QCOMPARE(help.modal, about.modal);
  QCOMPARE(help.modality, about.modality);
  QVERIFY(help.isActiveModal);
  QVERIFY(help.blocksMainWindow);
  QCOMPARE(help.blocksMainWindow, about.blocksMainWindow);
  QVERIFY(help.modality != Qt::NonModal);
  // The game is where it was: the help changes nothing of it.
  QCOMPARE(Child<QTimer>(w.frmMain, "Timer1")->isActive(), timer1);
  QCOMPARE(Child<QTimer>(w.frmMain, "Timer2")->isActive(), timer2);
}

void HelpBoxTest::isMadeOnFirstUseAndKept() {
  TWindows w;
  QVERIFY(HelpWindows().isEmpty());  // start-up does not pay for it
  QCOMPARE(Child<QAction>(w.frmMain, "HowToPlay")->shortcut(), QKeySequence(Qt::Key_F1));
  QWidget* first = nullptr;
  QWidget* second = nullptr;
  TModalScript script({[&](QWidget* modal) { first = modal; modal->close(); },
                       [&](QWidget* modal) { second = modal; modal->close(); }});
  PressKey(w, Qt::Key_F1);
  PressKey(w, Qt::Key_F1);
  QCOMPARE(script.Answered(), 2);
  QVERIFY(first);
  QCOMPARE(second, first);
  QCOMPARE(HelpWindows().size(), 1);
}

void HelpBoxTest::closesWithOkEnterEscapeOrCloseBox_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("OK") << "OK";
  QTest::newRow("Enter") << "Enter";
  QTest::newRow("Escape") << "Escape";
  QTest::newRow("close box") << "close box";
}

void HelpBoxTest::closesWithOkEnterEscapeOrCloseBox() {
  QFETCH(QString, how);
  TWindows w;
  bool centred = false, fixedSize = false, closeBox = false, closed = false;
  TModalScript script({[&](QWidget* modal) {
    centred = OpensOverMainWindow(modal);
    fixedSize = modal->minimumSize() == modal->maximumSize();
    closeBox = modal->windowFlags() & Qt::WindowCloseButtonHint;
    // The keys go where the focus is: on the scrolling text when the window opens.
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
    if (how == "OK") QTest::mouseClick(Child<QPushButton>(*modal, "OKButton"), Qt::LeftButton);
    if (how == "Enter") QTest::keyClick(focused, Qt::Key_Return);
    if (how == "Escape") QTest::keyClick(focused, Qt::Key_Escape);
    if (how == "close box") modal->close();
    closed = !modal->isVisible();
    if (!closed) modal->close();
  }});
  w.frmMain.HowToPlayClick();
  QCOMPARE(script.Answered(), 1);
  QCOMPARE(script.Unexpected(), 0);
  QVERIFY(closed);
  QVERIFY(centred);
  QVERIFY(fixedSize);
  QVERIFY(closeBox);
  QVERIFY(HelpWindows().value(0) && !HelpWindows().value(0)->isVisible());
}

void HelpBoxTest::tellsTheRulesLevelsKeysAndResultsFile() {
  TWindows w;
  QString text;
  bool textFits = false;
  TModalScript script({[&](QWidget* modal) {
    auto* browser = Child<QTextBrowser>(*modal, "HelpText");
    text = browser->toPlainText();
    // Nothing cut off: the text and the button lie inside the window, and the text is
    // either whole in its place or scrolls.
    const bool whole = browser->document()->size().height() <= browser->viewport()->height();
    textFits = modal->rect().contains(browser->geometry()) && (whole || browser->verticalScrollBar()->isVisible()) &&
               modal->rect().contains(Child<QPushButton>(*modal, "OKButton")->geometry());
    modal->close();
  }});
  w.frmMain.HowToPlayClick();
  QCOMPARE(script.Answered(), 1);
  QVERIFY(textFits);
  QStringList parts{QStringLiteral("23"),         QStringLiteral("Ctrl+R"),         QStringLiteral("Ctrl+X, Ctrl+Q"),
                    QStringLiteral("Ctrl+N, F2"), QStringLiteral("F1"),             QStringLiteral("Tab"),
                    QStringLiteral("1–6"),        QStringLiteral("Orca"),           QStringLiteral("CSV"),
                    w.RecordPath(), QFile::decodeName(THistoryStore::DefaultFile().c_str()),
                    QSettings().fileName()};
  if (GameLanguage() == TLanguage::Russian) {
    parts << QStringLiteral("8 секунд") << QStringLiteral("6 секунд") << QStringLiteral("4 секунды")
          << QStringLiteral("Пробел, Enter") << QStringLiteral("Esc") << QStringLiteral("23 пикселя")
          << QStringLiteral("Игра → Статистика") << QStringLiteral("Настройки → Вести историю игр");
  } else {
    parts << QStringLiteral("8 seconds") << QStringLiteral("for 6") << QStringLiteral("for 4")
          << QStringLiteral("Space, Enter") << QStringLiteral("Esc") << QStringLiteral("23 pixels")
          << QStringLiteral("Game → Statistics") << QStringLiteral("Settings → Keep game history");
  }
  for (const QString& part : parts) QVERIFY2(text.contains(part), qPrintable(part));
  // A folder name with markup in it shows as typed.
  const QString markup = THelpBox::HelpText(
      {QStringLiteral("/tmp/<b>x</b>/Record.txt"), QStringLiteral("/tmp/<i>y</i>/history.sqlite"), QString()});
  QVERIFY(markup.contains(QStringLiteral("/tmp/&lt;b&gt;x&lt;/b&gt;/Record.txt")));
  QVERIFY(markup.contains(QStringLiteral("/tmp/&lt;i&gt;y&lt;/i&gt;/history.sqlite")));
}

void HelpBoxTest::speaksOfEveryMenuItemAndButtonByItsOwnWords() {
  TWindows w;
  QString text;
  TModalScript script({[&](QWidget* modal) {
    text = Child<QTextBrowser>(*modal, "HelpText")->toPlainText();
    modal->close();
  }});
  w.frmMain.HowToPlayClick();
  QCOMPARE(script.Answered(), 1);
  // The words as the player reads them: mnemonics' ampersands aside.
  const auto shown = [](QString words) { return words.remove(QLatin1Char('&')); };
  QStringList missing;
  for (const char* name : {"N1", "N3", "N4", "LanguageMenu"}) {
    const QString title = shown(Child<QMenu>(w.frmMain, name)->title());
    if (!text.contains(title)) missing << title;
  }
  for (const char* name : {"N10", "StatisticsItem", "PlayerItem", "N2", "N5", "N6", "N7", "TrainingItem", "HistoryItem",
                           "LanguageSystem", "LanguageRussian", "LanguageEnglish", "SwapOnDrop", "ShowMistakes", "ColourMarks",
                           "PauseItem", "AbandonItem", "AnswerItem", "PauseWhenInactive", "SoundCues",
                           "SoundMono"}) {
    const QString item = shown(Child<QAction>(w.frmMain, name)->text());
    if (!text.contains(item)) missing << item;
  }
  for (const char* name : {"Button1", "Button2"}) {
    const QString caption = shown(Child<QPushButton>(w.frmMain, name)->text());
    if (!text.contains(caption)) missing << caption;
  }
  // The names a screen reader gives the strips and the values.
  for (const char* name : {"pn1", "pn2", "lbmain", "SB0", "SB1"}) {
    const QString spoken = shown(Child<QWidget>(w.frmMain, name)->accessibleName());
    if (!text.contains(spoken)) missing << spoken;
  }
  QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
}

void HelpBoxTest::longTextScrollsOnALowScreen() {
  TWindows w;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  int before = 0, after = 0, range = 0;
  bool inside = false;
  TModalScript script({[&](QWidget* modal) {
    inside = screen.contains(modal->frameGeometry());
    auto* browser = Child<QTextBrowser>(*modal, "HelpText");
    range = browser->verticalScrollBar()->maximum();
    before = browser->verticalScrollBar()->value();
    QTest::keyClick(browser, Qt::Key_PageDown);
    after = browser->verticalScrollBar()->value();
    modal->close();
  }});
  w.frmMain.HowToPlayClick();
  QCOMPARE(script.Answered(), 1);
  QVERIFY(inside);
  qInfo("screen %dx%d, text scrolls by %d pixels", screen.width(), screen.height(), range);
  // Whether it scrolls depends on the screen; when it does, the keys move it.
  if (range > 0) {
    QCOMPARE(before, 0);
    QVERIFY(after > before);
  }
}

// The text is a document with a heading per part, read from its top with the caret in it:
// the arrows move the caret by line, Alt+Down and Alt+Up from heading to heading, and the keys
// that close the window still do.
void HelpBoxTest::readsByLineAndByHeading() {
  TWindows w;
  QStringList headings;
  QStringList visited;
  int lineAfterDown = -1;
  bool focused = false, caretShown = false, readOnly = false, closedByEnter = false, fromTheTop = false;
  const auto line = [](QTextBrowser* browser) { return browser->textCursor().block().text(); };
  TModalScript script({[&](QWidget* modal) {
                         auto* browser = Child<QTextBrowser>(*modal, "HelpText");
                         for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
                           if (block.blockFormat().headingLevel() > 0) headings << block.text();
                         }
                         focused = browser->hasFocus();
                         readOnly = browser->isReadOnly();
                         caretShown = browser->textInteractionFlags() & Qt::TextSelectableByKeyboard;
                         visited << line(browser);
                         for (int i = 0; i < 2; ++i) {
                           QTest::keyClick(browser, Qt::Key_Down, Qt::AltModifier);
                           visited << line(browser);
                         }
                         QTest::keyClick(browser, Qt::Key_Up, Qt::AltModifier);
                         visited << line(browser);
                         QTest::keyClick(browser, Qt::Key_Down);
                         lineAfterDown = browser->textCursor().blockNumber();
                         for (int i = 0; i < 20; ++i) QTest::keyClick(browser, Qt::Key_Down, Qt::AltModifier);
                         visited << line(browser);
                         QTest::keyClick(browser, Qt::Key_Return);
                         closedByEnter = !modal->isVisible();
                         if (!closedByEnter) modal->close();
                       },
                       [&](QWidget* modal) {
                         fromTheTop = Child<QTextBrowser>(*modal, "HelpText")->textCursor().position() == 0;
                         modal->close();
                       }});
  w.frmMain.HowToPlayClick();
  w.frmMain.HowToPlayClick();
  QCOMPARE(script.Answered(), 2);
  QVERIFY(headings.size() >= 8);
  QCOMPARE(headings.value(0), QCoreApplication::translate("velnor::THelpBox", "Правила"));
  QCOMPARE(headings.value(1), QCoreApplication::translate("velnor::THelpBox", "Когда фишка на месте"));
  QVERIFY(focused);
  QVERIFY(readOnly);
  QVERIFY(caretShown);
  // The first heading, the next two, back one, and past the last one the last.
  QCOMPARE(visited, QStringList({headings[0], headings[1], headings[2], headings[1], headings.back()}));
  QVERIFY(lineAfterDown > 0);
  QVERIFY(closedByEnter);
  QVERIFY(fromTheTop);
}

QTEST_MAIN(HelpBoxTest)
#include "HelpBoxTest.moc"
