// The cues' file names and their one order.
#include "windows/cues/CueSound.h"

#include "game/Board.h"

namespace velnor {

// Gives each cue a file name and a fixed number; All and Index spell out the same order
// separately, so a change to one needs the same change in the other.
std::string TCueSound::FileName() const {
  switch (kind) {
    case TKind::Colour:
      return "pair" + std::to_string(pair) + (place == kCentre ? std::string("-centre") : "-place" + std::to_string(place)) +
             ".wav";
    case TKind::Tick: return "tick.wav";
    case TKind::Perfect: return "perfect.wav";
    case TKind::NotPerfect: return "not-perfect.wav";
  }
  return {};
}

std::vector<TCueSound> TCueSound::All() {
  std::vector<TCueSound> all;
  for (int pair = 0; pair < kPairs; ++pair) {
    for (int place = 0; place < kPairs; ++place) all.push_back(Colour(pair, place));
    all.push_back(Colour(pair, kCentre));
  }
  for (TKind kind : {TKind::Tick, TKind::Perfect, TKind::NotPerfect}) all.push_back(Of(kind));
  return all;
}

int TCueSound::Index() const {
  constexpr int kPerColour = kPairs + 1;
  switch (kind) {
    // Each colour takes seven numbers, six places and then the centre: pair 2 at place 5 is 2 * 7
    // + 5 = 19, its centre 20, and the tick follows at 42.
    case TKind::Colour: return pair * kPerColour + (place == kCentre ? kPairs : place);
    case TKind::Tick: return kPairs * kPerColour;
    case TKind::Perfect: return kPairs * kPerColour + 1;
    case TKind::NotPerfect: return kPairs * kPerColour + 2;
  }
  return 0;
}

}  // namespace velnor
