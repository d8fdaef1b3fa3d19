// Who may have put an entry where the game finds it: the one rule for the links it follows and the folders it trusts.
#pragma once

#include <sys/stat.h>

namespace velnor {

// Whether the player can rely on an entry (a link, a folder, a file) standing in a folder:
// it is the player's own (the effective user's), root's, or that of the folder's owner,
// who could change the folder anyway. The rule the kernel keeps for links in sticky folders
// open to all (fs.protected_symlinks), applied in every folder: the results file and the
// history follow only such a link, and the statistics module is loaded only from a file
// reached through such entries from the root down.
bool TrustedEntry(const struct stat& entry, const struct stat& folder);

}  // namespace velnor
