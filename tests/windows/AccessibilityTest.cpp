// What a screen reader finds: the strips as named lists of their figures in on-screen
// order, the selected piece, the named value labels and fields, in every phase, and
// the events that announce the changes (these need the accessibility bus).
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "WindowTesting.h"
#include "windows/access/MoveReport.h"

using namespace velnor;
using namespace velnor::test;

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void treeInEveryPhase();
  void valueLabelsAndFields();
  void dialogsAreNamedAndReadable();
  void menuItemsTellTheirKind();
  void changesAreAnnounced();
  void patternTakesTheFocus();
  void moveReports_data();
  void moveReports();
  void dropReports_data();
  void dropReports();
  void piecesSayTheirPlaceNotTheirOrder();
};

namespace {

QAccessibleInterface* Iface(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  if (!iface) qWarning("no accessible interface for %s", qPrintable(object->objectName()));
  return iface;
}

const QStringList kFigures{QStringLiteral("красный квадрат"),
                           QStringLiteral("лаймовый круг"),
                           QStringLiteral("синий скруглённый квадрат"),
                           QStringLiteral("жёлтый круг"),
                           QStringLiteral("белый квадрат"),
                           QStringLiteral("фиолетовый скруглённый квадрат")};

const QStringList kColours{QStringLiteral("красный"), QStringLiteral("лаймовый"), QStringLiteral("синий"),
                           QStringLiteral("жёлтый"),  QStringLiteral("белый"),    QStringLiteral("фиолетовый")};

// The names a strip's children must carry: its figures in on-screen order, the pieces
// with their places.
QStringList ExpectedChildren(const TWindows& w, StripId strip) {
  QStringList names;
  const auto order = w.frmMain.Board().OnScreenOrder(strip);
  for (int place = 0; place < kPairs; ++place) {
    const QString figure = kFigures[order[static_cast<std::size_t>(place)]];
    names << (strip == StripId::pn1 ? figure : QStringLiteral("%1, место %2 из 6").arg(figure).arg(place + 1));
  }
  return names;
}

QStringList ChildNames(QAccessibleInterface* list) {
  QStringList names;
  for (int i = 0; i < list->childCount(); ++i) names << list->child(i)->text(QAccessible::Name);
  return names;
}

// Checks a shown strip: a named list whose children are its figures in on-screen
// order; for pn2, the selected piece alone is selected, and focused with the strip.
void CheckShownStrip(const TWindows& w, QWidget* widget, StripId strip, const QString& name) {
  QAccessibleInterface* list = Iface(widget);
  QVERIFY(list);
  QCOMPARE(list->role(), QAccessible::List);
  QCOMPARE(list->text(QAccessible::Name), name);
  QVERIFY(!list->state().invisible);
  QCOMPARE(list->childCount(), kPairs);
  QCOMPARE(ChildNames(list), ExpectedChildren(w, strip));
  // The pattern is summed up by its colours, short enough to be heard while it is shown.
  QStringList inOrder;
  for (int pair : w.frmMain.Board().OnScreenOrder(strip)) inOrder << (strip == StripId::pn1 ? kColours : kFigures)[pair];
  QCOMPARE(list->text(QAccessible::Description), inOrder.join(QStringLiteral(", ")));
  const int selected = w.frmMain.Keys().Selected();
  for (int i = 0; i < kPairs; ++i) {
    QAccessibleInterface* item = list->child(i);
    QCOMPARE(item->role(), QAccessible::ListItem);
    QCOMPARE(item->parent(), list);
    QCOMPARE(list->indexOfChild(item), i);
    const int pair = w.frmMain.Board().OnScreenOrder(strip)[static_cast<std::size_t>(i)];
    const QAccessible::State state = item->state();
    QVERIFY(!state.invisible);
    const bool piece = strip == StripId::pn2;
    QCOMPARE(bool(state.selectable), piece);
    QCOMPARE(bool(state.focusable), piece);
    QCOMPARE(bool(state.selected), piece && pair == selected);
    QCOMPARE(bool(state.focused), piece && pair == selected && widget->hasFocus());
    QCOMPARE(bool(state.checked), piece && pair == selected && w.frmMain.Keys().Holding());
    // The item lies over its figure: asking the list at its middle finds it.
    QCOMPARE(list->childAt(item->rect().center().x(), item->rect().center().y()), item);
  }
  if (strip == StripId::pn2 && widget->hasFocus()) {
    QVERIFY(list->focusChild());
    QCOMPARE(list->focusChild()->text(QAccessible::Name), ChildNames(list)[w.frmMain.Keys().Position(selected)]);
  }
}

void CheckHiddenStrip(QWidget* widget) {
  QAccessibleInterface* list = Iface(widget);
  QVERIFY(list);
  QVERIFY(list->state().invisible);
  QCOMPARE(list->childCount(), 0);
  QCOMPARE(list->text(QAccessible::Description), QString());
}

QString Value(QObject* label) { return Iface(label)->text(QAccessible::Value); }

// Events collected while the update handler is installed.
struct Seen {
  QAccessible::Event type;
  QAccessibleInterface* iface;
  QString name;
  QString text;  // inserted text of a text update
  QString description;
};
std::vector<Seen> seen;

void Collect(QAccessibleEvent* event) {
  QAccessibleInterface* iface = event->accessibleInterface();
  Seen s{event->type(), iface, iface ? iface->text(QAccessible::Name) : QString(), QString(),
         iface ? iface->text(QAccessible::Description) : QString()};
  if (event->type() == QAccessible::TextUpdated) s.text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
  seen.push_back(s);
}

bool SawEvent(QAccessible::Event type, QAccessibleInterface* iface, const QString& name = QString()) {
  for (const Seen& s : seen)
    if (s.type == type && s.iface == iface && (name.isNull() || s.name == name)) return true;
  return false;
}

// The same for a piece that is told of its moves: each move gives it a new interface, so
// only its name says which it was.
bool SawNamed(QAccessible::Event type, const QString& name) {
  for (const Seen& s : seen)
    if (s.type == type && s.name == name) return true;
  return false;
}

bool SawText(QObject* label, const QString& text) {
  for (const Seen& s : seen)
    if (s.type == QAccessible::TextUpdated && s.iface == Iface(label) && s.text == text) return true;
  return false;
}

}  // namespace

