// A whole game in the language the environment asks for: every caption, menu item,
// message and status text against a table of the Russian and English texts.
//
// The test program starts as the game does (the language installed before any window).
// CTest runs it once per locale with VELNOR_EXPECTED_LANGUAGE naming the answer, "ru" or "en".
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "WindowTesting.h"
#include "windows/settings/Language.h"

using namespace velnor;
using namespace velnor::test;

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void wholeGameSpeaksTheExpectedLanguage();
  void noRussianLeftInEnglish();

 private:
  QString expected_;
  QTemporaryDir config_;
};

namespace {

struct TextRow {
  const char* what;
  const char* ru;
  const char* en;
};

// What the player sees in a whole game. The window's caption is the game's name and the
// error box's text the run-time's own, so they read the same in both languages.
const TextRow kTexts[] = {
    {"window caption", "Velnor", "Velnor"},
    {"menu N1", "Игра", "Game"},
    {"menu N10", "Результаты", "Results"},
    {"menu N2", "Закрыть", "Quit"},
    {"menu N3", "Настройки", "Settings"},
    {"menu N4", "Уровень сложности", "Difficulty"},
    {"menu N5", "Легкий", "Easy"},
    {"menu N6", "Средний", "Medium"},
    {"menu N7", "Сложный", "Hard"},
    {"menu LanguageMenu", "Язык", "Language"},
    {"menu LanguageSystem", "Как в системе", "System default"},
    {"menu LanguageRussian", "Русский", "Русский"},
    {"menu LanguageEnglish", "English", "English"},
    {"menu N8", "Помощь", "Help"},
    {"menu HowToPlay", "Как играть", "How to play"},
    {"menu N9", "О программе...", "About Velnor"},
    {"Button1", "Проверить размещение", "Check arrangement"},
    {"Button2", "Сгенерировать", "Generate"},
    {"count after Generate", "1", "1"},
    {"elapsed after memorising", "1", "1"},
    {"score message", "6 правильных", "6 correct"},
    {"score status", "Вы угадали 6 из 6", "You got 6 of 6 right"},
    {"name entry caption", "Введите имя", "Enter your name"},
    {"name entry button", "OK", "OK"},
    {"name field's context menu", "&Отменить действие", "&Undo"},
    {"message box button", "OK", "OK"},
    {"elapsed after Check", "", ""},
    {"results message", "Последняя пятерка\nAnna 12\nИван N\n\n\n", "Last five results\nAnna 12\nИван N\n\n\n"},
    {"help caption", "Как играть", "How to play"},
    {"help button", "OK", "OK"},
    {"About caption", "About", "About"},
    {"About version", "Version: 1.1 (build 1.3)", "Version: 1.1 (build 1.3)"},
    {"error box", "File not found.", "File not found."},
    {"second game's score message", "0 правильных", "0 correct"},
    {"second game's score status", "Вы угадали 0 из 6", "You got 0 of 6 right"},
    // Qt's own texts: its catalogue is loaded when the first window that shows them opens,
    // not at start-up; the file dialog's then speak the game's language too.
    {"Qt's texts at start-up", "&Undo", "&Undo"},
    {"file dialog after the first window", "Перейти к:", "Look in:"},
};

// The caption as shown: without the mnemonic's marker.
QString MenuText(const QWidget& window, const char* name) {
  if (auto* menu = window.findChild<QMenu*>(QLatin1String(name))) return QString(menu->title()).remove(QLatin1Char('&'));
  if (auto* action = window.findChild<QAction*>(QLatin1String(name))) return QString(action->text()).remove(QLatin1Char('&'));
  return QStringLiteral("(no %1)").arg(QLatin1String(name));
}

// Answers a dialog by recording its caption and its button's text, then pressing it.
TModalScript::Step Note(QString* caption, QString* button, const char* buttonName) {
  return [=](QWidget* modal) {
    *caption = modal->windowTitle();
    auto* ok = modal->findChild<QPushButton*>(QLatin1String(buttonName));
    *button = ok ? ok->text() : QString();
    if (ok) ok->click();
  };
}

bool HasCyrillic(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x400 && c.unicode() <= 0x4ff; });
}

}  // namespace

void LanguageTest::initTestCase() {
  expected_ = qEnvironmentVariable("VELNOR_EXPECTED_LANGUAGE");
  QVERIFY2(expected_ == "ru" || expected_ == "en", "VELNOR_EXPECTED_LANGUAGE must be ru or en");
  QStandardPaths::setTestModeEnabled(true);
  QVERIFY(config_.isValid());
  qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
  // What start-up does: the settings hold no choice here, so the system decides.
  QVERIFY(!ChosenLanguage().has_value());
  QVERIFY(InstallTranslation(GameLanguage()));
  QCOMPARE(GameLanguage() == TLanguage::English, expected_ == "en");
}

