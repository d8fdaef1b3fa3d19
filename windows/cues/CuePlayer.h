// What plays the cues: the sound module's player, as the game's window sees it.
#pragma once

#include "windows/cues/CueSound.h"

namespace velnor {

class ICuePlayer {
 public:
  virtual ~ICuePlayer() = default;
  // Starts the sound at once, beside any other still playing; a sound played again starts
  // again. Never waits for the sound device, and does nothing where there is none.
  virtual void Play(const TCueSound& sound) = 0;
  // Whether every cue is ready to start at once (loading goes on after the player is made).
  virtual bool Loaded() const = 0;
};

}  // namespace velnor
