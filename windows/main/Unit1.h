// frmMain: the game's main window, its menu, status bar and timers.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPoint>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/Game.h"
#include "game/GameDisplay.h"
#include "game/PieceDrag.h"
#include "game/PieceKeys.h"
#include "game/RandomSource.h"
#include "results/ResultsFile.h"
#include "windows/cues/SoundCues.h"
#include "windows/dialogs/GameDialogs.h"
#include "windows/history/StatisticsLoader.h"
#include "windows/history/HistorySwitch.h"
#include "windows/history/PlayerTraining.h"
#include "windows/main/PlayerChoice.h"
#include "windows/main/Stage.h"
#include "windows/settings/KeptChoices.h"
#include "windows/settings/Options.h"

class QAction;
class QActionGroup;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;

namespace velnor {

class TAboutBox;
class TAnswerShowing;
class TDeferredMenu;
class TInNM;
class IPlayerHistory;
class TLastPress;
class TPauseNote;
class TPieceKeyboard;
class TPiecePointer;
class TPlayerBox;
class TSettingsReading;
class TStripPanel;
class TTopLineBevel;
class TValueLabel;

// The window owns the board, the game, piece dragging and the results file, and
// turns every click, menu command, timer tick and pointer event into one call of the
// game, of piece dragging or of the results file (the handlers below). The game acts
// back through IGameDisplay; the board's changes arrive through IBoardObserver.
//
// The client area under the menu bar is the stage (TStage): the controls at their places,
// at the chosen scale.
//
// Scale (Настройки → Масштаб, ScaleMenu with Scale100, Scale125, Scale150, Scale200,
// ScaleFit, ScaleFont; kept as "view/scale"): the stage multiplies every place, size and
// font of the client area by one factor, and the strips draw their figures through the
// same factor, so that they stay sharp; the menus follow a fixed scale. A fixed scale
// larger than the screen allows is reduced to fit, and the window takes the stage's size.
// Fitted to the window, the window may be resized and maximised, and the client area as
// written is scaled to the largest size that fits it, centred. Pieces move in the board's
// pixels at any scale: the stage takes the pointer back to them before it reaches
// TPieceDrag. The window's height is the menu bar's and the client area's: when the menu bar's height
// changes (fonts, style), the window's changes with it and the client area keeps its
// size. The window opens at kFirstPosition, or moved just enough to lie wholly on the
// available area of its screen (PlaceOnScreen). Each
// control is reachable by its objectName (lbmain, Bevel1, pn1, pn2, Button1, Button2,
// pbr, SB with its panels SB0 and SB1, Timer1, Timer2, menu items N1 to N10, HowToPlay,
// the options SwapOnDrop, ShowMistakes and ColourMarks, the keys-only action GenerateKeys, and the
// Language submenu LanguageMenu with LanguageSystem, LanguageRussian, LanguageEnglish).
//
// Every text it shows is in the application's language when it is made (tr); the
// game's own sentences are handed to TGame translated.
//
// Keyboard: when the pieces are shown pn2 takes the focus with its leftmost piece
// selected, and its keys arrange the pieces (TPieceKeys, handler pn2KeyDown). Enter
// and keypad Enter press the focused button, as Space does; Ctrl+N and F2 press
// Button2 while it is enabled, and Ctrl+Q closes the window as Ctrl+X does. After a
// check Button2 has the focus, so Enter starts the next game. The selected piece is
// marked from the moment the pieces appear when the player's last press on the
// pieces or the buttons was a key (or Ctrl+N, F2); a pointer press ends that.
//
// An exception raised in any handler (EInOutError from the results file, or any
// other std::exception such as std::bad_alloc) ends that handler and its text is
// shown in the error box; the window then goes on with the next event.
//
// The game history keeps every game checked while HistoryItem (Настройки → Вести историю
// игр) is checked: from the first game, since the per-user settings ("history/enabled")
// have it on until the player turns it off. Turning it off stops the recording from the
// next check on. Nothing of the history is opened or made before the first game is
// checked, and nothing while it is off. A history failure is shown once per run
// in a plain message after the handler that met it, never in the middle of a game's
// flow. StatisticsItem (Игра → Статистика) opens the statistics window, which lives in
// a module loaded the first time it is asked for.
//
// Training (Настройки → Уровень сложности → Тренировка, TrainingItem, the fourth of the
// level group's items): the game's training mode, its showing ended by ShowingTimer, a
// precise one-shot timer, to the millisecond. The current player's staircase is read from
// the history when training is chosen, or the player changes while it is, on a thread of
// its own; the next Generate waits for it. The current player (Игра → Игрок..., PlayerItem;
// kept as "play/player") is the last name typed into the name entry or chosen there.
//
// A check hands its verdicts (TGame::InPlace, with TGame::RightPlaces) to pn2 when the
// pattern is shown again; they stay with the pieces until pn2 is hidden at the next
// Generate, and show only while ShowMistakes is checked.
//
// Игра's commands after the written ones, each enabled only when the game allows it:
// PauseItem ("Пауза", P and the Pause key; checked while paused) in the memorise and
// arrange phases, AbandonItem ("Прервать игру") during a game, AnswerItem ("Показать
// ответ") after a check. A pause hides both strips, stops the counts and shows
// PauseNote, which takes the focus so that a screen reader says it; the same item or key
// resumes. With PauseWhenInactive (Настройки → Пауза, когда окно неактивно; kept, off at
// first) a game also pauses when the window is no longer the active one, as when a
// message box or the help opens over it. The answer slides the pieces under their
// figures over TAnswerShowing::kSlideMs, or at once when the desktop turns animations off, and a
// screen reader hears the order.
class TfrmMain : public QMainWindow, public IGameDisplay, public IBoardObserver {
  Q_OBJECT
  // The scale the dialogs follow (DialogScale).
  Q_PROPERTY(double scaleFactor READ ScaleFactor)