void AccessibilityTest::initTestCase() {
  // Under the accessibility bus the bridge switches accessibility on once the event loop runs.
  if (qEnvironmentVariableIsSet("VELNOR_ACCESSIBILITY_BUS")) QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
}

void AccessibilityTest::treeInEveryPhase() {
  TWindows w;
  // Idle: the pattern at home; no pieces.
  CheckShownStrip(w, w.pn1, StripId::pn1, QStringLiteral("Образец"));
  QCOMPARE(ChildNames(Iface(w.pn1)).front(), QStringLiteral("красный квадрат"));
  CheckHiddenStrip(w.pn2);

  // Memorise: the shuffled pattern, read in its order on screen.
  w.frmMain.Button2Click();
  CheckShownStrip(w, w.pn1, StripId::pn1, QStringLiteral("Образец"));
  QAccessibleInterface* patternItem = Iface(w.pn1)->child(0);

  // Arrange: the pattern is gone, even for an item held from before; the pieces are
  // there with the leftmost selected and focused.
  w.FinishMemorising();
  CheckHiddenStrip(w.pn1);
  QCOMPARE(patternItem->text(QAccessible::Name), QString());
  QVERIFY(patternItem->state().invisible);
  QVERIFY(w.pn2->hasFocus());
  CheckShownStrip(w, w.pn2, StripId::pn2, QStringLiteral("Фишки"));
  QCOMPARE(w.frmMain.Keys().Selected(), 0);

  // Keys move the selection and the pieces; the tree follows.
  QTest::keyClick(w.pn2, Qt::Key_Right);
  QTest::keyClick(w.pn2, Qt::Key_Space);
  QTest::keyClick(w.pn2, Qt::Key_Right);
  CheckShownStrip(w, w.pn2, StripId::pn2, QStringLiteral("Фишки"));
  QCOMPARE(Iface(w.pn2)->focusChild()->text(QAccessible::Name), QStringLiteral("лаймовый круг, место 3 из 6"));
  w.pn2->clearFocus();
  CheckShownStrip(w, w.pn2, StripId::pn2, QStringLiteral("Фишки"));
  QVERIFY(!Iface(w.pn2)->focusChild());

  // Review: both strips.
  TModalScript script({TModalScript::PressOk(nullptr)});
  w.frmMain.Button1Click();
  QCOMPARE(script.Answered(), 1);
  CheckShownStrip(w, w.pn1, StripId::pn1, QStringLiteral("Образец"));
  CheckShownStrip(w, w.pn2, StripId::pn2, QStringLiteral("Фишки"));
}

