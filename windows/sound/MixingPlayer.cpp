// Reading the cues' WAV files, the one output stream on its thread, and the one report of a missing device.
#include "windows/sound/MixingPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cstring>

#include "windows/sound/CueMixer.h"

namespace velnor {

namespace {

// The samples of one of the build's cue files (PCM, 16 bits, two channels, kCueRate, the
// samples right after a 44-byte header); empty when the file is not one.
std::vector<std::int16_t> ReadCue(const TCueSound& sound) {
  QFile file(QStringLiteral(":/cues/") + QString::fromStdString(sound.FileName()));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  constexpr int kHeader = 44;
  if (bytes.size() < kHeader || !bytes.startsWith("RIFF") || bytes.mid(36, 4) != "data") return {};
  std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size() - kHeader) / 2);
  std::memcpy(samples.data(), bytes.constData() + kHeader, samples.size() * 2);
  return samples;
}

}  // namespace

TMixingPlayer::TMixingPlayer(std::function<void()> noDevice) : noDevice_(std::move(noDevice)) {
  QAudioFormat format;
  format.setSampleRate(kCueRate);
  format.setChannelCount(2);
  format.setSampleFormat(QAudioFormat::Int16);
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  if (output.isNull() || !output.isFormatSupported(format)) {
    // Told once the window's event comes back round, as for a stream that fails later.
    QMetaObject::invokeMethod(this, &TMixingPlayer::Fail, Qt::QueuedConnection);
    return;
  }
  std::vector<std::vector<std::int16_t>> sounds;
  for (const TCueSound& sound : TCueSound::All()) sounds.push_back(ReadCue(sound));
  mixer_ = std::make_unique<TCueMixer>(std::move(sounds));
  // Lives on the output's thread, and so does all it makes.
  context_ = std::make_unique<QObject>();
  context_->moveToThread(&thread_);
  thread_.setObjectName(QStringLiteral("velnor-sound"));
  thread_.start(QThread::TimeCriticalPriority);
  QMetaObject::invokeMethod(context_.get(), [this, output, format] { StartOutput(output, format); }, Qt::QueuedConnection);
}

TMixingPlayer::~TMixingPlayer() {
  if (!context_) return;
  QMetaObject::invokeMethod(
      context_.get(),
      [this] {
        delete feed_;
        if (sink_) sink_->stop();
        delete sink_;
      },
      Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

void TMixingPlayer::StartOutput(const QAudioDevice& output, const QAudioFormat& format) {
  sink_ = new QAudioSink(output, format);
  sink_->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
  stream_ = sink_->start();
  if (!stream_ || sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError) {
    QMetaObject::invokeMethod(this, &TMixingPlayer::Fail, Qt::QueuedConnection);
    return;
  }
  feed_ = new QTimer;
  feed_->setTimerType(Qt::PreciseTimer);
  feed_->setInterval(kFeedMs);
  connect(feed_, &QTimer::timeout, feed_, [this] { Feed(); });
  feed_->start();
  Feed();
}

void TMixingPlayer::Feed() {
  if (sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError || sink_->state() == QAudio::StoppedState) {
    feed_->stop();
    QMetaObject::invokeMethod(this, &TMixingPlayer::Fail, Qt::QueuedConnection);
    return;
  }
  // Topped up to kAheadMs, not to the whole buffer, whatever size the server gave it: a cue
  // then always starts the same short time after it is asked for. The server starts (and
  // after running dry starts again) only once the stream holds its pre-buffer, by default
  // two thirds of the buffer: never less than that.
  const qsizetype ahead = std::max<qsizetype>(kCueRate / 1000 * kAheadMs * 4, sink_->bufferSize() * 3 / 4);
  const qsizetype held = sink_->bufferSize() - sink_->bytesFree();
  const qsizetype room = std::min<qsizetype>(sink_->bytesFree(), ahead - held) / 4 * 4;
  if (room <= 0) return;
  QByteArray samples(room, Qt::Uninitialized);
  mixer_->Mix(reinterpret_cast<std::int16_t*>(samples.data()), static_cast<std::size_t>(room / 4));
  stream_->write(samples);
  playing_ = true;
}

void TMixingPlayer::Play(const TCueSound& sound) {
  if (!failed_ && mixer_) mixer_->Start(static_cast<std::size_t>(sound.Index()));
}

void TMixingPlayer::Fail() {
  if (failed_.exchange(true)) return;
  if (noDevice_) noDevice_();
}

}  // namespace velnor