 public:
  static constexpr QPoint kFirstPosition{219, 128};

  // When the items of Настройки (N3), the game's largest menu, are made: with the window,
  // or once its first paint is done (TDeferredMenu). The menu is the same either way.
  enum class TSettingsMenu { WithWindow, AfterFirstPaint };

  // Lays out every control, applies the kept options as kept read them, then runs
  // FormCreate. Perfect games go to the results file and patterns come from the clock
  // unless tests hand in their own store or random source.
  TfrmMain(const TSettingsReading& kept, IResultsStore* results, IRandomSource* random, TSettingsMenu settingsMenu);
  // The same with the settings as they are now.
  explicit TfrmMain(IResultsStore* results = nullptr, IRandomSource* random = nullptr,
                    TSettingsMenu settingsMenu = TSettingsMenu::WithWindow);
  ~TfrmMain() override;

  // The About and name entry windows, each made over this window the first time it is
  // asked for and kept as long as this window: a hidden window is not worth making
  // before the first paint.
  TAboutBox& AboutBox();
  TInNM& InNM();
  // Where the players and their training games are read; the history file unless a test
  // hands in its own. Used only while handling events.
  void SetPlayerHistory(IPlayerHistory* players) { training_.SetPlayerHistory(players); }

  TBoard& Board() { return board_; }
  const TBoard& Board() const { return board_; }
  const TGame& Game() const { return game_; }
  // The process ends from inside a check's boxes (TGame::EndCheckNow): its game kept now.
  void EndCheckNow() { game_.EndCheckNow(); }
  const TPieceDrag& Drag() const { return drag_; }
  const TPieceKeys& Keys() const { return keys_; }
  // Настройки → Звуковые сигналы and Моно (TOptionId::SoundCues, SoundMono): the pattern,
  // a key's move, the showing's last seconds and the check told by sound.
  const TSoundCues& Cues() const { return cues_; }
  // The area under the menu bar that holds the controls.
  QWidget* Client() const { return client_; }
  // The factor from the client area's written pixels to the window's (1 at 100 %), and
  // where the client area as written begins in Client().
  double ScaleFactor() const { return stage_->Factor(); }
  QPoint Origin() const { return stage_->Origin(); }

