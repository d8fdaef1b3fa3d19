// Настройки → Звуковые сигналы: the game's moments told by sound, beside the eyes and beside speech.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "game/Board.h"
#include "windows/history/ModuleLoader.h"

class QTimer;
class QWidget;

namespace velnor {

class ICuePlayer;
class ISoundModule;

// While on: the pattern's colours are played from left to right as it is shown, each
// from its place from left to right (Mono: both ears alike), one every kCueStepMs, so
// that the six are over in about 1.4 s, before a screen reader has named the first few;
// the last three seconds of the showing tick softly (a tick that would fall while the
// pattern's cues still play is left out, so that they are heard clear); a piece moved by
// a key plays its colour from its new place; a check plays a rising sound for a perfect
// game and a falling one for any other.
//
// Off (the default), nothing is loaded and nothing played. Qt Multimedia and the cues
// come in the sound module (velnor-sound.so, found as TModuleLoader finds modules),
// loaded once the cues are on and the window's first paint is done: a player who turns
// them on at start waits for nothing. Where the module cannot be loaded or there is no
// sound device the game plays silently and says so once, through tell.
class TSoundCues : public QObject {
 public:
  // tell shows a line to the player (the window's status bar).
  explicit TSoundCues(std::function<void(const QString&)> tell, QObject* parent = nullptr);
  ~TSoundCues() override;

  bool On() const { return on_; }
  bool Mono() const { return mono_; }
  // Turned on after window's first paint, the module is loaded at once.
  void SetOn(bool on);
  void SetMono(bool mono) { mono_ = mono; }
  // The window whose first paint the module waits for; until it is given, nothing loads.
  void LoadAfterFirstPaintOf(QWidget& window);
  // Whether the module is loaded and every cue ready to play at once.
  bool Ready() const;

  // The game's moments, told by the window.
  // The pattern is shown: its pairs from left to right.
  void PatternShown(const std::array<int, kPairs>& pairsFromLeft);
  void PatternHidden();
  // A second of the showing has begun with this many left.
  void ShowingSecondsLeft(int seconds);
  // A key moved this pair's piece to this place, 0..5 from the left.
  void PieceMoved(int pair, int place);
  void Checked(bool perfect);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load();
  void PlayNextOfPattern();
  void PlayColour(int pair, int place);
  void Tell(const QString& line);

  std::function<void(const QString&)> tell_;
  std::optional<TModuleLoader> loader_;  // made by the first loading: nothing of it before the first paint
  ISoundModule* module_ = nullptr;  // loaded once, kept for the run
  std::unique_ptr<ICuePlayer> player_;  // while on: its output stream is open
  QTimer* step_ = nullptr;  // the pattern's next cue; made with the first pattern played
  std::array<int, kPairs> pattern_{};
  int next_ = kPairs;  // the pattern's place to play next; kPairs when all are played
  bool on_ = false;
  bool mono_ = false;
  bool painted_ = false;
  bool loadTried_ = false;  // a module that could not be loaded is not looked for again
  bool told_ = false;
};

}  // namespace velnor
