// The one trusted-path rule: whose entries the game relies on in a folder.
#include "results/TrustedPath.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace velnor {
namespace {

struct stat OwnedBy(uid_t owner) {
  struct stat info {};
  info.st_uid = owner;
  return info;
}

TEST(TrustedPathTest, ThePlayersRootsAndTheFolderOwnersEntriesAreReliedOnAndNoOneElses) {
  const uid_t player = ::geteuid();
  // Two users that are neither the player nor root, whoever runs the test.
  const uid_t other = player + 1000;
  const uid_t third = player + 2000;
  struct Case {
    const char* what;
    uid_t entry;
    uid_t folder;
    bool trusted;
  };
  const Case cases[] = {
      {"the player's own, in another user's folder", player, other, true},
      {"root's, in another user's folder", 0, other, true},
      {"the folder owner's", other, other, true},
      {"another user's, in the player's folder", other, player, false},
      {"another user's, in root's folder (/tmp)", other, 0, false},
      {"a third user's, in another user's folder", third, other, false},
  };
  for (const Case& c : cases) EXPECT_EQ(TrustedEntry(OwnedBy(c.entry), OwnedBy(c.folder)), c.trusted) << c.what;
}

}  // namespace
}  // namespace velnor
