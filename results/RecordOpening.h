// Opening the results file so that no kind of file can hang the game or lead its record astray.
#pragma once

#include <filesystem>

#include "results/FileDescriptor.h"

namespace velnor {

enum class TOpenFor { Reading, Appending };

struct TOpenedRecord {
  TFileDescriptor file;
  // The folder the name stands in (an O_PATH handle: it needs no right to read the folder).
  TFileDescriptor folder;
  // Appending made the file: it did not exist.
  bool created = false;
};

// Opens the results file without ever waiting in open(): a pipe, a socket or a device
// that would block is refused with "File access denied" (EACCES), as are block devices;
// a folder is "File access denied" (EISDIR). Regular files and character devices
// (/dev/null, /dev/full) are used.
//
// A symbolic link standing at `path` is followed only when it belongs to the player
// (the effective user), to root or to the owner of the folder it stands in (TrustedEntry),
// the rule the kernel keeps for sticky world-writable folders, here applied in every
// folder: in a folder others may write, another user's link cannot send the record into
// the player's files.
// Another user's link is "File access denied".
//
// Appending to a missing file creates it (mode 0644 less the umask) with O_EXCL and
// O_NOFOLLOW, so nothing is ever created through a link: a dangling link, even the
// player's own, is "File not found". Every failure throws EInOutError.
TOpenedRecord OpenRecord(const std::filesystem::path& path, TOpenFor purpose);

}  // namespace velnor
