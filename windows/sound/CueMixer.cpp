// Summing the playing cues sample by sample.
#include "windows/sound/CueMixer.h"

#include <algorithm>

namespace velnor {

TCueMixer::TCueMixer(std::vector<std::vector<std::int16_t>> sounds) : sounds_(std::move(sounds)) {}

void TCueMixer::Start(std::size_t sound) {
  if (sound >= sounds_.size()) return;
  const std::lock_guard lock(mutex_);
  // Dropping the sound's earlier voice first keeps at most one voice per sound, so a repeat
  // restarts it instead of doubling it.
  std::erase_if(voices_, [sound](const TVoice& voice) { return voice.sound == sound; });
  voices_.push_back({sound, 0});
}

void TCueMixer::Mix(std::int16_t* out, std::size_t frames) {
  const std::size_t samples = frames * 2;
  // 32 bits, so voices can pass the 16-bit range until the final clamp: 30000 + 10000 stays 40000
  // here and leaves as 32767.
  std::vector<std::int32_t> sum(samples, 0);
  {
    const std::lock_guard lock(mutex_);
    for (TVoice& voice : voices_) {
      const std::vector<std::int16_t>& sound = sounds_[voice.sound];
      // Cannot wrap below zero: finished voices are erased before the lock is released.
      const std::size_t n = std::min(samples, sound.size() - voice.sample);
      for (std::size_t i = 0; i < n; ++i) sum[i] += sound[voice.sample + i];
      voice.sample += n;
    }
    // An empty sound goes here too, after adding nothing.
    std::erase_if(voices_, [this](const TVoice& voice) { return voice.sample >= sounds_[voice.sound].size(); });
  }
  for (std::size_t i = 0; i < samples; ++i) out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
}

}  // namespace velnor
