// The cues' sounds themselves, worked out sample by sample: what the build writes to WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "windows/cues/CueSound.h"

namespace velnor {

// A sound alone, one channel at kCueRate, -1..1. Each colour has a timbre and a register
// of its own, so that each is known alone, without comparing it with the others:
//   red square            low (196 Hz), hollow: odd harmonics, a square wave's
//   lime circle           high (1568 Hz), pure: a sine
//   blue rounded square   middle (392 Hz), soft: a triangle wave's odd harmonics
//   yellow circle         a bell (523 Hz, inharmonic partials) dying away
//   white square          a breath of white noise
//   purple rounded square a warble (880 Hz, frequency-modulated)
// The tick is a quiet click; a perfect game rises (C5, G5), one that is not falls, low and buzzing.
std::vector<float> CueVoice(const TCueSound& sound);

// The sound as played: two channels interleaved, left first, 16 bits. A colour's place pans
// it with equal power from near the left (place 0) to near the right (place 5); centred,
// both channels are the same.
std::vector<std::int16_t> CueSamples(const TCueSound& sound);

// The whole of a WAV file (PCM, 16 bits, two channels, kCueRate) holding the samples.
std::string WavFile(const std::vector<std::int16_t>& stereo);

}  // namespace velnor
