// The one rule for a player's name: whole characters, 255 of them, and nothing that breaks a line or ends a text.
#include <gtest/gtest.h>

#include <string>

#include "results/PlayerName.h"

namespace velnor {
namespace {

// The count is of whole characters, not bytes: 255 times a four-byte character gives 1020 bytes.
std::string Repeated(std::string_view character, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += character;
  return text;
}

struct TNameCase {
  const char* what;
  std::string typed;
  std::string kept;
};

// Adds nothing to the base class; it only ties the TNameCase parameter to the test body below.
class PlayerNameTest : public testing::TestWithParam<TNameCase> {};

const std::string kGrinning = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units, four bytes

// Each unreadable sequence is one character or one byte. In the torn case 254 letters are followed
// by F0 9F, which together count as the 255th character, so "bc" is dropped. CR LF is two
// characters and leaves two spaces, while the three bytes of U+2028 leave one. The labels become
// part of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerNameTest,
    testing::Values(
        TNameCase{"as_typed", "Анна Петровна", "Анна Петровна"},
        TNameCase{"empty", "", ""},
        TNameCase{"line_breaks_become_spaces", "a\rb\nc\r\nd", "a b c  d"},
        TNameCase{"nul_becomes_a_space", std::string("a\0b", 3), "a b"},
        TNameCase{"page_and_unicode_breaks_become_spaces", "a\vb\fc\xC2\x85" "d\xE2\x80\xA8" "e\xE2\x80\xA9" "f",
                  "a b c d e f"},
        TNameCase{"tab_and_other_text_kept", "a\tb\xE2\x80\xAF" "c", "a\tb\xE2\x80\xAF" "c"},
        TNameCase{"255_astral_characters_kept_whole", Repeated(kGrinning, 255), Repeated(kGrinning, 255)},
        TNameCase{"the_256th_character_cut_whole", Repeated(kGrinning, 256), Repeated(kGrinning, 255)},
        TNameCase{"255_letters_then_cut", Repeated("я", 300), Repeated("я", 255)},
        TNameCase{"bytes_not_utf8_kept_one_each", "\xFF\xFEz", "\xFF\xFEz"},
        TNameCase{"a_torn_character_counts_as_one", Repeated("a", 254) + "\xF0\x9F" + "bc", Repeated("a", 254) + "\xF0\x9F"}),
    [](const testing::TestParamInfo<TNameCase>& info) { return std::string(info.param.what); });

TEST_P(PlayerNameTest, KeepsWholeCharactersAndNoBreaks) {
  const std::string kept = PlayerName(GetParam().typed);
  EXPECT_EQ(kept, GetParam().kept);
  // A name that was already cut or cleaned must pass a second time unchanged.
  EXPECT_EQ(PlayerName(kept), kept);  // its own result
}

}  // namespace
}  // namespace velnor