void AccessibilityTest::valueLabelsAndFields() {
  TWindows w;
  struct Named {
    const char* object;
    QString name;
  };
  for (const Named& n : {Named{"lbmain", QStringLiteral("Показ образца, с")}, Named{"SB0", QStringLiteral("Итог")},
                         Named{"SB1", QStringLiteral("Время, с")}}) {
    QAccessibleInterface* label = Iface(Child<QLabel>(w.frmMain, n.object));
    QCOMPARE(label->role(), QAccessible::StaticText);
    QCOMPARE(label->text(QAccessible::Name), n.name);
    QVERIFY(label->textInterface());
  }
  QAccessibleInterface* pbr = Iface(Child<QProgressBar>(w.frmMain, "pbr"));
  QCOMPARE(pbr->text(QAccessible::Name), QStringLiteral("Ход показа образца"));

  // The values are the texts, in every phase.
  QLabel* lbmain = Child<QLabel>(w.frmMain, "lbmain");
  QLabel* SB0 = Child<QLabel>(w.frmMain, "SB0");
  QLabel* SB1 = Child<QLabel>(w.frmMain, "SB1");
  w.frmMain.Button2Click();
  w.frmMain.Timer1Timer();
  QCOMPARE(Value(lbmain), QStringLiteral("2"));
  // Screen readers read names: the name carries the value.
  QCOMPARE(Iface(lbmain)->text(QAccessible::Name), QStringLiteral("Показ образца: 2 с"));
  QCOMPARE(Iface(lbmain)->textInterface()->text(0, -1), QStringLiteral("2"));
  QCOMPARE(pbr->valueInterface()->currentValue().toInt(), 2);
  w.FinishMemorising();
  w.frmMain.Timer2Timer();
  QCOMPARE(Value(lbmain), QString());
  QCOMPARE(Value(SB1), QStringLiteral("2"));
  QCOMPARE(Iface(SB1)->text(QAccessible::Name), QStringLiteral("Время: 2 с"));
  QCOMPARE(Iface(lbmain)->text(QAccessible::Name), QStringLiteral("Показ образца, с"));
  TModalScript script({TModalScript::PressOk(nullptr)});
  w.frmMain.Button1Click();
  QVERIFY(Value(SB0).startsWith(QStringLiteral("Вы угадали ")));
  QCOMPARE(Iface(SB0)->text(QAccessible::Name), QStringLiteral("Итог: ") + SB0->text());
  QCOMPARE(Iface(SB0)->textInterface()->characterCount(), SB0->text().size());
  QCOMPARE(Iface(SB0)->textInterface()->text(3, 10), SB0->text().mid(3, 7));
  QCOMPARE(Value(SB1), QString());
}

void AccessibilityTest::dialogsAreNamedAndReadable() {
  TWindows w;
  QCOMPARE(Iface(Child<QLineEdit>(w.InNM, "edName"))->text(QAccessible::Name), QStringLiteral("Имя"));
  QCOMPARE(Iface(Child<QLabel>(w.AboutBox, "Image1"))->text(QAccessible::Name), QStringLiteral("Velnor"));
  for (const char* name : {"ProductName", "Version", "Label1"}) {
    auto* label = Child<QLabel>(w.AboutBox, name);
    QCOMPARE(Iface(label)->text(QAccessible::Name), label->text());
  }
  QCOMPARE(Iface(Child<QPushButton>(w.AboutBox, "OKButton"))->text(QAccessible::Name), QStringLiteral("OK"));
  // The author's line, too short for a reader to read among the labels, is the window's description.
  QCOMPARE(Iface(&w.AboutBox)->text(QAccessible::Description), QStringLiteral("Author: Tarvel"));
}

