// The main window: layout, menu, timers, and the handlers that drive the game.
#include "windows/main/Unit1.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QDialog>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <cassert>
#include <exception>

#include "game/PlayerHistory.h"
#include "results/PlayerName.h"
#include "windows/access/AccessibleFactory.h"
#include "windows/dialogs/DialogOwner.h"
#include "windows/dialogs/GameDialogs.h"
#include "windows/main/AnswerShowing.h"
#include "windows/main/DeferredMenu.h"
#include "windows/main/EnterPressesButton.h"
#include "windows/main/LastPress.h"
#include "windows/main/PauseNote.h"
#include "windows/main/PieceKeyboard.h"
#include "windows/main/PiecePointer.h"
#include "windows/main/PlayerChoice.h"
#include "windows/main/Stage.h"
#include "windows/look/FormStyle.h"
#include "windows/look/LevelNames.h"
#include "windows/dialogs/HelpBox.h"
#include "windows/history/HistorySwitch.h"
#include "windows/settings/KeptChoices.h"
#include "windows/settings/Language.h"
#include "windows/dialogs/MessageBox.h"
#include "windows/look/Mnemonics.h"
#include "windows/look/PluginFreeMenuBar.h"
#include "windows/settings/Settings.h"
#include "windows/history/StatisticsModule.h"
#include "windows/access/StripAccessible.h"
#include "windows/main/StripPanel.h"
#include "windows/main/TopLineBevel.h"
#include "windows/main/ValueLabel.h"
#include "windows/main/ViewScale.h"
#include "windows/dialogs/Unit2.h"
#include "windows/dialogs/Unit3.h"
#include "windows/dialogs/WindowPlace.h"

