// One home for the settings, the cache and the history: HOME, else the account's, whatever HOME holds.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "results/HistoryStore.h"
#include "results/HomeFolder.h"

namespace velnor {
namespace {

// HOME and XDG_DATA_HOME as the case sets them, put back afterwards.
class HomeFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::unsetenv("XDG_DATA_HOME");
    const passwd* account = ::getpwuid(::geteuid());
    ASSERT_TRUE(account && account->pw_dir && *account->pw_dir == '/');
    account_ = account->pw_dir;
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

  std::string account_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(HomeFolderTest, AnAbsoluteHomeIsKept) {
  ::setenv("HOME", "/somewhere/else", 1);
  SettleHomeFolder();
  EXPECT_STREQ(std::getenv("HOME"), "/somewhere/else");
  EXPECT_EQ(THistoryStore::DefaultFile(), "/somewhere/else/.local/share/velnor/history.sqlite");
}

// Unset, Qt put the settings and the fonts' memory under "/" while the history went to the
// account's home; a relative or empty one is no home either.
TEST_F(HomeFolderTest, NoHomeOrAnInvalidOneBecomesTheAccountsForEveryFile) {
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
    if (home) {
      ::setenv("HOME", home, 1);
    } else {
      ::unsetenv("HOME");
    }
    SettleHomeFolder();
    ASSERT_NE(std::getenv("HOME"), nullptr);
    EXPECT_EQ(std::string(std::getenv("HOME")), account_) << (home ? home : "unset");
    EXPECT_EQ(HomeFolder(), account_);
    EXPECT_EQ(THistoryStore::DefaultFile(), std::filesystem::path(account_) / ".local/share/velnor/history.sqlite");
  }
}

}  // namespace
}  // namespace velnor