void LanguageTest::wholeGameSpeaksTheExpectedLanguage() {
  QMap<QString, QString> seen;
  TWindows w;
  w.WriteRecord("Anna 12\r\n");
  seen["Qt's texts at start-up"] = QCoreApplication::translate("QLineEdit", "&Undo");
  seen["window caption"] = w.frmMain.windowTitle();
  for (const char* name : {"N1", "N10", "N2", "N3", "N4", "N5", "N6", "N7", "LanguageMenu", "LanguageSystem",
                           "LanguageRussian", "LanguageEnglish", "N8", "HowToPlay", "N9"}) {
    seen[QStringLiteral("menu ") + name] = MenuText(w.frmMain, name);
  }
  seen["Button1"] = Child<QPushButton>(w.frmMain, "Button1")->text();
  seen["Button2"] = Child<QPushButton>(w.frmMain, "Button2")->text();

  // A perfect game.
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  seen["count after Generate"] = Child<QLabel>(w.frmMain, "lbmain")->text();
  w.FinishMemorising();
  seen["elapsed after memorising"] = w.StatusText(1);
  for (int k = 0; k < kPairs; ++k) {
    const TShape& goal = w.frmMain.Board().Figure(StripId::pn1, k);
    w.DragPiece(k, goal.Left, goal.Top);
  }
  TModalScript::Box score;
  QString okText;
  {
    TModalScript script({[&](QWidget* modal) {
                           if (auto* box = qobject_cast<QMessageBox*>(modal)) okText = box->button(QMessageBox::Ok)->text();
                           TModalScript::PressOk(&score)(modal);
                         },
                         [&](QWidget* modal) {
                           auto* edName = Child<QLineEdit>(*modal, "edName");
                           const std::unique_ptr<QMenu> menu(edName->createStandardContextMenu());
                           seen["name field's context menu"] = menu->actions().value(0)->text().section(QLatin1Char('\t'), 0, 0);
                           TypeText(edName, QStringLiteral("Иван"));
                           Note(&seen["name entry caption"], &seen["name entry button"], "Button1")(modal);
                         }});
    QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);
    QCOMPARE(script.Answered(), 2);
  }
  seen["score message"] = score.text;
  seen["file dialog after the first window"] = QCoreApplication::translate("QFileDialog", "Look in:");
  seen["message box button"] = okText;
  seen["score status"] = w.StatusText(0);
  seen["elapsed after Check"] = w.StatusText(1);

  // The results, the help and About windows, and a results-file error.
  TModalScript::Box results, error;
  {
    TModalScript script({TModalScript::PressOk(&results),
                         Note(&seen["help caption"], &seen["help button"], "OKButton"),
                         [&](QWidget* modal) { seen["About caption"] = modal->windowTitle();
                                               seen["About version"] = Child<QLabel>(*modal, "Version")->text();
                                               modal->close(); },
                         TModalScript::PressOk(&error)});
    PressKey(w, Qt::Key_R, Qt::ControlModifier);
    PressKey(w, Qt::Key_F1);
    Child<QAction>(w.frmMain, "N9")->trigger();
    QVERIFY(QFile::remove(w.RecordPath()));
    PressKey(w, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(script.Answered(), 4);
  }
  // The seconds are the real clock's; the name is kept exactly as typed in either language.
  seen["results message"] = results.text.replace(QRegularExpression(QStringLiteral("Иван \\d+")), QStringLiteral("Иван N"));
  seen["error box"] = error.text;

  // A second game, checked at once with the pieces at home.
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  TModalScript::Box second;
  {
    TModalScript script({TModalScript::PressOk(&second)});
    // Every piece moved one slot on from its figure scores nothing whatever the pattern.
    for (int k = 0; k < kPairs; ++k) {
      const TShape& figure = w.frmMain.Board().Figure(StripId::pn1, k);
      w.DragPiece(k, figure.Left < SlotLeft(3) ? figure.Left + 56 * 3 : figure.Left - 56 * 3, figure.Top);
    }
    QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);
    QCOMPARE(script.Answered(), 1);
  }
  seen["second game's score message"] = second.text;
  seen["second game's score status"] = w.StatusText(0);

  QStringList wrong;
  for (const TextRow& row : kTexts) {
    const QString want = QString::fromUtf8(expected_ == "en" ? row.en : row.ru);
    if (!seen.contains(row.what)) {
      wrong << QStringLiteral("%1: never seen").arg(row.what);
    } else if (seen[row.what] != want) {
      wrong << QStringLiteral("%1: \"%2\", expected \"%3\"").arg(row.what, seen[row.what], want);
    }
  }
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
  QCOMPARE(seen.size(), qsizetype(std::size(kTexts)));
}

void LanguageTest::noRussianLeftInEnglish() {
  // Whatever is added to the windows later, an English player meets no Russian but the
  // name of the Russian language itself, offered in the Language menu.
  if (expected_ != "en") QSKIP("only for an English game");
  TWindows w;
  QStringList russian;
  const auto look = [&](const QWidget& window) {
    const auto note = [&](const QString& what, const QString& text) {
      if (HasCyrillic(QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("Русский")))) russian << what + ": " + text;
    };
    note(window.objectName(), window.windowTitle());
    for (const QWidget* child : window.findChildren<QWidget*>()) {
      note(child->objectName(), child->windowTitle());
      note(child->objectName(), child->toolTip());
      note(child->objectName(), child->accessibleName());
      note(child->objectName(), child->accessibleDescription());
      if (auto* label = qobject_cast<const QLabel*>(child)) note(child->objectName(), label->text());
      if (auto* button = qobject_cast<const QAbstractButton*>(child)) note(child->objectName(), button->text());
      if (auto* menu = qobject_cast<const QMenu*>(child)) note(child->objectName(), menu->title());
    }
    for (const QAction* action : window.findChildren<QAction*>()) {
      note(action->objectName(), action->text());
      note(action->objectName(), action->toolTip());
      note(action->objectName(), action->statusTip());
    }
  };
  look(w.frmMain);
  look(w.InNM);
  w.AboutBox.show();
  look(w.AboutBox);
  w.AboutBox.hide();
  TModalScript script({[&](QWidget* modal) {
    look(*modal);
    modal->close();
  }});
  w.frmMain.HowToPlayClick();
  QCOMPARE(script.Answered(), 1);
  QVERIFY2(russian.isEmpty(), qPrintable(russian.join('\n')));
}

QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
