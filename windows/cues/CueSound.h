// The game's sound cues by name: one per colour and place, the showing's tick and the check's two.
#pragma once

#include <string>
#include <vector>

namespace velnor {

// One pre-mixed sound: a colour's cue panned to one of the six places (or centred, for
// Mono and for nothing placed), the soft tick of the showing's last seconds, or the
// check's sound for a perfect game and for one that is not. Plain C++: the build's cue
// maker and the sound module name the files alike.
struct TCueSound {
  enum class TKind { Colour, Tick, Perfect, NotPerfect };
  static constexpr int kCentre = -1;

  TKind kind = TKind::Tick;
  int pair = 0;           // Colour: the pair, 0..5, whose colour it is
  int place = kCentre;    // Colour: the place 0..5, left to right, it comes from; kCentre for both ears alike

  static TCueSound Colour(int pair, int place) { return {TKind::Colour, pair, place}; }
  static TCueSound Of(TKind kind) { return {kind, 0, kCentre}; }

  // Its WAV file's name, "pair2-place5.wav", "pair2-centre.wav", "tick.wav", …
  std::string FileName() const;
  // Each sound once: the colours by pair and place (centre last), then the tick, perfect, not perfect.
  static std::vector<TCueSound> All();
  // Its place in All().
  int Index() const;

  friend bool operator==(const TCueSound&, const TCueSound&) = default;
};

// The pattern's cues follow one another this far apart: six take 5 steps and one cue.
inline constexpr int kCueStepMs = 240;
// The longest any cue lasts.
inline constexpr int kCueLongestMs = 200;
inline constexpr int kCueRate = 44100;  // frames a second, two channels of 16 bits

}  // namespace velnor
