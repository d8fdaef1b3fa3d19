// The cues mixed into one never-ending stream of samples for the sound output.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace velnor {

// Two channels of 16 bits: every sound started and not yet over, summed (clipped at full
// scale), and silence when none plays, so that the output never runs dry and a sound
// started now is in the very next samples mixed. Start may be called on any thread while
// the output mixes on its own.
class TCueMixer {
 public:
  // sounds: each sound's frames, left and right interleaved.
  explicit TCueMixer(std::vector<std::vector<std::int16_t>> sounds);

  // Starts sound i from its beginning, again if it is already playing.
  void Start(std::size_t sound);
  // The next frames of the mix, two samples each.
  void Mix(std::int16_t* out, std::size_t frames);

 private:
  struct TVoice {
    std::size_t sound;
    std::size_t sample;  // the next one to mix
  };
  const std::vector<std::vector<std::int16_t>> sounds_;
  std::mutex mutex_;  // for voices_
  std::vector<TVoice> voices_;
};

}  // namespace velnor