namespace velnor {

namespace {

constexpr QSize kClientSize = TViewScale::kClientSize;
constexpr int kTimerInterval = 1000;

}  // namespace

template <typename... Args>
auto TfrmMain::Handler(void (TfrmMain::*handler)(Args...)) {
  return [this, handler](Args... args) {
    try {
      (this->*handler)(args...);
    } catch (const std::exception& error) {  // EInOutError, and anything else that went wrong
      TMessageBox::ShowError(QString::fromUtf8(error.what()));
    }
  };
}

TfrmMain::TfrmMain(IResultsStore* results, IRandomSource* random, TSettingsMenu settingsMenu)
    : TfrmMain(TSettings::Read(), results, random, settingsMenu) {}

TfrmMain::TfrmMain(const TSettingsReading& kept, IResultsStore* results, IRandomSource* random, TSettingsMenu settingsMenu)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      game_(board_, *this, random ? *random : random_, results ? *results : results_),
      drag_(board_),
      keys_(board_),
      cues_([this](const QString& line) { SBPanels_[0]->SetValue(line); }),
      dialogs_(*this, [this] {
        const QString resultsFile = QDir::current().absoluteFilePath(QFile::decodeName(results_.Path().c_str()));
        return THelpFiles{QDir::toNativeSeparators(resultsFile), QDir::toNativeSeparators(THistorySwitch::FileName()),
                          QDir::toNativeSeparators(TSettings::FileName())};
      }) {
  setObjectName(QStringLiteral("frmMain"));
  SetMainWindow(this);
  InstallAccessibleFactory();
  setWindowTitle(QStringLiteral("Velnor"));
  const TViewScale scale = TViewScale::FromSetting(kept.Choice(TOptionId::Scale));
  CreateMenu();
  CreateControls();
  for (const TOption& option : kOptions) {
    if (option.type != TOptionType::Bool) continue;
    on_[static_cast<std::size_t>(option.id)] = kept.On(option.id);
    if (option.applies == TApplies::WithWindow) ApplyOption(option.id, kept.On(option.id));
  }
  cues_.LoadAfterFirstPaintOf(*this);
  Timer1_ = CreateTimer("Timer1", &TfrmMain::Timer1Timer);
  Timer2_ = CreateTimer("Timer2", &TfrmMain::Timer2Timer);
  ShowingTimer_ = CreateTimer("ShowingTimer", &TfrmMain::ShowingTimerTimer);
  ShowingTimer_->setSingleShot(true);
  steady_.start();
  // Kept as the name entry keeps names, even when the settings file was edited by hand.
  if (const QString player = kept.Text(TOptionId::Player); !player.isEmpty()) game_.SetPlayer(PlayerName(player.toStdString()));
  board_.SetObserver(this);
  TGameTexts texts;
  //: The message box after a check; %1 is the number of figures in their places, 0 to 6.
  texts.scoreMessage = tr("%1 правильных").toStdString();
  //: The status bar after a check; %1 is the number of figures in their places, 0 to 6.
  texts.scoreStatus = tr("Вы угадали %1 из 6").toStdString();
  //: The message box after a training game's check: %1 the figures in place, %2 the seconds
  //: the arranging took, %3 the next game's showing in seconds (both with tenths).
  texts.trainingScoreMessage = tr("%1 правильных за %2 с. Следующий показ: %3 с").toStdString();
  //: The status bar while a training game is played: %1 its showing in seconds, with tenths.
  texts.trainingStatus = tr("Тренировка: показ %1 с").toStdString();
  //: Between the seconds and the tenths of a time: "6,3 с".
  texts.decimalSeparator = tr(",").toStdString();
  game_.SetTexts(std::move(texts));

  menuHeight_ = MenuHeight(kClientSize.width());
  resize(kClientSize.width(), menuHeight_ + kClientSize.height());
  move(kFirstPosition);
  // The game as written needs nothing more; any other scale lays the window out again.
  if (!(scale == stage_->Choice())) ApplyScaleChoice(scale);

  FormCreate();
  if (settingsMenu == TSettingsMenu::WithWindow) {
    settingsMenu_->Fill();
  } else {
    settingsMenu_->FillAfterFirstPaint(*this);
  }
}

TfrmMain::~TfrmMain() {
  // The strips are destroyed after this window's own part: the pieces' strip hiding then
  // must not call back into it.
  pn2_->disconnect(this);
  // The board outlives this body: changes made while the members go must not reach a window going away.
  board_.SetObserver(nullptr);
}

TAboutBox& TfrmMain::AboutBox() { return dialogs_.About(); }

TInNM& TfrmMain::InNM() { return dialogs_.NameEntry(); }

QActionGroup* TfrmMain::ExclusiveGroup(const char* name) {
  auto* group = new QActionGroup(this);
  group->setObjectName(QLatin1String(name));
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  return group;
}

QAction* TfrmMain::AddCommand(QMenu* menu, const char* name, const QString& caption, void (TfrmMain::*handler)()) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QLatin1String(name));
  connect(action, &QAction::triggered, this, Handler(handler));
  return action;
}

void TfrmMain::CreateMenu() {
  QMenu* N1 = MakeMenuBarWithoutImagePlugins(*this)->addMenu(tr("Игра"));
  N1->setObjectName(QStringLiteral("N1"));
  AddCommand(N1, "N10", tr("Результаты"), &TfrmMain::N10Click)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  AddCommand(N1, "StatisticsItem", tr("Статистика"), &TfrmMain::StatisticsItemClick);
  const TOption& player = Option(TOptionId::Player);
  AddCommand(N1, player.objectName, tr(player.caption), &TfrmMain::PlayerItemClick);
  // Ctrl+Q, the desktops' quit key, beside the game's own Ctrl+X; the menu shows the first.
  AddCommand(N1, "N2", tr("Закрыть"), &TfrmMain::N2Click)
      ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});
  // The game's own commands after the written ones, each enabled when the game allows it.
  N1->addSeparator();
  //: Игра menu: stops both counts and hides the strips until chosen again (P, Pause).
  PauseItem_ = AddCommand(N1, "PauseItem", tr("Пауза"), &TfrmMain::PauseItemClick);
  PauseItem_->setCheckable(true);
  PauseItem_->setShortcuts({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)});
  //: Игра menu: ends the game under way without scoring or recording it.
  AbandonItem_ = AddCommand(N1, "AbandonItem", tr("Прервать игру"), &TfrmMain::AbandonItemClick);
  //: Игра menu, after a check: puts the pieces in the pattern's order.
  AnswerItem_ = AddCommand(N1, "AnswerItem", tr("Показать ответ"), &TfrmMain::AnswerItemClick);
  UpdateGameCommands();

  QMenu* N3 = menuBar()->addMenu(tr("Настройки"));
  N3->setObjectName(QStringLiteral("N3"));
  settingsMenu_ = new TDeferredMenu(*N3, [this, N3] { CreateSettingsMenu(N3); }, this);

  QMenu* N8 = menuBar()->addMenu(tr("Помощь"));
  N8->setObjectName(QStringLiteral("N8"));
  AddCommand(N8, "HowToPlay", tr("Как играть"), &TfrmMain::HowToPlayClick)->setShortcut(QKeySequence(Qt::Key_F1));
  AddCommand(N8, "N9", tr("О программе..."), &TfrmMain::N9Click);

  GiveMnemonics(menuBar());
  TMnemonicStyle::Install(*this);
}

