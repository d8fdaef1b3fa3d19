// The "how to play" window: made on first use, opened by its menu item and by F1 in
// every phase, modal like the About window, with the rules, levels, keys and results file.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include "WindowTesting.h"
#include "windows/HelpBox.h"

using namespace velnor;
using namespace velnor::test;

class HelpBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void opensFromMenuAndF1InEveryPhase_data();
  void opensFromMenuAndF1InEveryPhase();
  void isMadeOnFirstUseAndKept();
  void closesWithOkEnterOrCloseBox_data();
  void closesWithOkEnterOrCloseBox();
  void tellsTheRulesLevelsKeysAndResultsFile();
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
  QCOMPARE(help.caption, QStringLiteral("Как играть"));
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

void HelpBoxTest::closesWithOkEnterOrCloseBox_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("OK") << "OK";
  QTest::newRow("Enter") << "Enter";
  QTest::newRow("close box") << "close box";
}

void HelpBoxTest::closesWithOkEnterOrCloseBox() {
  QFETCH(QString, how);
  TWindows w;
  bool openAfterEscape = false, centred = false, fixedSize = false, closeBox = false;
  TModalScript script({[&](QWidget* modal) {
    centred = OpensOverMainWindow(modal);
    fixedSize = modal->minimumSize() == modal->maximumSize();
    closeBox = modal->windowFlags() & Qt::WindowCloseButtonHint;
    QTest::keyClick(modal, Qt::Key_Escape);  // like About, only its own controls close it
    openAfterEscape = modal->isVisible();
    if (how == "OK") QTest::mouseClick(Child<QPushButton>(*modal, "OKButton"), Qt::LeftButton);
    if (how == "Enter") QTest::keyClick(modal, Qt::Key_Return);
    if (how == "close box") modal->close();
  }});
  w.frmMain.HowToPlayClick();
  QCOMPARE(script.Answered(), 1);
  QCOMPARE(script.Unexpected(), 0);
  QVERIFY(openAfterEscape);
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
    auto* label = Child<QLabel>(*modal, "HelpText");
    text = label->text();
    // Nothing cut off: the text's whole height and the button lie inside the window.
    textFits = modal->rect().contains(label->geometry()) && label->height() >= label->heightForWidth(label->width()) &&
               modal->rect().contains(Child<QPushButton>(*modal, "OKButton")->geometry());
    modal->close();
  }});
  w.frmMain.HowToPlayClick();
  QCOMPARE(script.Answered(), 1);
  QVERIFY(textFits);
  for (const QString& part : {QStringLiteral("Сгенерировать"), QStringLiteral("Проверить размещение"),
                              QStringLiteral("8 секунд"), QStringLiteral("6 секунд"), QStringLiteral("4 секунды"),
                              QStringLiteral("Ctrl+R"), QStringLiteral("Ctrl+X"), QStringLiteral("F1"),
                              QStringLiteral("Tab"), QStringLiteral("Пробел, Enter"), QStringLiteral("Esc"),
                              QStringLiteral("1–6"), QStringLiteral("Игра → Статистика"),
                              QStringLiteral("Настройки → Вести историю игр"),
                              (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                               QStringLiteral("/velnor/history.sqlite")).toHtmlEscaped(),
                              w.RecordPath().toHtmlEscaped()}) {
    QVERIFY2(text.contains(part), qPrintable(part));
  }
  // A folder name with markup in it shows as typed.
  const QString markup = THelpBox::HelpText(QStringLiteral("/tmp/<b>x</b>/Record.txt"), QStringLiteral("/tmp/<i>y</i>/history.sqlite"));
  QVERIFY(markup.contains(QStringLiteral("/tmp/&lt;b&gt;x&lt;/b&gt;/Record.txt")));
  QVERIFY(markup.contains(QStringLiteral("/tmp/&lt;i&gt;y&lt;/i&gt;/history.sqlite")));
}

QTEST_MAIN(HelpBoxTest)
#include "HelpBoxTest.moc"
