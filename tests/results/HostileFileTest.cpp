// Results files set up to harm the player: pipes, locks held for ever, other users' links, huge lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "results/InOutError.h"
#include "results/ResultsFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FileBytes.h"
#include "tests/support/OtherUser.h"
#include "tests/support/TempFolder.h"

namespace velnor {
namespace {

using test::kCannotSwitchUser;
using test::kFolderOwnerId;
using test::kOtherUserId;
using test::kPlayerId;
using test::ErrorOf;
using test::ReadBytes;
using test::RunAsUser;
using test::RunInChild;
using test::TTempFolder;
using test::WriteBytes;

// Statuses of the children below: 0 when all went as expected.
constexpr int kUnexpected = 1;
constexpr int kAlarm = 300 + SIGALRM;

class HostileFileTest : public ::testing::Test {
 protected:
  TTempFolder folder_;
  std::filesystem::path record_ = folder_ / "Record.txt";
};

// A blocking open() would wait for a writer for ever; the alarm turns that into a failure.
TEST_F(HostileFileTest, APipeIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(record_.c_str(), 0644), 0);
  const int status = RunInChild([&] {
    ::alarm(20);
    TResultsFile file(record_);
    const bool refused = ErrorOf([&] { file.ReadLastFive(); }) == "File access denied" &&
                         ErrorOf([&] { file.AppendResult("Anna", 12); }) == "File access denied";
    return refused ? 0 : kUnexpected;
  });
  EXPECT_NE(status, kAlarm) << "an operation blocked on the pipe";
  EXPECT_EQ(status, 0);
}

// Another user holds the lock and never lets go: the game waits a moment, then keeps
// the record and shows the results all the same.
TEST_F(HostileFileTest, ALockHeldForEverDelaysButNeverStopsTheGame) {
  for (const int hold : {LOCK_SH, LOCK_EX}) {
    SCOPED_TRACE(hold == LOCK_SH ? "shared lock held" : "exclusive lock held");
    WriteBytes(record_, "Boris 7\r\n");
    const int holder = ::open(record_.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, hold), 0);
    const int status = RunInChild([&] {
      ::alarm(30);
      TResultsFile file(record_);
      file.AppendResult("Anna", 12);
      return file.ReadLastFive() == TLastFive{"Boris 7", "Anna 12", "", "", ""} ? 0 : kUnexpected;
    });
    ::close(holder);
    EXPECT_NE(status, kAlarm) << "an operation waited for the lock without end";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(record_), "Boris 7\r\nAnna 12\r\n");
  }
}

// A folder shared by a class: another user may put links in it. A link is followed only
// when it belongs to the player or to the folder's owner, and none is ever written through
// to create its target.
TEST_F(HostileFileTest, LinksOfOtherUsersAreNotFollowed) {
  const std::filesystem::path shared = folder_ / "class";
  const std::filesystem::path home = folder_ / "home";
  const std::filesystem::path notes = home / "notes";
  const std::filesystem::path record = shared / "Record.txt";
  std::filesystem::create_directory(shared);
  std::filesystem::create_directory(home);
  // The root-only temporary folder must let the player through.
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0711), 0);
  ASSERT_EQ(::chown(shared.c_str(), kFolderOwnerId, kFolderOwnerId), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);  // not sticky: the kernel's own rule does not apply
  ASSERT_EQ(::chown(home.c_str(), kPlayerId, kPlayerId), 0);

  struct LinkCase {
    const char* what;
    uid_t owner;
    bool dangling;
    const char* error;  // of both the append and the read; "" when both work
  };
  const LinkCase cases[] = {
      {"another user's link", kOtherUserId, false, "File access denied"},
      {"the player's own link", kPlayerId, false, ""},
      {"the folder owner's link", kFolderOwnerId, false, ""},
      {"another user's dangling link", kOtherUserId, true, "File access denied"},
      {"the player's dangling link", kPlayerId, true, "File not found"},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(notes);
    std::filesystem::remove(record);
    if (!c.dangling) {
      WriteBytes(notes, "notes\n");
      ASSERT_EQ(::chown(notes.c_str(), kPlayerId, kPlayerId), 0);
    }
    std::filesystem::create_symlink(notes, record);
    ASSERT_EQ(::lchown(record.c_str(), c.owner, c.owner), 0);

    const int status = RunAsUser(kPlayerId, [&] {
      TResultsFile file(record);
      const std::string append = ErrorOf([&] { file.AppendResult("Anna", 12); });
      const std::string read = ErrorOf([&] { file.ReadLastFive(); });
      return append == c.error && read == c.error ? 0 : kUnexpected;
    });
    if (status == kCannotSwitchUser) GTEST_SKIP() << "needs root to act as other users";
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(record));
    if (c.dangling) {
      EXPECT_FALSE(std::filesystem::exists(notes)) << "a file was created through a link";
    } else {
      EXPECT_EQ(ReadBytes(notes), *c.error == '\0' ? "notes\nAnna 12\r\n" : "notes\n");
    }
  }
}