void TfrmMain::CreateSettingsMenu(QMenu* N3) {
  QMenu* N4 = N3->addMenu(tr("Уровень сложности"));
  N4->setObjectName(QStringLiteral("N4"));
  // The group moves the mark before the handler runs; choosing the marked item keeps it.
  QActionGroup* levels = ExclusiveGroup("LevelGroup");
  // In kLevels' order.
  const struct {
    const char* name;
    void (TfrmMain::*handler)();
  } levelItems[kLevelCount] = {{"N5", &TfrmMain::N5Click}, {"N6", &TfrmMain::N6Click}, {"N7", &TfrmMain::N7Click}};
  for (std::size_t i = 0; i < kLevelCount; ++i) {
    QAction* level = AddCommand(N4, levelItems[i].name, TLevelNames::Name(i), levelItems[i].handler);
    level->setCheckable(true);
    levels->addAction(level);
    if (kLevels[i].limit == game_.LevelLimit() && !game_.Training()) level->setChecked(true);
  }
  QAction* training = AddCommand(N4, "TrainingItem", TLevelNames::Training(), &TfrmMain::TrainingItemClick);
  training->setCheckable(true);
  training->setChecked(game_.Training());
  levels->addAction(training);
  for (const TOption& option : kOptions) {
    if (option.type == TOptionType::Bool) {
      AddOption(N3, option);
    } else if (option.type == TOptionType::Choice) {
      AddChoices(N3, option);
    }
  }

  GiveMnemonics(N3);
  for (QMenu* menu : N3->findChildren<QMenu*>()) {
    TMnemonicStyle::Adopt(*this, *menu);
    menu->setAttribute(Qt::WA_WindowPropagation, MenusFollowScale());
  }
}

void TfrmMain::AddOption(QMenu* menu, const TOption& option) {
  QAction* action = menu->addAction(tr(option.caption));
  action->setObjectName(QLatin1String(option.objectName));
  action->setCheckable(true);
  action->setChecked(on_[static_cast<std::size_t>(option.id)]);
  connect(action, &QAction::triggered, this,
          [click = Handler(&TfrmMain::OptionClick), id = option.id](bool on) { click(id, on); });
}

void TfrmMain::AddChoices(QMenu* settings, const TOption& option) {
  QMenu* menu = settings->addMenu(tr(option.caption));
  menu->setObjectName(QLatin1String(option.objectName));
  QActionGroup* group = ExclusiveGroup(option.groupName);
  const QString now = ChoiceNow(option.id);
  for (const TChoiceItem& item : option.items) {
    QAction* action = menu->addAction(item.translate ? tr(item.caption) : QString::fromUtf8(item.caption));
    action->setObjectName(QLatin1String(item.objectName));
    action->setData(QString::fromUtf8(item.value));
    action->setCheckable(true);
    action->setChecked(action->data().toString() == now);
    group->addAction(action);
  }
  // The group moves the mark before the click is handled.
  connect(group, &QActionGroup::triggered, this, [click = Handler(&TfrmMain::ChoiceClick), id = option.id](QAction* item) {
    click(id, item->data().toString());
  });
}