  // IGameDisplay
  void SetTimerEnabled(TimerId timer, bool enabled) override;
  void StartShowingTimer(std::int64_t ms) override;
  void StopShowingTimer() override;
  std::int64_t SteadyMs() override;
  void SetProgressVisible(bool visible) override;
  void SetProgressPosition(std::int32_t position) override;
  void SetProgressMax(std::int32_t max) override;
  void SetCountText(const std::string& text) override;
  void SetCheckEnabled(bool enabled) override;
  void SetGenerateEnabled(bool enabled) override;
  void SetStatusText(int panel, const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  std::string AskName() override;
  std::string NameTyped() override;

  // IBoardObserver
  void FigureMoved(StripId strip, int pair, TRect before) override;
  void StripVisibilityChanged(StripId strip, bool visible) override;

 public slots:
  void FormCreate();
  void Button2Click();
  void GenerateKeyPress();  // Ctrl+N, F2
  void Button1Click();
  void Timer1Timer();
  void Timer2Timer();
  void ShowingTimerTimer();
  void Shape6MouseDown(QPoint at, bool otherButtonsDown, QPoint screenPos);
  void Shape6MouseMove(bool buttonsDown, QPoint screenPos);
  void Shape6MouseUp(bool buttonsStillDown);
  // The pointer went elsewhere before the release: a modal box opened, another window
  // was activated, or pn2 was hidden.
  void Shape6PointerLost();
  void pn2KeyDown(int key);
  void N5Click();
  void N6Click();
  void N7Click();
  void TrainingItemClick();
  void PlayerItemClick();  // Игра → Игрок...
  void N10Click();
  void N2Click();
  void N9Click();
  void HowToPlayClick();  // Помощь → Как играть, F1
  void StatisticsItemClick();
  // An on/off item of Настройки: its effect, for this run even when the choice cannot be
  // kept, then the choice kept for the next.
  void OptionClick(TOptionId option, bool on);
  // An item of a Choice's submenu (Язык, Масштаб).
  void ChoiceClick(TOptionId option, const QString& value);
  // Игра → Пауза, P, Pause: pauses the game, or resumes a paused one.
  void PauseItemClick();
  void AbandonItemClick();  // Игра → Прервать игру
  void AnswerItemClick();   // Игра → Показать ответ

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // A level chosen: training off, the level's limit on.
  void ChooseLevel(std::int32_t limit);


  // Enables Игра's game commands for the game's phase, and marks the pause.
  void UpdateGameCommands();
  // Shows or hides PauseNote after the game paused or resumed, and moves the focus.
  void ShowPause();
  // What each on/off option does to the window and the game (a row of kOptions):
  //   HistoryEnabled  the history keeps every game checked, from the next check on
  //   SwapOnDrop      a piece dropped over another trades places with it (TPieceDrag),
  //                   and pn2 shows both going there
  //   ShowMistakes    after a check, a tick or a cross on each piece (TStripPanel)
  //   LongerShowing   every level shows the pattern for twice its seconds, for players
  //                   who listen to it; such games are marked so in the history
  //   PauseWhenInactive  a game pauses when the window is no longer the active one
  //   ColourMarks     the colour-blind aid: a mark on both figures of each pair
  void ApplyOption(TOptionId option, bool on);
  // A Choice option's value this run, which its submenu marks.
  QString ChoiceNow(TOptionId option) const;

  void CreateControls();
  void CreateMenu();
  // N3's items, marked as the window's state is; made once, by settingsMenu_.
  void CreateSettingsMenu(QMenu* N3);
  // A Choice's submenu of exclusive items.
  void AddChoices(QMenu* settings, const TOption& option);
  // Настройки → Масштаб: keeps the choice and lays the window out at it.
  void ChooseScale(const QString& value);
  // Hands the stage the choice, then sizes the window for it (a fixed scale) or lets it
  // be resized (fitted).
  void ApplyScaleChoice(const TViewScale& choice);
  // Whether the menus take the client area's font at the current scale.
  bool MenusFollowScale() const;
  // The menus' font and their submenus' at the current scale.
  void ScaleMenus();
  QPushButton* CreateButton(const char* name, const QString& caption, void (TfrmMain::*handler)());
  QTimer* CreateTimer(const char* name, void (TfrmMain::*handler)());
  // A group of checkable items of which one is marked, named for the tests.
  QActionGroup* ExclusiveGroup(const char* name);
  QAction* AddCommand(QMenu* menu, const char* name, const QString& caption, void (TfrmMain::*handler)());
  // An on/off option's checkable item.
  void AddOption(QMenu* menu, const TOption& option);
  TStripPanel* Strip(StripId strip) const;
  QPoint FrameTopLeft() const;
  // The menu bar's height at the given window width, as the window's layout gives it.
  int MenuHeight(int width) const;
  // Gives the window the menu bar's new height, if it has changed, beside the client area's.
  void KeepClientUnderMenu();

  // Wraps a handler for connecting: the one place where errors are caught and shown.
  template <typename... Args>
  auto Handler(void (TfrmMain::*handler)(Args...));

  TBoard board_;
  TClockRandom random_;
  TResultsFile results_;
  TGame game_;
  TPieceDrag drag_;
  TPieceKeys keys_;
  THistorySwitch history_{game_};
  TPlayerTraining training_{game_, history_};
  TKeptChoices kept_;
  TStatisticsLoader statistics_;
  TSoundCues cues_;
  TGameDialogs dialogs_;  // About, the name entry, the help, the player's choice
  TPlayerChoice playerChoice_{game_, history_, training_, kept_, dialogs_};
  TDeferredMenu* settingsMenu_ = nullptr;  // N3
  std::array<bool, kOptionCount> on_{};  // each on/off option this run, by TOptionId
  QAction* PauseItem_ = nullptr;
  QAction* AbandonItem_ = nullptr;
  QAction* AnswerItem_ = nullptr;
  TPauseNote* PauseNote_ = nullptr;  // made by the first pause

  QWidget* client_ = nullptr;
  TValueLabel* lbmain_ = nullptr;
  TTopLineBevel* Bevel1_ = nullptr;
  TStripPanel* pn1_ = nullptr;
  TStripPanel* pn2_ = nullptr;
  QPushButton* Button1_ = nullptr;
  QPushButton* Button2_ = nullptr;
  QProgressBar* pbr_ = nullptr;
  QStatusBar* SB_ = nullptr;
  TValueLabel* SBPanels_[2] = {nullptr, nullptr};
  QTimer* Timer1_ = nullptr;
  QTimer* Timer2_ = nullptr;
  TStage* stage_ = nullptr;
  QTimer* ShowingTimer_ = nullptr;
  QElapsedTimer steady_;
  int menuHeight_ = 0;  // the menu bar's height the window's height was made for
  bool placed_ = false;  // put on its screen at the first show
  TLastPress* lastPress_ = nullptr;  // on pn2, Button1 and Button2: whether the game is played by keys
  std::unique_ptr<TPiecePointer> piecePointer_;  // pn2's pointer
  std::unique_ptr<TPieceKeyboard> pieceKeyboard_;  // pn2's keys
  std::unique_ptr<TAnswerShowing> answer_;  // Игра → Показать ответ

};

}  // namespace velnor