// A folder the player may write and enter but not read: the record is written and
// flushed; that the folder cannot be flushed too must not undo it.
TEST_F(HostileFileTest, AFolderThatCannotBeReadKeepsTheFirstRecord) {
  const std::filesystem::path dropBox = folder_ / "drop";
  std::filesystem::create_directory(dropBox);
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0711), 0);
  ASSERT_EQ(::chown(dropBox.c_str(), kPlayerId, kPlayerId), 0);
  ASSERT_EQ(::chmod(dropBox.c_str(), 0333), 0);
  const auto append = [&] {
    return ErrorOf([&] { TResultsFile(dropBox / "Record.txt").AppendResult("Anna", 12); }) == "" ? 0 : kUnexpected;
  };
  int status = RunAsUser(kPlayerId, append);
  if (status == kCannotSwitchUser) status = RunInChild(append);  // not root: the folder binds us already
  EXPECT_EQ(status, 0);
  ::chmod(dropBox.c_str(), 0755);
  EXPECT_EQ(ReadBytes(dropBox / "Record.txt"), "Anna 12\r\n");
}

// A 2 GiB file without a line end (sparse: no disk is used) and five lines of 10 MiB:
// only the end of the last line is read, and of it only kLineBytes are kept. The
// child's address space is limited, so reading it all would fail here, not swap.
TEST_F(HostileFileTest, HugeLinesAreReadOnlyAsFarAsTheWindowAndCut) {
  const std::string zeros = "…" + std::string(TReadLimits::kLineBytes, '\0') + "…";
  std::string lastLine;  // the end of the fifth 10 MiB line: Ж (two bytes) many times, then "!"
  for (std::size_t n = 0; n < 40000; ++n) lastLine += "Ж";
  lastLine += "!";
  std::string shownEnd;
  for (std::size_t n = 0; n < TReadLimits::kLineBytes / 2; ++n) shownEnd += "Ж";

  struct HugeCase {
    const char* what;
    off_t size;
    std::string end;  // written at the very end of the file
    TLastFive lines;
  };
  constexpr off_t kMiB = 1024 * 1024;
  const HugeCase cases[] = {
      {"2 GiB, no line end", 2048 * kMiB, "", {zeros, "", "", "", ""}},
      // The window begins inside a Ж: its second byte is left out after the "…".
      {"five lines of 10 MiB", 50 * kMiB, lastLine + "\r\n", {"…" + shownEnd + "…", "", "", "", ""}},
  };
  for (const HugeCase& c : cases) {
    SCOPED_TRACE(c.what);
    {
      const int fd = ::open(record_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::ftruncate(fd, c.size), 0);
      for (off_t line = 1; line < 5 && !c.end.empty(); ++line) {
        ASSERT_EQ(::pwrite(fd, "\r\n", 2, line * 10 * kMiB - 2), 2);
      }
      const off_t at = c.size - static_cast<off_t>(c.end.size());
      ASSERT_EQ(::pwrite(fd, c.end.data(), c.end.size(), at), static_cast<ssize_t>(c.end.size()));
      ::close(fd);
    }
    const int status = RunInChild([&] {
      ::alarm(30);
#if !defined(__SANITIZE_ADDRESS__)
      // The sanitizer reserves terabytes of address space for itself; elsewhere 512 MiB is plenty.
      const rlimit limit{512 * kMiB, 512 * kMiB};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) return 10;
#endif
      return TResultsFile(record_).ReadLastFive() == c.lines ? 0 : kUnexpected;
    });
    EXPECT_EQ(status, 0);
  }
}

}  // namespace
}  // namespace velnor
