// The sound module's entry: the object the game finds in velnor-sound.so.
#pragma once

#include <QObject>

#include "windows/cues/SoundModule.h"

namespace velnor {

class TSoundPlugin : public QObject, public ISoundModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VelnorSoundModule_iid)
  Q_INTERFACES(velnor::ISoundModule)

 public:
  std::unique_ptr<ICuePlayer> CreateCuePlayer(std::function<void()> noDevice) override;
};

}  // namespace velnor
