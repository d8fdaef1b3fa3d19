// How long a piece moved by a key takes to be heard with the sound cues on: from the key press
// to its cue's first samples recorded from the sink's monitor; a row for the table of `make bench`.
// Runs beside a PulseAudio server of its own (tests/windows/with-pulseaudio.sh).
#include <QApplication>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "BenchTable.h"
#include "MonotonicClock.h"
#include "windows/main/Unit1.h"

namespace {

constexpr int kPresses = 20;
constexpr double kTargetMs = 50;
constexpr int kLoud = 300;

// parec on the null sink's monitor, read as it comes: the time the first heard sample arrives.
// A stream of silence keeps the sink running from the start, as the sound test's does.
class TMonitor {
 public:
  TMonitor() {
    silence_.start(QStringLiteral("pacat"), {QStringLiteral("--playback"), QStringLiteral("--raw"),
                                            QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                                            QStringLiteral("--channels=2"), QStringLiteral("/dev/zero")});
    parec_.start(QStringLiteral("parec"), {QStringLiteral("--device=velnor_test.monitor"), QStringLiteral("--raw"),
                                          QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                                          QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=10")});
    if (!parec_.waitForStarted() || !silence_.waitForStarted()) qFatal("parec or pacat does not start");
    // Until the monitor records.
    qint64 recorded = 0;
    while (recorded < 4 * 4410 && parec_.waitForReadyRead(10000)) recorded += parec_.readAllStandardOutput().size();
    if (recorded < 4 * 4410) qFatal("the sink's monitor records nothing");
  }
  ~TMonitor() {
    for (QProcess* process : {&parec_, &silence_}) {
      process->kill();
      process->waitForFinished();
    }
  }
  // Reads what has come; whether a sample in it is heard.
  bool Heard() {
    const QByteArray bytes = parec_.readAllStandardOutput();
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size() / 2; ++i)
      if (std::abs(samples[i]) > kLoud) return true;
    return false;
  }
  // Until a sound is heard, or for at most timeoutMs; the time it came, in ns, or -1.
  long long WaitForSound(int timeoutMs) {
    const long long end = velnor::bench::MonotonicNs() + timeoutMs * 1000000LL;
    while (velnor::bench::MonotonicNs() < end) {
      parec_.waitForReadyRead(1);
      if (Heard()) return velnor::bench::MonotonicNs();
    }
    return -1;
  }
  // Until quiet for quietMs.
  void WaitForQuiet(int quietMs) {
    long long quietSince = velnor::bench::MonotonicNs();
    while (velnor::bench::MonotonicNs() - quietSince < quietMs * 1000000LL) {
      parec_.waitForReadyRead(1);
      if (Heard()) quietSince = velnor::bench::MonotonicNs();
    }
  }

 private:
  QProcess silence_;
  QProcess parec_;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("VELNOR_MODULE_DIR")) qputenv("VELNOR_MODULE_DIR", VELNOR_BUILD_MODULE_DIR);
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
  QStandardPaths::setTestModeEnabled(true);
  QApplication application(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
  QCoreApplication::setApplicationName(QStringLiteral("velnor"));
  QSettings().setValue("sound/cues", true);
  QSettings().setValue("history/enabled", false);
  QSettings().sync();

  TMonitor monitor;
  velnor::TfrmMain window;
  window.show();
  if (!QTest::qWaitFor([&window] { return window.Cues().Ready(); }, 20000)) qFatal("the sound cues are not ready");
  QWidget* pn2 = window.findChild<QWidget*>(QStringLiteral("pn2"));
  window.Button2Click();
  while (!pn2->isVisible()) window.Timer1Timer();
  QApplication::processEvents();
  monitor.WaitForQuiet(300);

  std::vector<double> delays;
  for (int press = 0; press < kPresses; ++press) {
    // The selected piece goes to the last place and back: every press moves it.
    const long long pressed = velnor::bench::MonotonicNs();
    QTest::keyClick(pn2, press % 2 ? Qt::Key_1 : Qt::Key_6);
    const long long heard = monitor.WaitForSound(1000);
    if (heard < 0) qFatal("press %d was not heard", press);
    delays.push_back(static_cast<double>(heard - pressed) / 1e6);
    monitor.WaitForQuiet(100);
  }
  const double median = velnor::bench::Median(delays);
  const double worst = *std::max_element(delays.begin(), delays.end());
  velnor::bench::AddFigure("Sound cue: key press to the sink's monitor (median of 20; worst)", "<= 50 ms",
                           velnor::bench::Fixed(median, 1) + " ms; " + velnor::bench::Fixed(worst, 1) + " ms",
                           velnor::bench::Met(median <= kTargetMs));
  return median <= kTargetMs ? 0 : 1;
}