// The menus' items as a screen reader walks them, from the menu down: an option is a check
// box, checked or not, a choice of a group a radio button, an item that opens a submenu
// says so; commands stay plain menu items. Each keeps its name, without the mnemonic's mark.
void AccessibilityTest::menuItemsTellTheirKind() {
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));  // as start-up does: the options are kept
  TWindows w;
  const auto describe = [](QAccessibleInterface* item) {
    const QAccessible::State s = item->state();
    const QAccessible::Role role = item->role();
    const QString kind = role == QAccessible::CheckBox      ? QStringLiteral("check box")
                         : role == QAccessible::RadioButton ? QStringLiteral("radio button")
                         : role == QAccessible::MenuItem    ? QStringLiteral("menu item")
                                                            : QString::number(role);
    return QStringLiteral("%1: %2%3%4%5 children %6 %7")
        .arg(item->text(QAccessible::Name), kind, s.checkable ? QStringLiteral(", checkable") : QString(),
             s.checked ? QStringLiteral(", checked") : QString(),
             s.expandable ? QStringLiteral(", collapsed") : QString())
        .arg(item->childCount())
        .arg(item->text(QAccessible::Description));
  };
  // Each item as its menu's interface hands it out, the way the bridge finds them.
  const auto fromMenu = [&](const char* menuName, const char* itemName) {
    auto* menu = Child<QMenu>(w.frmMain, menuName);
    auto* action = Child<QAction>(w.frmMain, itemName);
    QAccessibleInterface* menuIface = Iface(menu);
    const int index = menu->actions().indexOf(action);
    QAccessibleInterface* item = menuIface && index >= 0 ? menuIface->child(index) : nullptr;
    if (!item) return QStringLiteral("no item %1").arg(QLatin1String(itemName));
    if (item->parent() == nullptr || item->parent()->object() != menu) return QStringLiteral("parent lost");
    if (menuIface->indexOfChild(item) != index) return QStringLiteral("index lost");
    return describe(item);
  };
  // Whatever the last run kept, this one's states are known: the option off, the history on.
  Child<QAction>(w.frmMain, "SwapOnDrop")->setChecked(false);
  Child<QAction>(w.frmMain, "HistoryItem")->setChecked(true);
  QCOMPARE(fromMenu("N3", "SwapOnDrop"), QStringLiteral("Менять местами: check box, checkable children 0 "));
  QCOMPARE(fromMenu("N3", "HistoryItem"), QStringLiteral("Вести историю игр: check box, checkable, checked children 0 "));
  QCOMPARE(fromMenu("N4", "N5"), QStringLiteral("Легкий: radio button, checkable, checked children 0 "));
  QCOMPARE(fromMenu("N4", "N6"), QStringLiteral("Средний: radio button, checkable children 0 "));
  QCOMPARE(fromMenu("N1", "N10"), QStringLiteral("Результаты: menu item children 0 "));
  auto* N3 = Child<QMenu>(w.frmMain, "N3");
  auto* N4 = Child<QMenu>(w.frmMain, "N4");
  QAccessibleInterface* levels = Iface(N3)->child(N3->actions().indexOf(N4->menuAction()));
  QVERIFY(levels);
  QCOMPARE(describe(levels), QStringLiteral("Уровень сложности: menu item, collapsed children 1 подменю"));
  QCOMPARE(levels->child(0)->object(), static_cast<QObject*>(N4));

  // Toggled through the reader, an option changes as from the menu, and says so.
  QAccessibleInterface* swap = Iface(N3)->child(N3->actions().indexOf(Child<QAction>(w.frmMain, "SwapOnDrop")));
  QVERIFY(swap->actionInterface());
  QVERIFY(swap->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  swap->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QVERIFY(Child<QAction>(w.frmMain, "SwapOnDrop")->isChecked());
  QVERIFY(swap->state().checked);
  swap->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QVERIFY(!Child<QAction>(w.frmMain, "SwapOnDrop")->isChecked());
}

