// The history's folder and file as another user may lay them out: links, owners and modes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "results/HistoryError.h"
#include "results/HistoryStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FixedClock.h"
#include "tests/support/HistoryCount.h"
#include "tests/support/OtherUser.h"
#include "tests/support/TempFolder.h"

namespace velnor {
namespace {

using test::kCannotSwitchUser;
using test::kOtherUserId;
using test::kPlayerId;
using test::ReadBytes;
using test::RunAsUser;
using test::TFixedClock;
using test::TTempFolder;
using test::WriteBytes;

// A data folder shared by everyone as /tmp is (root's, sticky, world-writable), and a
// player with folders and files of the player's own elsewhere.
class HistoryPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as other users";
    ASSERT_EQ(::chmod(folder_.Path().c_str(), 0711), 0);  // lets the player through
    std::filesystem::create_directories(shared_);
    ASSERT_EQ(::chmod(shared_.c_str(), 01777), 0);
    std::filesystem::create_directories(mine_);
    WriteBytes(otherDatabase_, "");
    // Another program's database of the player's, and a file of root's.
    Exec(otherDatabase_, "CREATE TABLE notes (t); INSERT INTO notes VALUES ('keep');");
    WriteBytes(rootsFile_, "root:x:0:0:root:/root:/bin/bash\n");
    for (const auto& path : {home_, mine_, otherDatabase_}) ASSERT_EQ(::chown(path.c_str(), kPlayerId, kPlayerId), 0);
  }

  static void Exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }

  // Makes a link owned by the given user.
  static void Link(const std::filesystem::path& target, const std::filesystem::path& link, uid_t owner) {
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
  }

  // A folder owned by the given user, with the given mode.
  static void Folder(const std::filesystem::path& folder, uid_t owner, mode_t mode) {
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
  }

  TTempFolder folder_;
  std::filesystem::path shared_ = folder_ / "shared";
  std::filesystem::path home_ = folder_ / "home";
  std::filesystem::path mine_ = home_ / "mine";
  std::filesystem::path otherDatabase_ = home_ / "notes.sqlite";
  std::filesystem::path rootsFile_ = folder_ / "passwd";
  std::filesystem::path history_ = shared_ / "velnor" / "history.sqlite";
};

// The player writes a game and reads the history back; each gives its error text, or ""
// when it works.
std::pair<std::string, std::string> WriteAndRead(const std::filesystem::path& history) {
  std::pair<std::string, std::string> errors;
  const int status = RunAsUser(kPlayerId, [&] {
    TFixedClock clock;
    THistoryStore store(history, clock);
    std::string write;
    std::string read;
    try {
      store.Add({8, 6, 20, std::string("Vera")});
    } catch (const EHistoryError& error) {
      write = error.what();
    }
    try {
      if (test::GamesOf(THistoryStore(history, clock), std::nullopt) != (write.empty() ? 1 : 0)) read = "wrong count";
    } catch (const EHistoryError& error) {
      read = error.what();
    }
    // Handed back through the exit status: which of the two failed, and the text on stderr.
    if (!write.empty()) std::fprintf(stderr, "write: %s\n", write.c_str());
    if (!read.empty()) std::fprintf(stderr, "read: %s\n", read.c_str());
    const auto code = [](const std::string& text) {
      if (text.empty()) return 0;
      if (text.find("another user's link") != std::string::npos) return 1;
      if (text.find("belongs to another user") != std::string::npos) return 2;
      if (text.find("may be written by other users") != std::string::npos) return 3;
      if (text.find("is a link") != std::string::npos) return 4;
      return 5;
    };
    return code(write) * 10 + code(read);
  });
  const char* const texts[] = {"", "another user's link", "belongs to another user", "may be written by other users",
                               "is a link", "another error"};
  if (status == kCannotSwitchUser || status < 0 || status >= 60) return {"(status " + std::to_string(status) + ")", ""};
  errors.first = texts[status / 10];
  errors.second = texts[status % 10];
  return errors;
}

TEST_F(HistoryPlaceTest, OnlyTheFolderAndFileOfThePlayersOwnAreEverOpened) {
  const std::filesystem::path velnor = shared_ / "velnor";
  struct Case {
    const char* what;
    std::function<void()> layOut;
    const char* error;              // of both the write and the read; "" when both work
    std::filesystem::path written;  // where the history is, when it works
  };
  const Case cases[] = {
      {"another user's link to a folder of the player's", [&] { Link(mine_, velnor, kOtherUserId); },
       "another user's link", {}},
      {"another user's folder", [&] { Folder(velnor, kOtherUserId, 0777); }, "belongs to another user", {}},
      {"the player's folder open to everyone", [&] { Folder(velnor, kPlayerId, 0777); },
       "may be written by other users", {}},
      {"the player's link to another program's database",
       [&] {
         Folder(velnor, kPlayerId, 0700);
         Link(otherDatabase_, history_, kPlayerId);
       },
       "is a link", {}},
      {"a link to a file of root's",
       [&] {
         Folder(velnor, kPlayerId, 0700);
         Link(rootsFile_, history_, kPlayerId);
       },
       "is a link", {}},
      {"another user's file",
       [&] {
         Folder(velnor, kPlayerId, 0700);
         const std::filesystem::path made = folder_ / "made" / "history.sqlite";
         TFixedClock clock;
         THistoryStore(made, clock).Add({4, 1, 1, std::nullopt});
         std::filesystem::rename(made, history_);
         ASSERT_EQ(::chown(history_.c_str(), kOtherUserId, kOtherUserId), 0);
       },
       "belongs to another user", {}},
      // Links the kernel itself follows in a sticky folder: the player's own, and the
      // folder owner's.
      {"the player's own link to a folder of the player's", [&] { Link(mine_, velnor, kPlayerId); }, "",
       mine_ / "history.sqlite"},
      {"the folder owner's link", [&] { Link(mine_, velnor, 0); }, "", mine_ / "history.sqlite"},
      {"no folder yet", [] {}, "", history_},
  };
  const std::string databaseBytes = ReadBytes(otherDatabase_);
  const std::string rootsBytes = ReadBytes(rootsFile_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(velnor);
    for (const auto& entry : std::filesystem::directory_iterator(mine_)) std::filesystem::remove(entry.path());
    c.layOut();
    if (::testing::Test::HasFatalFailure()) return;

    const auto [write, read] = WriteAndRead(history_);
    EXPECT_EQ(write, c.error);
    EXPECT_EQ(read, c.error);
    if (c.written.empty()) {
      EXPECT_TRUE(std::filesystem::is_empty(mine_)) << "something was made through another user's link";
    } else {
      EXPECT_TRUE(std::filesystem::is_regular_file(c.written));
    }
    // Nothing of another program's or root's is opened, changed, or given journals.
    EXPECT_EQ(ReadBytes(otherDatabase_), databaseBytes);
    EXPECT_EQ(ReadBytes(rootsFile_), rootsBytes);
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
      EXPECT_FALSE(std::filesystem::exists(otherDatabase_.string() + journal)) << journal;
      EXPECT_FALSE(std::filesystem::exists(rootsFile_.string() + journal)) << journal;
    }
  }
}

// The folder the game makes for its history is the player's alone.
TEST_F(HistoryPlaceTest, TheFolderMadeForTheHistoryIsClosedToOthers) {
  ASSERT_EQ(WriteAndRead(history_), std::make_pair(std::string(), std::string()));
  struct stat info {};
  ASSERT_EQ(::stat(history_.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_EQ(info.st_uid, kPlayerId);
}

}  // namespace
}  // namespace velnor
