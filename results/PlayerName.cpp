// A name cut to whole characters and freed of line breaks and NULs, the same for every store.
#include "results/PlayerName.h"

namespace velnor {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the character that starts at from: its lead byte and the continuation
// bytes that follow, at most as many as the lead byte announces.
std::size_t CharacterLength(std::string_view text, std::size_t from) {
  const auto lead = static_cast<unsigned char>(text[from]);
  const std::size_t announced = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t length = 1;
  while (length < announced && from + length < text.size() && IsContinuation(static_cast<unsigned char>(text[from + length]))) {
    ++length;
  }
  return length;
}

bool BreaksOrEnds(std::string_view character) {
  static constexpr std::string_view kBreaking[] = {std::string_view("\0", 1), "\n", "\v", "\f", "\r",
                                                   "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"};
  for (const std::string_view breaking : kBreaking) {
    if (character == breaking) return true;
  }
  return false;
}

}  // namespace

std::string PlayerName(std::string_view typed) {
  std::string name;
  name.reserve(typed.size());
  std::size_t characters = 0;
  for (std::size_t at = 0; at < typed.size() && characters < kMaxNameCharacters; ++characters) {
    const std::size_t length = CharacterLength(typed, at);
    const std::string_view character = typed.substr(at, length);
    if (BreaksOrEnds(character)) {
      name += ' ';
    } else {
      name += character;
    }
    at += length;
  }
  return name;
}

}  // namespace velnor
