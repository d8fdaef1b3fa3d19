// Real failures and rival writers: the results file must never hold half a record or lose one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "results/InOutError.h"
#include "results/ResultsFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempFolder.h"

namespace velnor {
namespace {

using test::ReadBytes;
using test::kCannotMountSmallDisk;
using test::RunInChild;
using test::RunOnSmallDisk;
using test::TTempFolder;
using test::WriteBytes;

constexpr int kRightError = 0;
constexpr int kNoError = 1;
constexpr int kWrongError = 2;

// For a child: whether the operation failed with exactly this text.
template <typename Operation>
int FailsWith(const char* text, Operation operation) {
  try {
    operation();
  } catch (const EInOutError& error) {
    return std::string(error.what()) == text ? kRightError : kWrongError;
  }
  return kNoError;
}

class ResultsFaultTest : public ::testing::Test {
 protected:
  TTempFolder folder_;
  std::filesystem::path record_ = folder_ / "Record.txt";
  TResultsFile file_{record_};
};

TEST_F(ResultsFaultTest, AFullDeviceIsDiskFull) {
  std::filesystem::create_symlink("/dev/full", record_);
  try {
    file_.AppendResult("Anna", 12);
    FAIL() << "the append reported success";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "Disk full");
    EXPECT_EQ(error.ErrorNumber(), ENOSPC);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(record_));
}

TEST_F(ResultsFaultTest, AFileSizeLimitInTheMiddleOfARecordLeavesTheFileAsItWas) {
  const std::string before = "Anna 12\r\nBoris 7\r\n";
  WriteBytes(record_, before);
  // Room for three bytes: the first write is cut short inside the record.
  const int status = RunInChild([&] {
    const rlimit limit{before.size() + 3, before.size() + 3};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    return FailsWith("Disk full", [&] { file_.AppendResult("Vera", 30); });
  });
  EXPECT_EQ(status, kRightError);
  EXPECT_EQ(ReadBytes(record_), before);

  // A file already at the limit fails on the first byte.
  const int atLimit = RunInChild([&] {
    const rlimit limit{before.size(), before.size()};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    return FailsWith("Disk full", [&] { file_.AppendResult("Vera", 30); });
  });
  EXPECT_EQ(atLimit, kRightError);
  EXPECT_EQ(ReadBytes(record_), before);
  EXPECT_EQ(file_.ReadLastFive(), (TLastFive{"Anna 12", "Boris 7", "", "", ""}));
}

// A real full disk: a one-page tmpfs mounted in the child's own mount namespace, so the
// machine never sees it. The record fits partly in the page left, then the disk is full.
TEST_F(ResultsFaultTest, ADiskThatFillsInTheMiddleOfARecordLeavesTheFileAsItWas) {
  const std::string before = "Anna 12\r\n" + std::string(4096 - 9 - 10 - 2, 'x') + "\r\n";
  const std::filesystem::path disk = folder_ / "disk";
  std::filesystem::create_directory(disk);
  const int status = RunOnSmallDisk(disk, "4k", [&] {
    const std::filesystem::path record = disk / "Record.txt";
    WriteBytes(record, before);
    const int append = FailsWith("Disk full", [&] { TResultsFile(record).AppendResult("Vera Longname", 30); });
    return append != kRightError ? append : ReadBytes(record) == before ? kRightError : 3;
  });
  if (status == kCannotMountSmallDisk) GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(status, kRightError);
}

TEST_F(ResultsFaultTest, NoDescriptorLeftIsTooManyOpenFiles) {
  WriteBytes(record_, "Anna 12\r\n");
  const int status = RunInChild([&] {
    // The sanitizer build checks an object's type through a pipe the first time it
    // sees the type; meet the error type once while descriptors are still free.
    if (FailsWith("File not found", [&] { TResultsFile(folder_ / "none").ReadLastFive(); }) != 0) return 12;
    const rlimit limit{32, 32};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return 10;
    while (::open("/dev/null", O_RDONLY) >= 0) {
    }
    if (errno != EMFILE) return 11;
    const int append = FailsWith("Too many open files", [&] { file_.AppendResult("Vera", 30); });
    const int read = FailsWith("Too many open files", [&] { file_.ReadLastFive(); });
    return append * 4 + read;
  });
  EXPECT_EQ(status, kRightError);
  EXPECT_EQ(ReadBytes(record_), "Anna 12\r\n");
}

// Two copies of the game append to one file while a third reads it all along.
TEST_F(ResultsFaultTest, TwoWritersNeitherInterleaveNorLoseRecordsAndReadersSeeWholeLines) {
  constexpr int kPerWriter = 2000;
  WriteBytes(record_, "");
  // Halfway the writers wait until the reader has read twice, so that reads meet writing
  // however fast the disk and however long a read waits for the lock. Should the reader
  // stop, its end of the pipe closes and the writers go on.
  int halfway[2];
  ASSERT_EQ(::pipe(halfway), 0);
  std::vector<pid_t> writers;
  for (int writer = 0; writer < 2; ++writer) {
    const pid_t pid = ::fork();
    if (pid < 0) {
      ADD_FAILURE() << "cannot start a writer";
      break;
    }
    if (pid == 0) {
      ::close(halfway[1]);
      int status = 0;
      try {
        for (int n = 0; n < kPerWriter; ++n) {
          if (n == kPerWriter / 2) {
            char go = 0;
            while (::read(halfway[0], &go, 1) < 0 && errno == EINTR) {
            }
          }
          // Both names are long enough that records often straddle a page.
          file_.AppendResult((writer == 0 ? "first player " : "second  player ") + std::to_string(n) +
                                 std::string(100 + n % 300, writer == 0 ? 'x' : 'y'),
                             n);
        }
      } catch (...) {
        status = 1;
      }
      ::_exit(status);
    }
    writers.push_back(pid);
  }

  const std::regex whole("(first player |second  player )([0-9]+)(x+|y+) ([0-9]+)");
  // Reads on until both writers are done (a failure must not leave them writing).
  int reads = 0;
  std::string broken;
  std::vector<int> statuses(writers.size(), -1);
  ::close(halfway[0]);
  for (std::size_t done = 0; done < writers.size();) {
    for (const std::string& line : file_.ReadLastFive()) {
      if (!line.empty() && broken.empty() && !std::regex_match(line, whole)) broken = line;
    }
    if (++reads == 2) {
      const char go[2] = {1, 1};
      EXPECT_EQ(::write(halfway[1], go, sizeof go), static_cast<ssize_t>(sizeof go));
    }
    for (std::size_t w = 0; w < writers.size(); ++w) {
      int status = 0;
      if (statuses[w] == -1 && ::waitpid(writers[w], &status, WNOHANG) > 0) {
        statuses[w] = status;
        ++done;
      }
    }
    // A player reads now and then, not back to back: a reader that held the lock all the
    // time would keep the writers past their wait for it, and they write without it then.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::close(halfway[1]);
  EXPECT_EQ(statuses, std::vector<int>(writers.size(), 0)) << "a writer failed";
  EXPECT_EQ(broken, "") << "a reader saw part of a record";
  EXPECT_GT(reads, 1);

  const std::string bytes = ReadBytes(record_);
  std::map<std::string, int> next{{"first player ", 0}, {"second  player ", 0}};
  std::size_t at = 0;
  int lines = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "a record without its line end";
    const std::string line = bytes.substr(at, end - at);
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(line, parts, whole)) << line;
    const int n = next[parts[1]]++;
    EXPECT_EQ(parts[2], std::to_string(n));
    EXPECT_EQ(parts[4], std::to_string(n));
    EXPECT_EQ(parts[3].length(), static_cast<std::size_t>(100 + n % 300));
    at = end + 2;
    ++lines;
  }
  EXPECT_EQ(lines, 2 * kPerWriter);
  EXPECT_EQ(next["first player "], kPerWriter);
  EXPECT_EQ(next["second  player "], kPerWriter);
}

}  // namespace
}  // namespace velnor