void TfrmMain::CreateControls() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("Client"));
  client_->setFont(FormFont());
  setCentralWidget(client_);

  // Creation order is stacking order (later above earlier) and, for the controls
  // that take focus, the tab order: pn1, pn2, Button1, Button2, pbr.
  //: The memorise count as a screen reader reads it; %1 is the seconds counted.
  lbmain_ = new TValueLabel(tr("Показ образца: %1 с"), client_);
  lbmain_->setObjectName(QStringLiteral("lbmain"));
  lbmain_->setAccessibleName(tr("Показ образца, с"));
  QFont countFont = FormFont(16);
  countFont.setBold(true);
  lbmain_->setFont(countFont);
  QPalette countPalette = lbmain_->palette();
  countPalette.setColor(QPalette::WindowText, Qt::red);
  lbmain_->setPalette(countPalette);
  // Empty and sized by SetCountText: sizing it now would load its large bold font before the first paint.
  lbmain_->resize(0, 0);

  Bevel1_ = new TTopLineBevel(client_);
  Bevel1_->setObjectName(QStringLiteral("Bevel1"));

  pn1_ = new TStripPanel(board_, StripId::pn1, client_);
  pn1_->setObjectName(QStringLiteral("pn1"));
  pn1_->setAccessibleName(tr("Образец"));
  pn1_->setVisible(board_.Visible(StripId::pn1));

  pn2_ = new TStripPanel(board_, StripId::pn2, client_);
  pn2_->setObjectName(QStringLiteral("pn2"));
  pn2_->setAccessibleName(tr("Фишки"));
  pn2_->setVisible(board_.Visible(StripId::pn2));
  for (TStripPanel* strip : {pn1_, pn2_}) TStripAccessible::Follow(*strip);
  // Tab reaches the pieces while they are shown; the pattern is only looked at.
  pn2_->setFocusPolicy(Qt::StrongFocus);
  // Only the pieces answer the pointer; the pattern figures have no handlers.
  connect(pn2_, &TStripPanel::PointerPressed, this, Handler(&TfrmMain::Shape6MouseDown));
  connect(pn2_, &TStripPanel::PointerMoved, this, Handler(&TfrmMain::Shape6MouseMove));
  connect(pn2_, &TStripPanel::PointerReleased, this, Handler(&TfrmMain::Shape6MouseUp));
  connect(pn2_, &TStripPanel::PointerLost, this, Handler(&TfrmMain::Shape6PointerLost));
  connect(pn2_, &TStripPanel::KeyPressed, this, Handler(&TfrmMain::pn2KeyDown));

  Button1_ = CreateButton("Button1", tr("Проверить размещение"), &TfrmMain::Button1Click);
  Button2_ = CreateButton("Button2", tr("Сгенерировать"), &TfrmMain::Button2Click);

  auto* enter = new TEnterPressesButton(this);
  Button1_->installEventFilter(enter);
  Button2_->installEventFilter(enter);
  // Installed last, so it sees a key before the Enter filter clicks with it.
  lastPress_ = new TLastPress(this);
  for (QWidget* control : {static_cast<QWidget*>(pn2_), static_cast<QWidget*>(Button1_), static_cast<QWidget*>(Button2_)})
    control->installEventFilter(lastPress_);


  // Ctrl+N and F2 press "Сгенерировать", as new-game keys do in other games.
  auto* generateKeys = new QAction(this);
  generateKeys->setObjectName(QStringLiteral("GenerateKeys"));
  generateKeys->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_F2)});
  connect(generateKeys, &QAction::triggered, this, Handler(&TfrmMain::GenerateKeyPress));
  addAction(generateKeys);

  pbr_ = new QProgressBar(client_);
  pbr_->setObjectName(QStringLiteral("pbr"));
  pbr_->setAccessibleName(tr("Ход показа образца"));
  pbr_->setRange(0, TGame::kEasy);
  pbr_->setValue(0);
  pbr_->setTextVisible(false);
  // The plain style fills the chunk with one rectangle, so a memorise tick wakes the game once.
  if (QStyle* plain = QStyleFactory::create(QStringLiteral("Windows"))) {
    plain->setParent(pbr_);
    pbr_->setStyle(plain);
  }

  SB_ = new QStatusBar(client_);
  SB_->setObjectName(QStringLiteral("SB"));
  // Qt's grip would take the end of the bar from the last panel; the frame resizes.
  SB_->setSizeGripEnabled(false);
  // The panels are placed by hand: the bar's own layout would inset them by its margins.
  //: The outcome in the status bar as a screen reader reads it; %1 is the outcome line.
  const QString spokenOutcome = tr("Итог: %1");
  //: The elapsed seconds in the status bar as a screen reader reads them; %1 is the seconds.
  const QString spokenTime = tr("Время: %1 с");
  for (int panel = 0; panel < 2; ++panel) {
    auto* label = new TValueLabel(panel == 0 ? spokenOutcome : spokenTime, SB_);
    label->setObjectName(QStringLiteral("SB%1").arg(panel));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SBPanels_[panel] = label;
  }
  SBPanels_[0]->setAccessibleName(tr("Итог"));
  SBPanels_[1]->setAccessibleName(tr("Время, с"));

  stage_ = new TStage({client_, lbmain_, Bevel1_, pn1_, pn2_, Button1_, Button2_, pbr_, SB_, {SBPanels_[0], SBPanels_[1]}},
                      this);
  piecePointer_ = std::make_unique<TPiecePointer>(board_, drag_, keys_, *stage_, *pn2_);
  pieceKeyboard_ = std::make_unique<TPieceKeyboard>(keys_, *pn2_, cues_);
  answer_ = std::make_unique<TAnswerShowing>(game_, board_, *pn2_, *pieceKeyboard_, *lastPress_, *this);
}

