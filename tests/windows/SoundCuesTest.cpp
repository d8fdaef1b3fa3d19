// The sound cues as a player hears them: a real PulseAudio server's null sink recorded with
// parec while games are played, each sound told apart by its spectrum; and without a device.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>

#include "WindowTesting.h"
#include "windows/cues/CueWaves.h"
#include "windows/cues/SoundCues.h"

using namespace velnor;
using namespace velnor::test;

namespace {

constexpr int kRate = kCueRate;
constexpr int kWindow = 8192;  // frames compared, 186 ms: one cue, never two
constexpr int kFrame = 220;    // 5 ms, the loudness measure's step
constexpr int kLoud = 300;     // a sample above this is heard (of 32767; the null sink's silence is 0)
constexpr int kGapFrames = 4 * kFrame;  // quiet shorter than this lies inside one sound

// What the null sink played, as parec records its monitor. A second stream of silence
// keeps the sink running between the cues, so that the recording keeps the real time
// between them instead of only the sounds.
class TSinkRecording {
 public:
  TSinkRecording() {
    const QStringList format{QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                             QStringLiteral("--rate=44100"), QStringLiteral("--channels=2"),
                             QStringLiteral("--latency-msec=10")};
    silence_.start(QStringLiteral("pacat"), QStringList{QStringLiteral("--playback")} + format + QStringList{"/dev/zero"});
    parec_.start(QStringLiteral("parec"), QStringList{QStringLiteral("--device=velnor_test.monitor")} + format);
    QObject::connect(&parec_, &QProcess::readyReadStandardOutput, [this] {
      bytes_ += parec_.readAllStandardOutput();
      // Each whole step's loudness once, as it comes.
      for (qsizetype step = qsizetype(loud_.size()); (step + 1) * kFrame <= Frames(); ++step) {
        const auto* samples = reinterpret_cast<const std::int16_t*>(bytes_.constData()) + step * kFrame * 2;
        loud_.push_back(std::any_of(samples, samples + kFrame * 2, [](std::int16_t v) { return std::abs(v) > kLoud; }));
      }
    });
  }
  ~TSinkRecording() {
    for (QProcess* process : {&parec_, &silence_}) {
      process->kill();
      process->waitForFinished();
    }
  }
  bool Started() {
    return parec_.waitForStarted() && silence_.waitForStarted() &&
           QTest::qWaitFor([this] { return Frames() > kRate / 10; }, 10000);
  }
  // Frames recorded so far: a mark before an action, from which its sounds are looked for.
  qsizetype Frames() const { return bytes_.size() / 4; }
  std::int16_t Sample(qsizetype frame, int channel) const {
    std::int16_t value;
    std::memcpy(&value, bytes_.constData() + frame * 4 + channel * 2, 2);
    return value;
  }

  struct TSound {
    qsizetype start, end;  // frames
  };
  // The sounds heard from the mark on: runs of loud 5 ms steps, quiet shorter than 20 ms inside one.
  std::vector<TSound> Sounds(qsizetype from) const {
    std::vector<TSound> sounds;
    const qsizetype steps = qsizetype(loud_.size());
    for (qsizetype step = (from + kFrame - 1) / kFrame; step < steps; ++step) {
      if (!loud_[std::size_t(step)]) continue;
      const qsizetype start = step * kFrame;
      if (!sounds.empty() && start - sounds.back().end < kGapFrames) {
        sounds.back().end = start + kFrame;
      } else {
        sounds.push_back({start, start + kFrame});
      }
    }
    // The last sound may still be playing.
    if (!sounds.empty() && steps * kFrame - sounds.back().end < kGapFrames) sounds.pop_back();
    return sounds;
  }
  // Left's share of the sound's power, 0 (right only) to 1 (left only).
  double LeftShare(const TSound& sound) const {
    double power[2] = {0, 0};
    for (qsizetype f = sound.start; f < sound.end; ++f)
      for (int c = 0; c < 2; ++c) power[c] += double(Sample(f, c)) * Sample(f, c);
    return power[0] / (power[0] + power[1]);
  }
  int Peak(const TSound& sound) const {
    int peak = 0;
    for (qsizetype f = sound.start; f < sound.end; ++f)
      for (int c = 0; c < 2; ++c) peak = std::max(peak, std::abs(int(Sample(f, c))));
    return peak;
  }
  std::vector<float> Mixed(const TSound& sound) const {
    std::vector<float> out;
    for (qsizetype f = sound.start; f < std::min(sound.end, sound.start + kWindow); ++f)
      out.push_back((Sample(f, 0) + Sample(f, 1)) / 65536.0f);
    return out;
  }

