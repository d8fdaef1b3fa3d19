// Keeps a file-size limit (ulimit -f) from killing the game: writes past it fail with EFBIG instead.
#pragma once

namespace velnor {

// Sets SIGXFSZ to ignored for the whole process if it still has its default
// action; a handler the program installed is left in place. Called at start-up and
// again by every writer of the game's files, so that no write past a limit can end the
// game before its Record.txt record is kept.
void IgnoreFileSizeSignal();

}  // namespace velnor