QPushButton* TfrmMain::CreateButton(const char* name, const QString& caption, void (TfrmMain::*handler)()) {
  auto* button = new QPushButton(caption, client_);
  button->setObjectName(QLatin1String(name));
  connect(button, &QPushButton::clicked, this, Handler(handler));
  return button;
}

bool TfrmMain::MenusFollowScale() const {
  // The menus follow a chosen scale; fitted to the window they keep the desktop's size,
  // or a taller menu bar would shrink the board that made it taller.
  return stage_->Choice().Kind() != TViewScale::TKind::FitWindow && stage_->Factor() != 1;
}

void TfrmMain::ScaleMenus() {
  const bool menusFollow = MenusFollowScale();
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setAttribute(Qt::WA_WindowPropagation, menusFollow);
  menuBar()->setFont(menusFollow ? client_->font() : QFont());
}

void TfrmMain::ApplyScaleChoice(const TViewScale& choice) {
  const bool fit = choice.Kind() == TViewScale::TKind::FitWindow;
  // Only a window that follows its size may be maximised, as the game was not.
  if (fit != bool(windowFlags() & Qt::WindowMaximizeButtonHint)) {
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowMaximizeButtonHint, fit);
    if (shown) show();
  }
  if (!fit && isMaximized()) showNormal();
  // The room the screen leaves the client area, so that the window always fits.
  stage_->SetChoice(choice, RoomOnScreen(*this) - QSize(0, menuHeight_));
  ScaleMenus();
  if (fit) return;
  const QSize client = stage_->ClientSize();
  menuHeight_ = MenuHeight(client.width());
  resize(client.width(), menuHeight_ + client.height());
}

void TfrmMain::ChooseScale(const QString& value) {
  const TViewScale chosen = TViewScale::FromSetting(value);
  kept_.Kept(TSettings::SetChoice(TOptionId::Scale, chosen.Setting()));
  if (chosen == stage_->Choice()) return;
  ApplyScaleChoice(chosen);
  if (isVisible()) PlaceOnScreen(*this, frameGeometry().topLeft());
}

QTimer* TfrmMain::CreateTimer(const char* name, void (TfrmMain::*handler)()) {
  auto* timer = new QTimer(this);
  timer->setObjectName(QLatin1String(name));
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(kTimerInterval);
  connect(timer, &QTimer::timeout, this, Handler(handler));
  return timer;
}

TStripPanel* TfrmMain::Strip(StripId strip) const { return strip == StripId::pn1 ? pn1_ : pn2_; }

QPoint TfrmMain::FrameTopLeft() const { return frameGeometry().topLeft(); }

// ---- IGameDisplay