 private:
  QProcess silence_;
  QProcess parec_;
  QByteArray bytes_;
  std::vector<bool> loud_;  // by kFrame step: whether a sample in it is heard
};

// The magnitudes of the first kWindow samples' spectrum, normalised.
std::vector<double> Spectrum(std::vector<float> samples) {
  samples.resize(kWindow, 0);
  std::vector<std::complex<double>> x(samples.begin(), samples.end());
  for (std::size_t i = 1, j = 0; i < x.size(); ++i) {
    std::size_t bit = x.size() >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (std::size_t len = 2; len <= x.size(); len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / double(len));
    for (std::size_t i = 0; i < x.size(); i += len) {
      std::complex<double> wk = 1;
      for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
        const auto u = x[i + k], v = x[i + k + len / 2] * wk;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
      }
    }
  }
  std::vector<double> magnitude(kWindow / 2);
  double norm = 0;
  for (std::size_t i = 0; i < magnitude.size(); ++i) norm += (magnitude[i] = std::abs(x[i])) * magnitude[i];
  for (double& m : magnitude) m /= std::sqrt(norm);
  return magnitude;
}

// What a recorded sound is: the cue whose spectrum is nearest (the greatest cosine).
std::string Heard(const TSinkRecording& recording, const TSinkRecording::TSound& sound) {
  static const auto references = [] {
    std::vector<std::pair<std::string, std::vector<double>>> all;
    for (const TCueSound& cue : TCueSound::All()) {
      if (cue.kind == TCueSound::TKind::Colour && cue.place != TCueSound::kCentre) continue;
      all.emplace_back(cue.FileName().substr(0, cue.FileName().find_first_of("-.")), Spectrum(CueVoice(cue)));
    }
    return all;
  }();
  const std::vector<double> heard = Spectrum(recording.Mixed(sound));
  std::string best;
  double bestCosine = -1;
  for (const auto& [name, reference] : references) {
    double cosine = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) cosine += heard[i] * reference[i];
    if (cosine > bestCosine) bestCosine = cosine, best = name;
  }
  return best;
}

std::vector<std::string> HeardAll(const TSinkRecording& recording, const std::vector<TSinkRecording::TSound>& sounds) {
  std::vector<std::string> names;
  for (const auto& sound : sounds) names.push_back(Heard(recording, sound));
  return names;
}

std::vector<std::string> PairNames(const std::array<int, kPairs>& pairs) {
  std::vector<std::string> names;
  for (int pair : pairs) names.push_back("pair" + std::to_string(pair));
  return names;
}

QString Printed(const std::vector<std::string>& names) {
  QStringList list;
  for (const auto& name : names) list << QString::fromStdString(name);
  return list.join(u' ');
}

QAction* Item(TWindows& w, const char* name) { return Child<QAction>(w.frmMain, name); }

// Presses "Сгенерировать" and returns the first six sounds heard from then on (mark: where
// the recording stood), failing the test unless they are the pattern's colours in its order.
std::vector<TSinkRecording::TSound> GenerateAndHear(TWindows& w, const TSinkRecording& recording, qsizetype& mark) {
  mark = recording.Frames();
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  const auto pattern = w.frmMain.Board().OnScreenOrder(StripId::pn1);
  if (!QTest::qWaitFor([&] { return recording.Sounds(mark).size() >= kPairs; }, 10000)) {
    QTest::qFail("fewer than six sounds are heard after \"Сгенерировать\"", __FILE__, __LINE__);
    return {};
  }
  std::vector<TSinkRecording::TSound> sounds = recording.Sounds(mark);
  sounds.resize(kPairs);
  const QString heard = Printed(HeardAll(recording, sounds));
  const QString expected = Printed(PairNames(pattern));
  if (heard != expected) QTest::qFail(qPrintable(QStringLiteral("heard %1 for the pattern %2").arg(heard, expected)), __FILE__, __LINE__);
  return sounds;
}

// Checks the arrangement as it stands, answering the score and, for a perfect game, the name entry.
void Check(TWindows& w, bool perfect) {
  std::vector<TModalScript::Step> steps{TModalScript::PressOk(nullptr)};
  if (perfect) {
    steps.push_back([&w](QWidget*) {
      TypeText(Child<QLineEdit>(w.InNM, "edName"), QStringLiteral("Ухо"));
      QTest::mouseClick(Child<QPushButton>(w.InNM, "Button1"), Qt::LeftButton);
    });
  }
  TModalScript script(std::move(steps));
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);
  QCOMPARE(script.Unexpected(), 0);
  w.frmMain.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w.frmMain));
}

