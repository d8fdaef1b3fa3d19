// The name entry and About windows: layout, how each one closes, the banner, and the
// game's clock going on behind a modal window.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "WindowTesting.h"

using namespace velnor;
using namespace velnor::test;

// Drives the name entry and About windows as a player would and checks their layout, the ways they
// close and what they hand back. Opening a modal window blocks the test until it closes, so each
// such test first sets up a TModalScript whose steps run inside the window, one step per opening,
// in order. Steps note what they see in captured locals, and the test compares those after the
// opening call returns. Most tests build their own TWindows, so no typed name or open window
// carries over from one to the next.
class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void nameEntryLayout();
  void nameEntryClosesOnlyByItsButton();
  void nameEntryOffersTheLastName();
  void nameEntryButtonTakesEnter_data();
  void nameEntryButtonTakesEnter();
  void nameFieldTakes255Characters();
  void aboutLayout_data();
  void aboutLayout();
  void aboutBanner();
  void aboutClosesWithOkEnterEscapeOrCloseBox_data();
  void aboutClosesWithOkEnterEscapeOrCloseBox();
  void elapsedCountGoesOnBehindTheAboutBox();
  void windowsAreMadeWhenFirstShown();
};

void DialogsTest::nameEntryLayout() {
  TWindows w;
  QCOMPARE(w.InNM.windowTitle(), QStringLiteral("Введите имя"));
  QCOMPARE(w.InNM.size(), QSize(150, 66));
  QCOMPARE(w.InNM.minimumSize(), w.InNM.maximumSize());
  const Qt::WindowFlags flags = w.InNM.windowFlags();
  // The mask holds several flags, so this fails if even one of them is set.
  QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint)));
  auto* edName = Child<QLineEdit>(w.InNM, "edName");
  auto* Button1 = Child<QPushButton>(w.InNM, "Button1");
  QCOMPARE(edName->geometry(), QRect(16, 8, 121, 21));
  QCOMPARE(edName->text(), QString());
  QCOMPARE(Button1->geometry(), QRect(16, 32, 75, 25));
  QCOMPARE(Button1->text(), QStringLiteral("OK"));
  QVERIFY(!Button1->isDefault());
  // A push button with autoDefault would act as the dialog's default and take Enter from the
  // field, so both properties have to be off for the window to stay open while a name is typed.
  QVERIFY(!Button1->autoDefault());
  // nameEntryButtonTakesEnter depends on this order: one Tab from the field must land on the
  // button.
  QCOMPARE(edName->nextInFocusChain(), static_cast<QWidget*>(Button1));
  QCOMPARE(w.InNM.font().pixelSize(), 11);
}

void DialogsTest::nameEntryClosesOnlyByItsButton() {
  TWindows w;
  // Results are noted here and checked after AskName returns. A failing QVERIFY inside the step
  // would return from the lambda alone, before the click that closes the window.
  bool openAfterEnter = false, openAfterEscape = false, centred = false, focused = false;
  TModalScript script({[&](QWidget* modal) {
    auto* edName = Child<QLineEdit>(*modal, "edName");
    centred = OpensOverMainWindow(modal);
    focused = edName->hasFocus();
    TypeText(edName, QStringLiteral("Вася"));
    QTest::keyClick(edName, Qt::Key_Return);
    QTest::keyClick(edName, Qt::Key_Enter, Qt::KeypadModifier);
    openAfterEnter = modal->isVisible();
    QTest::keyClick(edName, Qt::Key_Escape);
    openAfterEscape = modal->isVisible();
    // The click comes last, after both Enter keys and Escape have been tried, because it ends the
    // modal call and lets AskName return the typed name.
    QTest::mouseClick(Child<QPushButton>(*modal, "Button1"), Qt::LeftButton);
  }});
  QCOMPARE(w.frmMain.AskName(), std::string("Вася"));
  QCOMPARE(script.Answered(), 1);
  QVERIFY(openAfterEnter);
  QVERIFY(openAfterEscape);
  QVERIFY(centred);
  QVERIFY(focused);
  QVERIFY(!w.InNM.isVisible());
}