void AccessibilityTest::changesAreAnnounced() {
  if (!QAccessible::isActive()) QSKIP("accessibility is off: this part runs under the accessibility bus");
  TWindows w;
  seen.clear();
  QAccessible::installUpdateHandler(&Collect);
  auto restore = qScopeGuard([] { QAccessible::installUpdateHandler(nullptr); });

  // The pattern shown: its order and the first second.
  w.frmMain.Button2Click();
  const bool shuffledHome = w.frmMain.Board().OnScreenOrder(StripId::pn1) == std::array<int, kPairs>{0, 1, 2, 3, 4, 5};
  QVERIFY(shuffledHome || SawEvent(QAccessible::DescriptionChanged, Iface(w.pn1)));
  QVERIFY(SawText(Child<QLabel>(w.frmMain, "lbmain"), QStringLiteral("1")));

  // The pattern hidden, the pieces shown: the leftmost piece takes the focus.
  seen.clear();
  w.FinishMemorising();
  QVERIFY(SawEvent(QAccessible::ObjectHide, Iface(w.pn1)));
  QVERIFY(SawEvent(QAccessible::ObjectShow, Iface(w.pn2)));
  QVERIFY(SawEvent(QAccessible::DescriptionChanged, Iface(w.pn2)));
  // The piece's focus comes last, after the strip's own, so the screen reader stays on it.
  QTRY_VERIFY(SawEvent(QAccessible::Focus, Iface(w.pn2)->child(0), QStringLiteral("красный квадрат, место 1 из 6")));
  QAccessibleInterface* lastFocus = nullptr;
  for (const Seen& s : seen)
    if (s.type == QAccessible::Focus) lastFocus = s.iface;
  QCOMPARE(lastFocus, Iface(w.pn2)->child(0));
  QVERIFY(SawText(Child<QLabel>(w.frmMain, "SB1"), QStringLiteral("1")));

  // Moving the selection moves the focus; carrying a piece renames it with its new place.
  seen.clear();
  QTest::keyClick(w.pn2, Qt::Key_Right);
  QAccessibleInterface* lime = Iface(w.pn2)->child(1);
  QVERIFY(SawEvent(QAccessible::Focus, lime, QStringLiteral("лаймовый круг, место 2 из 6")));
  QTest::keyClick(w.pn2, Qt::Key_Space);
  QTest::keyClick(w.pn2, Qt::Key_Right);
  QVERIFY(SawNamed(QAccessible::NameChanged, QStringLiteral("лаймовый круг, место 3 из 6")));
  QVERIFY(SawNamed(QAccessible::NameChanged, QStringLiteral("синий скруглённый квадрат, место 2 из 6")));

  // Each move is told by the focus coming anew to the moved piece, with the move as its
  // description: a screen reader says nothing of a change on the object it is on.
  const auto focusedWith = [](const QString& name, const QString& description) {
    for (const Seen& s : seen)
      if (s.type == QAccessible::Focus && s.name == name && s.description == description) return true;
    return false;
  };
  QVERIFY(focusedWith(QStringLiteral("лаймовый круг, место 2 из 6"), QStringLiteral("взят")));
  QVERIFY(focusedWith(QStringLiteral("лаймовый круг, место 3 из 6"), QStringLiteral("синий скруглённый квадрат, место 2 из 6")));
  QVERIFY(Iface(w.pn2)->child(2)->state().checked);
  QTest::keyClick(w.pn2, Qt::Key_Escape);
  QVERIFY(focusedWith(QStringLiteral("лаймовый круг, место 2 из 6"),
                      QStringLiteral("возвращён; синий скруглённый квадрат, место 3 из 6")));
  QVERIFY(!Iface(w.pn2)->child(1)->state().checked);
  // Moving on leaves no old move behind on the piece, nor does the next game.
  QTest::keyClick(w.pn2, Qt::Key_Right);
  QTest::keyClick(w.pn2, Qt::Key_Left);
  QCOMPARE(Iface(w.pn2)->child(1)->text(QAccessible::Description), QString());
  QTest::keyClick(w.pn2, Qt::Key_Space);
  QCOMPARE(Iface(w.pn2)->child(1)->text(QAccessible::Description), QStringLiteral("взят"));
  {
    TModalScript next({TModalScript::PressOk(nullptr)});
    w.frmMain.Button1Click();
  }
  w.frmMain.Button2Click();
  w.FinishMemorising();
  for (int i = 0; i < kPairs; ++i) QCOMPARE(Iface(w.pn2)->child(i)->text(QAccessible::Description), QString());

  // The score.
  seen.clear();
  TModalScript script({TModalScript::PressOk(nullptr)});
  w.frmMain.Button1Click();
  QVERIFY(SawText(Child<QLabel>(w.frmMain, "SB0"), Child<QLabel>(w.frmMain, "SB0")->text()));
  QVERIFY(SawEvent(QAccessible::ObjectShow, Iface(w.pn1)));
}

void AccessibilityTest::patternTakesTheFocus() {
  TWindows w;
  w.frmMain.activateWindow();
  // Generate gives the pattern the focus, so that a screen reader reads it at once; the
  // pieces take it when they appear. Tab still never stops on the pattern.
  w.frmMain.Button2Click();
  QCOMPARE(w.frmMain.focusWidget(), w.pn1);
  QCOMPARE(w.pn1->focusPolicy(), Qt::NoFocus);
  w.FinishMemorising();
  QCOMPARE(w.frmMain.focusWidget(), w.pn2);
}

