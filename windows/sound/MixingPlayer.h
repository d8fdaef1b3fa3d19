// The cues played through Qt Multimedia: one output stream, open while the cues are on, fed by a mixer.
#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

#include "windows/cues/CuePlayer.h"

class QAudioDevice;
class QAudioFormat;
class QAudioSink;
class QIODevice;
class QTimer;

namespace velnor {

class TCueMixer;

// Every cue is read at once from the module's resources (:/cues/<TCueSound::FileName>,
// WAV files the build made) into memory, and one stream to the system's default output
// runs for as long as the player lives, silent between the cues. A cue asked for is
// mixed into the stream's next samples, so it reaches the speakers once what the stream
// holds ahead (kAheadMs) has played: a stream per sound (QSoundEffect's way) has to be opened
// and filled first, and in Qt 6.4 over PulseAudio was heard to start short sounds late or
// cut them. The stream is fed on a thread of its own, every kFeedMs, so that the window's
// thread, busy with a paint or a modal box, never lets it run dry.
//
// Without an output, or when the output stops with an error, noDevice is called once (on
// the window's thread) and nothing is played from then on.
class TMixingPlayer : public QObject, public ICuePlayer {
 public:
  static constexpr int kBufferMs = 30;
  // What the stream is kept ahead of the output by, topped up every kFeedMs.
  static constexpr int kAheadMs = 25;
  static constexpr int kFeedMs = 5;

  explicit TMixingPlayer(std::function<void()> noDevice);
  ~TMixingPlayer() override;

  void Play(const TCueSound& sound) override;
  bool Loaded() const override { return playing_ && !failed_; }

 private:
  // On the output's thread.
  void StartOutput(const QAudioDevice& output, const QAudioFormat& format);
  void Feed();
  void Fail();

  std::function<void()> noDevice_;
  QThread thread_;
  std::unique_ptr<TCueMixer> mixer_;
  std::unique_ptr<QObject> context_;  // on thread_, where the sink, its stream and feed_ live
  QAudioSink* sink_ = nullptr;
  QIODevice* stream_ = nullptr;  // the sink's, written to
  QTimer* feed_ = nullptr;
  std::atomic<bool> playing_{false};
  std::atomic<bool> failed_{false};
};

}  // namespace velnor