void DialogsTest::nameEntryButtonTakesEnter_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter with
  // KeypadModifier, so each needs a row.
  QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void DialogsTest::nameEntryButtonTakesEnter() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  TWindows w;
  bool buttonFocused = false;
  TModalScript script({[&](QWidget* modal) {
    TypeText(Child<QLineEdit>(*modal, "edName"), QStringLiteral("Ann"));
    // Focus must leave the field first, since Enter pressed in the field does not close the
    // window.
    QTest::keyClick(modal, Qt::Key_Tab);
    auto* button = Child<QPushButton>(*modal, "Button1");
    buttonFocused = button->hasFocus();
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (key == Qt::Key_Space) QTest::keyRelease(button, Qt::Key_Space);
  }});
  QCOMPARE(w.frmMain.AskName(), std::string("Ann"));
  QVERIFY(buttonFocused);
  QCOMPARE(script.Answered(), 1);
  QCOMPARE(script.Unexpected(), 0);
  QVERIFY(!w.InNM.isVisible());
}

// Both calls use the same TWindows. The first step types a name; the second types nothing and only
// reads the field, so the name it finds must come from the first call.
void DialogsTest::nameEntryOffersTheLastName() {
  TWindows w;
  QString offered;
  TModalScript script({[&](QWidget* modal) {
                         TypeText(Child<QLineEdit>(*modal, "edName"), QStringLiteral("Ann"));
                         w.InNM.Button1Click();
                       },
                       [&](QWidget* modal) {
                         offered = Child<QLineEdit>(*modal, "edName")->text();
                         w.InNM.Button1Click();
                       }});
  QCOMPARE(w.frmMain.AskName(), std::string("Ann"));
  QCOMPARE(w.frmMain.AskName(), std::string("Ann"));
  QCOMPARE(offered, QStringLiteral("Ann"));
}

void DialogsTest::aboutLayout_data() {
  QTest::addColumn<QString>("name");
  // QWidget::geometry is relative to the control's parent, so these rectangles are not all
  // measured from the window's own corner.
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("caption");
  QTest::newRow("Panel1") << "Panel1" << QRect(16, 16, 393, 225) << "";
  QTest::newRow("Image1") << "Image1" << QRect(8, 16, 377, 73) << "";
  QTest::newRow("ProductName") << "ProductName" << QRect(88, 160, 207, 18) << "Product Name: \"Velnor\"";
  QTest::newRow("Version") << "Version" << QRect(120, 178, 134, 18) << "Version: 1.1 (build 1.3)";
  QTest::newRow("Label1") << "Label1" << QRect(120, 198, 128, 18) << "Author: Tarvel";
  QTest::newRow("OKButton") << "OKButton" << QRect(175, 252, 75, 25) << "OK";
}

void DialogsTest::aboutLayout() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  QFETCH(QString, caption);
  TWindows w;
  w.AboutBox.show();  // the captions are fitted at the first showing
  QCOMPARE(w.AboutBox.windowTitle(), QStringLiteral("About"));
  QCOMPARE(w.AboutBox.size(), QSize(424, 299));
  QCOMPARE(w.AboutBox.minimumSize(), w.AboutBox.maximumSize());
  const Qt::WindowFlags flags = w.AboutBox.windowFlags();
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));

  auto* control = Child<QWidget>(w.AboutBox, name.toLatin1().constData());
  QVERIFY(control);
  QCOMPARE(control->geometry(), geometry);
  // qobject_cast gives null for a control of another class, so the text and font checks apply to
  // labels alone, and then only where the row gives a caption.
  if (auto* label = qobject_cast<QLabel*>(control); label && !caption.isEmpty()) {
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->font().pixelSize(), 13);
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(caption) <= geometry.width());  // not cut off
  }
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    QCOMPARE(button->text(), caption);
    // Being the default button is what lets Enter close the window when the focus is not on
    // another button.
    QVERIFY(button->isDefault());
  }
}