void AccessibilityTest::moveReports_data() {
  QTest::addColumn<bool>("escape");
  QTest::addColumn<QList<int>>("before");  // order, then selected and held
  QTest::addColumn<QList<int>>("after");
  QTest::addColumn<QString>("said");
  const QList<int> home{0, 1, 2, 3, 4, 5};
  QTest::newRow("picked up") << false << (home + QList<int>{1, 0}) << (home + QList<int>{1, 1}) << QStringLiteral("взят");
  QTest::newRow("put down") << false << (home + QList<int>{1, 1}) << (home + QList<int>{1, 0}) << QStringLiteral("поставлен");
  QTest::newRow("carried right") << false << (home + QList<int>{1, 1}) << QList<int>{0, 2, 1, 3, 4, 5, 1, 1}
                                 << QStringLiteral("синий скруглённый квадрат, место 2 из 6");
  QTest::newRow("digit, not held") << false << (home + QList<int>{0, 0}) << QList<int>{5, 1, 2, 3, 4, 0, 0, 0}
                                   << QStringLiteral("фиолетовый скруглённый квадрат, место 1 из 6");
  QTest::newRow("escape") << true << QList<int>{1, 2, 0, 3, 4, 5, 0, 1} << (home + QList<int>{0, 0})
                          << QStringLiteral("возвращён; лаймовый круг, место 2 из 6; синий скруглённый квадрат, место 3 из 6");
  QTest::newRow("nothing") << false << (home + QList<int>{0, 0}) << (home + QList<int>{0, 0}) << QStringLiteral("без изменений");
  QTest::newRow("selection moved") << false << (home + QList<int>{0, 0}) << (home + QList<int>{1, 0}) << QString();
}

void AccessibilityTest::moveReports() {
  QFETCH(bool, escape);
  QFETCH(QList<int>, before);
  QFETCH(QList<int>, after);
  QFETCH(QString, said);
  const auto state = [](const QList<int>& v) {
    TMoveReport::TState s;
    for (int i = 0; i < kPairs; ++i) s.order[static_cast<std::size_t>(i)] = v[i];
    s.selected = v[kPairs];
    s.holding = v[kPairs + 1] != 0;
    return s;
  };
  QCOMPARE(TMoveReport::Text(escape, state(before), state(after)), said);
}

void AccessibilityTest::dropReports_data() {
  QTest::addColumn<QList<int>>("places");
  QTest::addColumn<QString>("said");
  QTest::newRow("alone in its place") << QList<int>{3, 1, 2, 0, 4, 5} << QStringLiteral("поставлен");
  QTest::newRow("over another") << QList<int>{2, 1, 2, 3, 4, 5}
                                << QStringLiteral("поставлен, закрывает синий скруглённый квадрат");
  QTest::newRow("over two") << QList<int>{4, 1, 2, 3, 4, 4}
                            << QStringLiteral("поставлен, закрывает белый квадрат, фиолетовый скруглённый квадрат");
}

// After a drop, beside the piece's name and place: what it covers there, if anything.
void AccessibilityTest::dropReports() {
  QFETCH(QList<int>, places);
  QFETCH(QString, said);
  std::array<int, kPairs> standing{};
  for (int i = 0; i < kPairs; ++i) standing[static_cast<std::size_t>(i)] = places[i];
  QCOMPARE(TMoveReport::DropText(0, standing), said);
}

// A piece dragged beside another stands in the place it is nearest, as the check counts
// it: two pieces may share a place, and each piece's place is its own, not its rank.
void AccessibilityTest::piecesSayTheirPlaceNotTheirOrder() {
  TWindows w;
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  const auto home = [&](int pair) { return w.frmMain.Board().Figure(StripId::pn2, pair); };
  // Every piece starts at home, its own slot; the first is laid a little right of the third's.
  QCOMPARE(home(0).Left, SlotLeft(0));
  w.DragPiece(0, SlotLeft(2) + 10, home(0).Top);
  QCOMPARE(home(0).Left, SlotLeft(2) + 10);
  QStringList names;
  QAccessibleInterface* strip = Iface(w.pn2);
  for (int i = 0; i < strip->childCount(); ++i) names << strip->child(i)->text(QAccessible::Name);
  QCOMPARE(names, QStringList({QStringLiteral("лаймовый круг, место 2 из 6"),
                               QStringLiteral("синий скруглённый квадрат, место 3 из 6"),
                               QStringLiteral("красный квадрат, место 3 из 6"),
                               QStringLiteral("жёлтый круг, место 4 из 6"),
                               QStringLiteral("белый квадрат, место 5 из 6"),
                               QStringLiteral("фиолетовый скруглённый квадрат, место 6 из 6")}));
  // With a screen reader listening (under the accessibility bus), the drop is told with the
  // dropped piece: what it covers there.
  if (QAccessible::isActive()) {
    QCOMPARE(strip->child(2)->text(QAccessible::Description),
             QStringLiteral("поставлен, закрывает синий скруглённый квадрат"));
  }
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
