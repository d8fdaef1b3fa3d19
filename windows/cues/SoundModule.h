// What the sound module offers the game: a player of the cues, made on demand.
#pragma once

#include <QtPlugin>
#include <functional>
#include <memory>

#include "windows/cues/CuePlayer.h"

namespace velnor {

// The cues are played through Qt Multimedia, which lives in a module of its own, loaded
// only when the sound cues are on, after the first paint: the game itself does not link
// Qt Multimedia, and a silent game never loads it.
class ISoundModule {
 public:
  virtual ~ISoundModule() = default;
  // A player with every cue loaded from the module (TCueSound::All), made on the window's
  // thread and used there. noDevice is called at most once, on that thread, when there is
  // no sound output or a cue cannot be played; the player then plays nothing.
  virtual std::unique_ptr<ICuePlayer> CreateCuePlayer(std::function<void()> noDevice) = 0;
};

}  // namespace velnor

#define VelnorSoundModule_iid "org.velnor.velnor.ISoundModule/1"
Q_DECLARE_INTERFACE(velnor::ISoundModule, VelnorSoundModule_iid)