void TfrmMain::SetTimerEnabled(TimerId timer, bool enabled) {
  QTimer* t = timer == TimerId::Timer1 ? Timer1_ : Timer2_;
  if (!enabled) {
    t->stop();
  } else if (!t->isActive()) {
    t->start();  // a running timer keeps its period
  }
}

void TfrmMain::SetProgressVisible(bool visible) { pbr_->setVisible(visible); }

void TfrmMain::SetProgressPosition(std::int32_t position) {
  // A progress bar shows out-of-range positions at its nearest end.
  pbr_->setValue(qBound(pbr_->minimum(), position, pbr_->maximum()));
}

void TfrmMain::SetProgressMax(std::int32_t max) {
  const int position = pbr_->value();
  pbr_->setMaximum(max);
  SetProgressPosition(position);
}

void TfrmMain::SetCountText(const std::string& text) {
  lbmain_->SetValue(QString::fromStdString(text));
  lbmain_->adjustSize();
}

// The buttons change with every change of phase, so Игра's game commands follow them here.
void TfrmMain::SetCheckEnabled(bool enabled) {
  Button1_->setEnabled(enabled);
  UpdateGameCommands();
}

void TfrmMain::SetGenerateEnabled(bool enabled) {
  Button2_->setEnabled(enabled);
  UpdateGameCommands();
  // After a check the next game is one Enter away.
  if (enabled) Button2_->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::SetStatusText(int panel, const std::string& text) {
  assert(panel == 0 || panel == 1);
  SBPanels_[panel]->SetValue(QString::fromStdString(text));
}

void TfrmMain::StartShowingTimer(std::int64_t ms) { ShowingTimer_->start(static_cast<int>(ms)); }

void TfrmMain::StopShowingTimer() { ShowingTimer_->stop(); }

std::int64_t TfrmMain::SteadyMs() { return steady_.elapsed(); }

void TfrmMain::ShowMessage(const std::string& text) { TMessageBox::ShowMessage(QString::fromStdString(text)); }

std::string TfrmMain::AskName() {
  InNM().exec();
  // The one rule for names, so that Record.txt, the history and the CSV keep one name.
  return PlayerName(InNM().Name().toStdString());
}

std::string TfrmMain::NameTyped() {
  const TInNM* entry = dialogs_.NameEntryIfMade();
  return entry ? PlayerName(entry->Name().toStdString()) : std::string();
}

// ---- IBoardObserver

void TfrmMain::FigureMoved(StripId strip, int pair, TRect before) { Strip(strip)->FigureMoved(pair, before); }

void TfrmMain::StripVisibilityChanged(StripId strip, bool visible) {
  Strip(strip)->setVisible(visible);
  TStripAccessible::NotifyShown(Strip(strip));
  if (strip == StripId::pn2 && visible) {
    // The arrange phase begins.
    pieceKeyboard_->Begin(lastPress_->ByKeys());
  }
  // The pattern comes back over the pieces: that is the check; its verdicts go with the pieces.
  if (strip == StripId::pn1 && visible && board_.Visible(StripId::pn2)) {
    pn2_->SetVerdicts(game_.InPlace(), game_.RightPlaces());
    if (game_.Phase() == TPhase::Review) cues_.Checked(game_.Score() == kPairs);
  }
  // A paused showing starts afresh, its cues too; hidden (its end, a pause), they stop.
  if (strip == StripId::pn1 && visible && game_.Phase() == TPhase::Memorise)
    cues_.PatternShown(board_.OnScreenOrder(StripId::pn1));
  if (strip == StripId::pn1 && !visible) cues_.PatternHidden();
  if (strip == StripId::pn2 && !visible) pn2_->ClearVerdicts();
}

// ---- Handlers

void TfrmMain::FormCreate() {
  game_.Start();
  for (const TOption& option : kOptions) {
    if (option.type == TOptionType::Bool && option.applies == TApplies::AtGameStart)
      ApplyOption(option.id, on_[static_cast<std::size_t>(option.id)]);
  }
}

void TfrmMain::Button2Click() {
  if (game_.Training()) training_.Take();
  game_.Generate();
  cues_.PatternShown(board_.OnScreenOrder(StripId::pn1));
  if (pn1_->isVisible()) pn1_->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::GenerateKeyPress() {
  if (!Button2_->isEnabled()) return;
  lastPress_->Set(true);
  Button2_->click();
}

void TfrmMain::Button1Click() {
  const std::optional<std::string> before = game_.Player();
  try {
    game_.Check();
  } catch (...) {
    playerChoice_.Changed(before);  // the name typed is the player's even when Record.txt failed
    throw;
  }
  playerChoice_.Changed(before);
}

void TfrmMain::Timer1Timer() {
  game_.MemoriseTick();
  if (game_.Phase() == TPhase::Memorise) cues_.ShowingSecondsLeft(game_.ShowingLimit() - game_.MemoriseCount());
}

void TfrmMain::Timer2Timer() { game_.ElapsedTick(); }

void TfrmMain::ShowingTimerTimer() { game_.ShowingEnds(); }

void TfrmMain::Shape6MouseDown(QPoint at, bool otherButtonsDown, QPoint screenPos) {
  lastPress_->Set(false);
  piecePointer_->Press(at, otherButtonsDown, screenPos, FrameTopLeft());
}

void TfrmMain::Shape6MouseMove(bool buttonsDown, QPoint screenPos) { piecePointer_->Move(buttonsDown, screenPos, FrameTopLeft()); }

void TfrmMain::Shape6MouseUp(bool buttonsStillDown) { piecePointer_->Release(buttonsStillDown); }

void TfrmMain::Shape6PointerLost() { drag_.PointerLost(); }

bool TfrmMain::event(QEvent* event) {
  // A modal box took the pointer: the release will not come back to the strip.
  if (event->type() == QEvent::WindowBlocked) Shape6PointerLost();
  const bool handled = QMainWindow::event(event);
  // The menu bar asks for a new height when its font or style changes.
  if (event->type() == QEvent::LayoutRequest) KeepClientUnderMenu();
  return handled;
}

void TfrmMain::showEvent(QShowEvent* event) {
  // The fonts may have changed since the window was made, before it had a layout to tell.
  KeepClientUnderMenu();
  if (!placed_) {
    placed_ = true;
    PlaceOnScreen(*this, kFirstPosition);
  }
  QMainWindow::showEvent(event);
}

int TfrmMain::MenuHeight(int width) const {
  const int height = menuBar()->heightForWidth(width);
  return height > 0 ? height : menuBar()->sizeHint().height();
}

void TfrmMain::KeepClientUnderMenu() {
  const int menuHeight = MenuHeight(width());
  if (menuHeight == menuHeight_) return;
  const int clientHeight = height() - menuHeight_;
  menuHeight_ = menuHeight;
  if (!isMaximized() && !isFullScreen()) resize(width(), menuHeight + clientHeight);
}

void TfrmMain::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
    Shape6PointerLost();
    if (on_[static_cast<std::size_t>(TOptionId::PauseWhenInactive)] && game_.Pause()) ShowPause();
  }
  QMainWindow::changeEvent(event);
}

