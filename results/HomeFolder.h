// The player's home folder, one rule for every file the game keeps there: the settings, the fonts' memory and the history.
#pragma once

#include <string>

namespace velnor {

// HOME when it is an absolute folder name; else (unset, empty or relative, which the base
// directory rules call invalid) the account's home from the user database, when that is
// absolute; else "".
std::string HomeFolder();

// Makes HOME what HomeFolder says, when HOME itself is not an absolute name and an account's
// home is known, so that Qt's folders (the settings' and the cache's, which take HOME or
// else "/") and the history agree. Called at start-up, before any thread is started.
void SettleHomeFolder();

}  // namespace velnor
