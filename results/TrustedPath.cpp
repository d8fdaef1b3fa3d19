// The trusted-path rule: the player's, root's, or the folder owner's entries only.
#include "results/TrustedPath.h"

#include <unistd.h>

namespace velnor {

bool TrustedEntry(const struct stat& entry, const struct stat& folder) {
  return entry.st_uid == ::geteuid() || entry.st_uid == 0 || entry.st_uid == folder.st_uid;
}

}  // namespace velnor