void TfrmMain::pn2KeyDown(int key) { pieceKeyboard_->Press(key); }

void TfrmMain::N5Click() { ChooseLevel(TGame::kEasy); }

void TfrmMain::N6Click() { ChooseLevel(TGame::kMedium); }

void TfrmMain::N7Click() { ChooseLevel(TGame::kHard); }

void TfrmMain::ChooseLevel(std::int32_t limit) {
  game_.SetTraining(false);
  game_.SetLevel(limit);
}

void TfrmMain::TrainingItemClick() {
  game_.SetTraining(true);
  training_.Read();
}

void TfrmMain::PlayerItemClick() { playerChoice_.Choose(); }

void TfrmMain::N10Click() {
  TMessageBox::ShowLines(
      QString::fromStdString(ResultsMessage(results_.ReadLastFive(), tr("Последняя пятерка").toStdString())));
}

void TfrmMain::N2Click() { close(); }

void TfrmMain::N9Click() { AboutBox().exec(); }

void TfrmMain::HowToPlayClick() { dialogs_.Help().exec(); }

void TfrmMain::StatisticsItemClick() {
  InstallQtTranslation();  // the file dialog and the fields' context menus are Qt's
  IStatisticsModule* module = statistics_.Module();
  if (!module) {
    TMessageBox::ShowMessage(tr("Окно статистики не открывается: %1").arg(statistics_.Error()));
    return;
  }
  // The games just checked are in the charts, unless their writer is held up (by a lock,
  // or bringing a large older file up to date): then the window shows what is written.
  history_.WaitUntilWritten();
  const std::unique_ptr<QDialog> window(
      module->CreateStatisticsWindow(THistorySwitch::FileName(), history_.Enabled(), this));
  window->setProperty("notWritten", history_.NotWritten());
  // At the game's scale, as every dialog: the figures, the table and the buttons grow with the
  // font. The window sizes and places itself as it is shown.
  if (const double scale = ScaleFactor(); scale != 1) window->setFont(ScaledFont(window->font(), scale));
  window->exec();
}