void DialogsTest::aboutBanner() {
  TWindows w;
  w.AboutBox.show();  // the banner is made at the first showing
  // Format_RGB32 pixels read back with full alpha, as qRgb builds them, so the corner comparisons
  // below are exact.
  const QImage banner = Child<QLabel>(w.AboutBox, "Image1")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  w.AboutBox.hide();
  QCOMPARE(banner.size(), QSize(375, 68));
  QCOMPARE(banner.pixel(0, 0), qRgb(192, 192, 192));
  // The last pixel of a 375 by 68 picture, counting from zero.
  QCOMPARE(banner.pixel(374, 67), qRgb(192, 192, 192));
  int red = 0, shadow = 0;
  for (int y = 0; y < banner.height(); ++y) {
    for (int x = 0; x < banner.width(); ++x) {
      const QColor c = QColor::fromRgb(banner.pixel(x, y));
      // Thresholds instead of exact colours let blended edge pixels count. Pure red (255, 0, 0)
      // adds to red and grey (128, 128, 128) to shadow, while the background's 192 grey adds to
      // neither: 192 is not above 200, nor below 140.
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
      if (c.red() == c.green() && c.green() == c.blue() && c.red() < 140) ++shadow;
    }
  }
  QVERIFY2(red > 500, qPrintable(QString::number(red)));
  QVERIFY2(shadow > 100, qPrintable(QString::number(shadow)));
}

void DialogsTest::aboutClosesWithOkEnterEscapeOrCloseBox_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("OK") << "OK";
  QTest::newRow("Enter") << "Enter";
  QTest::newRow("Escape") << "Escape";
  QTest::newRow("close box") << "close box";
}

void DialogsTest::aboutClosesWithOkEnterEscapeOrCloseBox() {
  QFETCH(QString, how);
  TWindows w;
  bool closed = false, centred = false;
  TModalScript script({[&](QWidget* modal) {
    centred = OpensOverMainWindow(modal);
    // The keys go where the focus is, as a player's do.
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
    if (how == "OK") QTest::mouseClick(Child<QPushButton>(*modal, "OKButton"), Qt::LeftButton);
    if (how == "Enter") QTest::keyClick(focused, Qt::Key_Return);
    if (how == "Escape") QTest::keyClick(focused, Qt::Key_Escape);
    if (how == "close box") modal->close();
    closed = !modal->isVisible();
    // The outcome is already noted, so closing the window here only ends the modal call: a way
    // that does not work then fails the test instead of hanging it.
    if (!closed) modal->close();
  }});
  Child<QAction>(w.frmMain, "N9")->trigger();
  QCOMPARE(script.Answered(), 1);
  QCOMPARE(script.Unexpected(), 0);
  QVERIFY(closed);
  QVERIFY(centred);
  QVERIFY(!w.AboutBox.isVisible());
}

void DialogsTest::elapsedCountGoesOnBehindTheAboutBox() {
  // The one test on the real clock: the elapsed timer ticks inside the About box's
  // own event loop. It waits for the second tick, at most 10 s.
  TWindows w;
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  // The count already stands at 1 before the About window opens, so reaching 2 takes a tick that
  // happens behind it.
  QCOMPARE(w.StatusText(1), QStringLiteral("1"));
  QElapsedTimer clock;
  // Declared outside the step because the step returns at once, while the timer goes on firing in
  // the window's event loop and reads the clock.
  QTimer poll;
  TModalScript script({[&](QWidget* modal) {
    clock.start();
    // The parameter modal is captured by value since it is gone once the step returns; the rest
    // are the test's own locals and outlive the timer's calls. Passing modal as context also drops
    // the connection if the window is destroyed.
    connect(&poll, &QTimer::timeout, modal, [&, modal] {
      // On a timeout the window closes with the count still below 2, and the comparison after the
      // trigger reports it.
      if (w.frmMain.Game().ElapsedCount() >= 2 || clock.hasExpired(10000)) modal->close();
    });
    poll.start(20);
  }});
  Child<QAction>(w.frmMain, "N9")->trigger();
  QCOMPARE(script.Answered(), 1);
  QCOMPARE(w.frmMain.Game().ElapsedCount(), 2);
  QCOMPARE(w.StatusText(1), QStringLiteral("2"));
}

