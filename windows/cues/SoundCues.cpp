// The sound cues' timing, and the module loaded late.
#include "windows/cues/SoundCues.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "windows/cues/CuePlayer.h"
#include "windows/cues/SoundModule.h"

namespace velnor {

// Times the cues and keeps the sound output open only while they are on. SetOn and the first paint
// can come in either order; Load goes ahead once both have happened. A shown pattern is copied,
// its first cue is played at once and a repeating timer plays the others. While next_ is below
// kPairs the pattern is still sounding, which holds the ticks back. A null player_ makes the cues
// silent, whether they are off or the module failed.
TSoundCues::TSoundCues(std::function<void(const QString&)> tell, QObject* parent)
    : QObject(parent), tell_(std::move(tell)) {}

TSoundCues::~TSoundCues() = default;

void TSoundCues::SetOn(bool on) {
  on_ = on;
  if (!on) {
    // Ends the pattern as well, so that turning the cues on again in mid-showing does not pick it
    // up halfway.
    PatternHidden();
    // Off, nothing of the sound output is kept open.
    player_.reset();
  } else if (painted_) {
    Load();
  }
}

void TSoundCues::LoadAfterFirstPaintOf(QWidget& window) { window.installEventFilter(this); }

bool TSoundCues::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && !painted_) {
    painted_ = true;
    watched->removeEventFilter(this);
    // Once the paint is done and on the screen.
    if (on_) QTimer::singleShot(0, this, &TSoundCues::Load);
  }
  return false;
}

void TSoundCues::Load() {
  // The call queued by the first paint may come after the cues were turned off again, or after
  // SetOn has already made the player.
  if (player_ || !on_) return;
  if (!module_ && !loadTried_) {
    loadTried_ = true;
    loader_.emplace("velnor-sound.so");
    module_ = qobject_cast<ISoundModule*>(loader_->Instance());
  }
  ISoundModule* module = module_;
  if (!module) {
    const QString why = loader_->Error().isEmpty() ? QStringLiteral("%1: not the sound module").arg(loader_->ModuleFile())
                                                   : loader_->Error();
    //: The status bar when the sound cues cannot be played; %1 says why.
    Tell(QCoreApplication::translate("TSoundCues", "Звуковые сигналы не звучат: %1").arg(why));
    return;
  }
  player_ = module->CreateCuePlayer([this] {
    //: The status bar when the sound cues are on but the computer has no sound output.
    Tell(QCoreApplication::translate("TSoundCues", "Звуковые сигналы не звучат: нет звукового устройства"));
  });
}

bool TSoundCues::Ready() const { return player_ && player_->Loaded(); }

void TSoundCues::Tell(const QString& line) {
  if (told_) return;
  told_ = true;
  if (tell_) tell_(line);
}

void TSoundCues::PlayColour(int pair, int place) {
  if (player_) player_->Play(TCueSound::Colour(pair, mono_ ? TCueSound::kCentre : place));
}

void TSoundCues::PatternShown(const std::array<int, kPairs>& pairsFromLeft) {
  if (!on_) return;
  pattern_ = pairsFromLeft;
  next_ = 0;
  if (!step_) {
    step_ = new QTimer(this);
    step_->setTimerType(Qt::PreciseTimer);
    step_->setInterval(kCueStepMs);
    connect(step_, &QTimer::timeout, this, &TSoundCues::PlayNextOfPattern);
  }
  // Restarts a timer still running for an earlier pattern, so the second cue comes a full step
  // after the first.
  step_->start();
  PlayNextOfPattern();
}

void TSoundCues::PlayNextOfPattern() {
  if (next_ >= kPairs) {
    step_->stop();
    return;
  }
  PlayColour(pattern_[static_cast<std::size_t>(next_)], next_);
  // Stops with the last cue, not one step later: at place 5 next_ becomes 6, and ticks may sound
  // from then on.
  if (++next_ == kPairs) step_->stop();
}

void TSoundCues::PatternHidden() {
  if (step_) step_->stop();
  next_ = kPairs;
}

void TSoundCues::ShowingSecondsLeft(int seconds) {
  if (!on_ || !player_ || seconds < 1 || seconds > 3 || next_ < kPairs) return;
  player_->Play(TCueSound::Of(TCueSound::TKind::Tick));
}

void TSoundCues::PieceMoved(int pair, int place) {
  if (on_) PlayColour(pair, place);
}

void TSoundCues::Checked(bool perfect) {
  if (on_ && player_) player_->Play(TCueSound::Of(perfect ? TCueSound::TKind::Perfect : TCueSound::TKind::NotPerfect));
}

}  // namespace velnor