void TfrmMain::OptionClick(TOptionId option, bool on) {
  on_[static_cast<std::size_t>(option)] = on;
  ApplyOption(option, on);
  kept_.Kept(TSettings::SetOn(option, on));
}

void TfrmMain::UpdateGameCommands() {
  if (!PauseItem_) return;  // the buttons are made before the menu's game commands
  const TPhase phase = game_.Phase();
  const bool playing = phase == TPhase::Memorise || phase == TPhase::Arrange;
  PauseItem_->setEnabled(playing);
  PauseItem_->setChecked(game_.Paused());
  AbandonItem_->setEnabled(playing);
  AnswerItem_->setEnabled(phase == TPhase::Review);
}

void TfrmMain::PauseItemClick() {
  if (game_.Paused()) {
    game_.Resume();
  } else {
    game_.Pause();
  }
  ShowPause();
}

void TfrmMain::ShowPause() {
  UpdateGameCommands();
  if (game_.Paused()) {
    if (!PauseNote_) PauseNote_ = new TPauseNote(*client_, *stage_);
    PauseNote_->Show();
    return;
  }
  if (!PauseNote_) return;
  PauseNote_->Hide();
  // The pieces take the focus as they are shown again; the pattern, shown anew, is read again.
  if (game_.Phase() == TPhase::Memorise) pn1_->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::AbandonItemClick() {
  if (!game_.Abandon()) return;
  ShowPause();
}

void TfrmMain::AnswerItemClick() { answer_->Show(); }

void TfrmMain::ApplyOption(TOptionId option, bool on) {
  switch (option) {
    case TOptionId::HistoryEnabled: history_.SetEnabled(on); break;
    case TOptionId::SwapOnDrop: drag_.SetSwapOnDrop(on); break;
    case TOptionId::ShowMistakes: pn2_->SetShowMistakes(on); break;
    case TOptionId::LongerShowing: game_.SetLongerShowing(on); break;
    case TOptionId::PauseWhenInactive: break;  // read as the window loses the focus (changeEvent)
    case TOptionId::SoundCues: cues_.SetOn(on); break;
    case TOptionId::SoundMono: cues_.SetMono(on); break;
    case TOptionId::ColourMarks:
      for (TStripPanel* strip : {pn1_, pn2_}) strip->SetColourMarks(on);
      break;
    case TOptionId::Language:
    case TOptionId::Scale: break;  // choices: ChoiceClick
    case TOptionId::Player: break;  // a text: PlayerItemClick
  }
}

void TfrmMain::ChoiceClick(TOptionId option, const QString& value) {
  switch (option) {
    case TOptionId::Language:
      kept_.ChooseLanguage(value, findChild<QActionGroup*>(QLatin1String(Option(TOptionId::Language).groupName)));
      break;
    case TOptionId::Scale: ChooseScale(value); break;
    default: break;  // on/off options: OptionClick
  }
}

QString TfrmMain::ChoiceNow(TOptionId option) const {
  switch (option) {
    case TOptionId::Language: return TSettings::Choice(TOptionId::Language);
    case TOptionId::Scale: return stage_->Choice().Setting();
    default: return QString();
  }
}

}  // namespace velnor
