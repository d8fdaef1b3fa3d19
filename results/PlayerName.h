// The one rule for a player's name, wherever it is kept: Record.txt, the history and the CSV export.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velnor {

// The most characters (code points) a name keeps.
inline constexpr std::size_t kMaxNameCharacters = 255;

// The name as typed (UTF-8), as every store keeps it: at most kMaxNameCharacters whole
// characters, never half of one; every character that would break a line or end a text
// where it is kept (NUL, LF, VT, FF, CR, U+0085, U+2028, U+2029) becomes a space, as
// Record.txt has always turned CR and LF into spaces. The rest is kept byte for byte,
// bytes that are not UTF-8 too (each counting as one character). A name so made is its
// own result: applying the rule again changes nothing.
std::string PlayerName(std::string_view typed);

}  // namespace velnor
