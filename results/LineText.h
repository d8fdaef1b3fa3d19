// How a line of the results file is kept and shown: cut to a bounded length, and always one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velnor {

// Marks where bytes of a line were left out.
inline constexpr std::string_view kEllipsis = "…";

// The line as kept: at most maxBytes of its bytes, cut before a UTF-8 character that
// would not fit and followed by kEllipsis when anything was cut off. When the line's
// start was not seen (it began before the bytes that were read), kEllipsis goes in
// front and the broken remains of a character at the start are left out. Bytes that
// are not UTF-8 pass through; at most three are held back at either cut.
std::string CutLine(std::string_view line, std::size_t maxBytes, bool startSeen = true);

// The line as the results box shows it: the characters a text box would take as line
// or page breaks (U+2028, U+2029, U+0085, VT, FF) become spaces, so one record is
// always one line. Everything else is kept byte for byte.
std::string OneLine(std::string_view line);

}  // namespace velnor
