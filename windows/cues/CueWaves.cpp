// Synthesis of the cues: additive tones, a bell, noise and FM, each in a short envelope.
#include "windows/cues/CueWaves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velnor {

namespace {

// Turns a cue into the bytes of a WAV file in three steps. CueVoice synthesizes one channel of
// floats from the generators below, CueSamples pans it to two channels of 16-bit samples, and
// WavFile puts the header before them. Each generator shapes its tone with Envelope and scales it
// by a level below 1. Nothing depends on time or on a random device, and no state is kept between
// calls.
constexpr double kTwoPi = 2 * std::numbers::pi;

int Frames(int ms) { return kCueRate * ms / 1000; }

// Rises in 5 ms, holds, and falls away over the last part, so that no cue clicks at its ends.
double Envelope(int frame, int frames, double decay) {
  const double t = static_cast<double>(frame) / kCueRate;
  const double attack = std::min(1.0, t / 0.005);
  // The fall takes the last 30 ms, 1323 frames. The 35 ms tick has 1543 frames, so its fall starts
  // at frame 220, just as the 5 ms rise ends.
  const double release = std::min(1.0, static_cast<double>(frames - frame) / Frames(30));
  return attack * release * std::exp(-decay * t);
}

// Partials: {multiple of the fundamental, amplitude}.
std::vector<float> Additive(double fundamental, std::initializer_list<std::pair<double, double>> partials, int ms,
                            double decay, double level) {
  const int frames = Frames(ms);
  std::vector<float> out(frames);
  double sum = 0;
  for (const auto& [multiple, amplitude] : partials) sum += amplitude;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kCueRate;
    double v = 0;
    for (const auto& [multiple, amplitude] : partials) v += amplitude * std::sin(kTwoPi * fundamental * multiple * t);
    // Dividing by the sum of the amplitudes keeps the mix within -1..1 however many partials there
    // are, so level is the upper bound of the peak.
    out[i] = static_cast<float>(level * Envelope(i, frames, decay) * v / sum);
  }
  return out;
}

std::vector<float> Noise(int ms, double level) {
  const int frames = Frames(ms);
  std::vector<float> out(frames);
  std::uint32_t state = 0x9E3779B9u;  // the same breath at every build
  for (int i = 0; i < frames; ++i) {
    // The unsigned arithmetic wraps at 32 bits, which the generator relies on.
    state = state * 1664525u + 1013904223u;
    // The top 24 bits, 0 to 2^24 - 1, divided by 2^23 and less 1, give a value from -1 up to just
    // below 1.
    const double white = static_cast<double>(state >> 8) / (1 << 23) - 1;
    out[i] = static_cast<float>(level * Envelope(i, frames, 8) * white);
  }
  return out;
}

std::vector<float> Warble(double carrier, double modulator, double index, int ms, double level) {
  const int frames = Frames(ms);
  std::vector<float> out(frames);
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kCueRate;
    // The inner sine shifts the phase by up to index radians, so the pitch swings by index *
    // modulator: for 880, 220 and 2.0, between 440 and 1320 Hz.
    out[i] = static_cast<float>(level * Envelope(i, frames, 3) *
                                std::sin(kTwoPi * carrier * t + index * std::sin(kTwoPi * modulator * t)));
  }
  return out;
}

std::vector<float> Joined(std::vector<float> first, const std::vector<float>& second) {
  // Both parts carry their own envelope, so the first has faded out and the second starts from
  // zero where they meet.
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

std::vector<float> ColourVoice(int pair) {
  switch (pair) {
    case 0: return Additive(196, {{1, 1}, {3, 1.0 / 3}, {5, 1.0 / 5}, {7, 1.0 / 7}, {9, 1.0 / 9}}, 170, 2, 0.55);
    case 1: return Additive(1568, {{1, 1}}, 140, 6, 0.45);
    case 2: return Additive(392, {{1, 1}, {3, 1.0 / 9}, {5, 1.0 / 25}}, 170, 3, 0.6);
    case 3: return Additive(523.25, {{1, 1}, {2.76, 0.5}, {5.40, 0.25}, {8.93, 0.12}}, 190, 14, 0.6);
    case 4: return Noise(150, 0.35);
    default: return Warble(880, 220, 2.0, 170, 0.5);
  }
}

}  // namespace

std::vector<float> CueVoice(const TCueSound& sound) {
  switch (sound.kind) {
    case TCueSound::TKind::Colour: return ColourVoice(sound.pair);
    case TCueSound::TKind::Tick: return Additive(2000, {{1, 1}}, 35, 90, 0.12);
    case TCueSound::TKind::Perfect:
      return Joined(Additive(523.25, {{1, 1}, {2, 0.3}}, 90, 4, 0.5), Additive(783.99, {{1, 1}, {2, 0.3}}, 110, 4, 0.5));
    case TCueSound::TKind::NotPerfect:
      return Joined(Additive(233.08, {{1, 1}, {2, 0.5}, {3, 0.4}, {4, 0.3}}, 100, 2, 0.5),
                    Additive(174.61, {{1, 1}, {2, 0.5}, {3, 0.4}, {4, 0.3}}, 100, 2, 0.5));
  }
  return {};
}

std::vector<std::int16_t> CueSamples(const TCueSound& sound) {
  const std::vector<float> voice = CueVoice(sound);
  // Equal power: left² + right² is the same at every place.
  const double pan = sound.place == TCueSound::kCentre ? 0.5 : 0.1 + 0.8 * sound.place / 5.0;
  // Place 0 has pan 0.1, giving about 0.99 left and 0.16 right; place 5 mirrors it, and the centre
  // gives 0.71 to both.
  const double left = std::cos(pan * std::numbers::pi / 2);
  const double right = std::sin(pan * std::numbers::pi / 2);
  std::vector<std::int16_t> out;
  out.reserve(voice.size() * 2);
  for (float v : voice) {
    for (double gain : {left, right}) out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767)));
  }
  return out;
}

std::string WavFile(const std::vector<std::int16_t>& stereo) {
  std::string file;
  const auto put = [&file](std::uint32_t value, int bytes) {
    // Lowest byte first, as WAV requires, whatever the byte order of the machine.
    for (int i = 0; i < bytes; ++i) file.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const std::uint32_t data = static_cast<std::uint32_t>(stereo.size() * 2);
  file += "RIFF";
  // The size leaves out the first 8 bytes of the file: 36 is the rest of the 44-byte header.
  put(36 + data, 4);
  file += "WAVEfmt ";
  put(16, 4);
  put(1, 2);                // PCM
  put(2, 2);                // channels
  put(kCueRate, 4);
  put(kCueRate * 4, 4);     // bytes a second
  put(4, 2);                // bytes a frame
  put(16, 2);               // bits a sample
  file += "data";
  put(data, 4);
  for (std::int16_t sample : stereo) put(static_cast<std::uint16_t>(sample), 2);
  return file;
}

}  // namespace velnor