// The game's own start-up gives the main window no About or name entry window: each is made
// over it when first asked for, and the same one comes back the next time.
void DialogsTest::windowsAreMadeWhenFirstShown() {
  // Declared before the main window, which is given its address, so that it is destroyed after it.
  TSeededRandom random(TWindows::kPatternSeed);
  TfrmMain frmMain(nullptr, &random);
  frmMain.show();
  frmMain.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&frmMain));
  QVERIFY(!frmMain.findChild<TAboutBox*>());
  QVERIFY(!frmMain.findChild<TInNM*>());
  // A QPointer turns null when its widget is deleted, so the casts below also prove that the
  // windows outlive their closing.
  QList<QPointer<QWidget>> shown;
  QList<bool> centred;
  QString offered;
  const auto seen = [&](QWidget* modal) {
    shown << modal;
    centred << OpensOverMainWindow(modal);
  };
  // The steps must follow the order of the calls below: About twice, then the name entry twice.
  TModalScript script({[&](QWidget* modal) {
                         seen(modal);
                         QTest::mouseClick(Child<QPushButton>(*modal, "OKButton"), Qt::LeftButton);
                       },
                       [&](QWidget* modal) {
                         seen(modal);
                         // Sent to the dialog itself, which passes Enter on to its default button.
                         QTest::keyClick(modal, Qt::Key_Return);
                       },
                       [&](QWidget* modal) {
                         seen(modal);
                         TypeText(Child<QLineEdit>(*modal, "edName"), QStringLiteral("Ann"));
                         QTest::mouseClick(Child<QPushButton>(*modal, "Button1"), Qt::LeftButton);
                       },
                       [&](QWidget* modal) {
                         seen(modal);
                         offered = Child<QLineEdit>(*modal, "edName")->text();
                         QTest::mouseClick(Child<QPushButton>(*modal, "Button1"), Qt::LeftButton);
                       }});
  Child<QAction>(frmMain, "N9")->trigger();
  Child<QAction>(frmMain, "N9")->trigger();
  QCOMPARE(frmMain.AskName(), std::string("Ann"));
  QCOMPARE(frmMain.AskName(), std::string("Ann"));
  QCOMPARE(script.Answered(), 4);
  QCOMPARE(script.Unexpected(), 0);
  QCOMPARE(offered, QStringLiteral("Ann"));
  QCOMPARE(shown.size(), 4);
  QVERIFY(qobject_cast<TAboutBox*>(shown[0].data()));
  QCOMPARE(shown[1], shown[0]);
  QVERIFY(qobject_cast<TInNM*>(shown[2].data()));
  QCOMPARE(shown[3], shown[2]);
  QCOMPARE(centred, (QList<bool>{true, true, true, true}));
  // A window made anew on the second opening would raise these counts to 2.
  QCOMPARE(frmMain.findChildren<TAboutBox*>().size(), 1);
  QCOMPARE(frmMain.findChildren<TInNM*>().size(), 1);
}

// A record must stay one small write: the field takes 255 characters, typed or pasted.
void DialogsTest::nameFieldTakes255Characters() {
  TWindows w;
  auto* edName = Child<QLineEdit>(w.InNM, "edName");
  edName->insert(QString(300, QChar(0x44F)));  // as a paste does
  QCOMPARE(w.InNM.Name(), QString(255, QChar(0x44F)));
  // Cleared between cases, as a field already at its limit would take nothing more.
  edName->clear();
  // Typed key by key, so the 256th key press is the one refused.
  TypeText(edName, QString(256, QLatin1Char('a')));
  QCOMPARE(w.InNM.Name().size(), 255);
  // Characters, not UTF-16 units: 255 emoji are 510 units, and a 256th is cut off whole,
  // never leaving half of one (the field's own limit of 255 units once did).
  const QString grinning = QString::fromUcs4(U"\U0001F600", 1);
  edName->clear();
  edName->insert(grinning.repeated(256));
  QCOMPARE(w.InNM.Name(), grinning.repeated(255));
  edName->clear();
  edName->insert(QStringLiteral("ab") + grinning.repeated(260));
  // The two letters count as characters too: 2 + 253 = 255, which is 2 + 506 = 508 UTF-16 units.
  QCOMPARE(w.InNM.Name(), QStringLiteral("ab") + grinning.repeated(253));
}

// Makes the application object and runs the private slots as tests in the order they are declared;
// a slot ending in _data only supplies rows to the test it is named after.
QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
