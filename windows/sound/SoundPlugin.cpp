// The sound module's entry, over the effects player.
#include "windows/sound/SoundPlugin.h"

#include "windows/sound/MixingPlayer.h"

namespace velnor {

std::unique_ptr<ICuePlayer> TSoundPlugin::CreateCuePlayer(std::function<void()> noDevice) {
  return std::make_unique<TMixingPlayer>(std::move(noDevice));
}

}  // namespace velnor