bool ModuleLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("velnor-sound.so");
}

}  // namespace

class SoundCuesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  // Under a PulseAudio server (with-pulseaudio.sh).
  void patternKeysAndChecksHeardInStereo();
  void monoPlaysBothEarsAlike();
  void offIsSilent();
  // With no sound server at all.
  void offLoadsNothingAndNoDeviceIsSaidOnce();

 private:
  QTemporaryDir home_;
};

void SoundCuesTest::initTestCase() {
  QVERIFY(home_.isValid());
  qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
  QCoreApplication::setApplicationName(QStringLiteral("velnor"));
}

void SoundCuesTest::init() {
  QSettings().clear();
  QSettings().sync();
}

void SoundCuesTest::patternKeysAndChecksHeardInStereo() {
  TSinkRecording recording;
  QVERIFY2(recording.Started(), "parec records nothing from the null sink");
  TWindows w;
  Item(w, "N6")->trigger();  // Средний: six seconds, the last three ticking after the cues
  Item(w, "SoundCues")->trigger();
  QVERIFY(QSettings().value("sound/cues").toBool());
  QTRY_VERIFY_WITH_TIMEOUT(w.frmMain.Cues().Ready(), 20000);

  // The pattern: six cues in its order, from its places left to right, within 2 s.
  qsizetype mark = 0;
  const std::vector<TSinkRecording::TSound> sounds = GenerateAndHear(w, recording, mark);
  if (QTest::currentTestFailed()) return;
  const auto pattern = w.frmMain.Board().OnScreenOrder(StripId::pn1);
  QVERIFY2(sounds.back().end - mark <= 2 * kRate,
           qPrintable(QStringLiteral("the sixth cue ends %1 ms after the click").arg((sounds.back().end - mark) * 1000 / kRate)));
  for (int place = 0; place < kPairs; ++place) {
    QVERIFY(sounds[place].end - sounds[place].start <= kRate / 4);
    if (place > 0) QVERIFY(recording.LeftShare(sounds[place]) < recording.LeftShare(sounds[place - 1]) - 0.05);
  }
  QVERIFY(recording.LeftShare(sounds.front()) > 0.9);
  QVERIFY(recording.LeftShare(sounds.back()) < 0.1);
  const int cuePeak = recording.Peak(sounds.front());

  // The showing's last three seconds tick, softly, and nothing more is heard before the pieces.
  QTRY_VERIFY_WITH_TIMEOUT(w.pn2->isVisible(), 20000);
  QTRY_VERIFY_WITH_TIMEOUT(recording.Sounds(mark).size() >= kPairs + 3, 5000);
  const auto withTicks = recording.Sounds(mark);
  QCOMPARE(withTicks.size(), std::size_t(kPairs + 3));
  for (std::size_t i = kPairs; i < withTicks.size(); ++i) {
    QCOMPARE(QString::fromStdString(Heard(recording, withTicks[i])), QStringLiteral("tick"));
    QVERIFY(recording.Peak(withTicks[i]) < cuePeak / 2);
  }

  // Each piece moved by a key: its colour from its new place; a key that moves nothing is silent.
  for (int place = 0; place < kPairs; ++place) {
    const int pair = pattern[place];
    while (w.frmMain.Keys().Selected() != pair) {
      QTest::keyClick(w.pn2, w.frmMain.Keys().Position(pair) > w.frmMain.Keys().Position(w.frmMain.Keys().Selected())
                                 ? Qt::Key_Right
                                 : Qt::Key_Left);
    }
    const bool moves = w.frmMain.Keys().Position(pair) != place;
    mark = recording.Frames();
    QTest::keyClick(w.pn2, static_cast<Qt::Key>(Qt::Key_1 + place));
    if (!moves) continue;
    QTRY_VERIFY_WITH_TIMEOUT(!recording.Sounds(mark).empty(), 5000);
    const auto moved = recording.Sounds(mark).front();
    QCOMPARE(Heard(recording, moved), "pair" + std::to_string(pair));
    QVERIFY(std::abs(recording.LeftShare(moved) - recording.LeftShare(sounds[place])) < 0.02);
  }

  // The check: one sound for a perfect game, another for one that is not (the pattern's
  // cues cut short by the showing's end may still be on their way when it is clicked).
  const auto checkSound = [&recording](qsizetype from) {
    std::string heard;
    const auto found = [&] {
      for (const auto& sound : recording.Sounds(from)) {
        heard = Heard(recording, sound);
        if (heard == "perfect" || heard == "not") return true;
      }
      return false;
    };
    return QTest::qWaitFor(found, 5000) ? heard : std::string("nothing");
  };
  mark = recording.Frames();
  Check(w, true);
  QCOMPARE(QString::fromStdString(checkSound(mark)), QStringLiteral("perfect"));

  // Сложный, four seconds: the tick due while the pattern's cues still play is left out.
  Item(w, "N7")->trigger();
  mark = recording.Frames();
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(w.pn2->isVisible(), 20000);
  QTRY_VERIFY_WITH_TIMEOUT(recording.Sounds(mark).size() >= kPairs + 2, 5000);
  const auto hard = recording.Sounds(mark);
  QCOMPARE(hard.size(), std::size_t(kPairs + 2));
  QCOMPARE(QString::fromStdString(Heard(recording, hard[kPairs])), QStringLiteral("tick"));
  QCOMPARE(QString::fromStdString(Heard(recording, hard[kPairs + 1])), QStringLiteral("tick"));
  mark = recording.Frames();
  Check(w, false);
  QCOMPARE(QString::fromStdString(checkSound(mark)), QStringLiteral("not"));
}

void SoundCuesTest::monoPlaysBothEarsAlike() {
  TSinkRecording recording;
  QVERIFY2(recording.Started(), "parec records nothing from the null sink");
  QSettings().setValue("sound/cues", true);
  QSettings().sync();
  TWindows w;
  QVERIFY(Item(w, "SoundCues")->isChecked());
  Item(w, "SoundMono")->trigger();
  QVERIFY(QSettings().value("sound/mono").toBool());
  QTRY_VERIFY_WITH_TIMEOUT(w.frmMain.Cues().Ready(), 20000);

  qsizetype mark = 0;
  const std::vector<TSinkRecording::TSound> sounds = GenerateAndHear(w, recording, mark);
  if (QTest::currentTestFailed()) return;
  for (const auto& sound : sounds) {
    for (qsizetype f = sound.start; f < sound.end; ++f) QCOMPARE(recording.Sample(f, 0), recording.Sample(f, 1));
  }
}

void SoundCuesTest::offIsSilent() {
  TSinkRecording recording;
  QVERIFY2(recording.Started(), "parec records nothing from the null sink");
  QSettings().setValue("sound/cues", true);
  QSettings().sync();
  TWindows w;
  QTRY_VERIFY_WITH_TIMEOUT(w.frmMain.Cues().Ready(), 20000);
  Item(w, "SoundCues")->trigger();
  QVERIFY(!QSettings().value("sound/cues").toBool());

  // A whole game with the cues off: pattern, keys, check.
  const qsizetype mark = recording.Frames();
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  for (Qt::Key key : {Qt::Key_6, Qt::Key_Right, Qt::Key_1, Qt::Key_Space, Qt::Key_Right, Qt::Key_Escape})
    QTest::keyClick(w.pn2, key);
  Check(w, false);
  // Turned on again, the next key is the first sound heard since the mark: all before was silence.
  Item(w, "SoundCues")->trigger();
  QTest::keyClick(w.pn2, Qt::Key_6);
  QTRY_VERIFY_WITH_TIMEOUT(!recording.Sounds(mark).empty(), 5000);
  const auto heard = recording.Sounds(mark);
  QCOMPARE(heard.size(), std::size_t(1));
  QCOMPARE(Heard(recording, heard.front()), "pair" + std::to_string(w.frmMain.Keys().Selected()));
}

void SoundCuesTest::offLoadsNothingAndNoDeviceIsSaidOnce() {
  TWindows w;
  QTRY_VERIFY(!w.frmMain.Cues().On());
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  QVERIFY2(!ModuleLoaded(), "the sound module is loaded with the cues off");

  Item(w, "SoundCues")->trigger();
  QVERIFY(ModuleLoaded());
  const QString said = QStringLiteral("Звуковые сигналы не звучат: нет звукового устройства");
  QTRY_COMPARE(w.StatusText(0), said);
  // A game played on in silence, and the note not said again.
  QTest::keyClick(w.pn2, Qt::Key_6);
  Check(w, false);
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  Item(w, "SoundCues")->trigger();
  Item(w, "SoundCues")->trigger();
  QTest::keyClick(w.pn2, Qt::Key_6);
  QVERIFY(w.StatusText(0).isEmpty());
  QVERIFY(!w.frmMain.Cues().Ready());
}

QTEST_MAIN(SoundCuesTest)
#include "SoundCuesTest.moc"
