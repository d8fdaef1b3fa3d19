// Lines as kept and shown: cut on a character boundary with "…", and never broken into several.
#include "results/LineText.h"

#include <gtest/gtest.h>

#include <string>

#include "results/ResultsFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

namespace velnor {
namespace {

struct CutCase {
  const char* what;
  std::string line;
  std::size_t maxBytes;
  bool startSeen;
  std::string kept;
};

TEST(LineTextTest, CutKeepsWholeCharactersAndMarksWhatIsLeftOut) {
  const CutCase cases[] = {
      {"short", "Anna 12", 10, true, "Anna 12"},
      {"exactly the limit", "Anna 12", 7, true, "Anna 12"},
      {"one byte over", "Anna 123", 7, true, "Anna 12…"},
      {"empty", "", 0, true, ""},
      {"nothing kept", "A", 0, true, "…"},
      // "Жж" is D0 96 D0 B6: a limit of 3 would split the second letter.
      {"two-byte letter across the limit", "Жж 9", 3, true, "Ж…"},
      {"three-byte sign across the limit", "a€b", 3, true, "a…"},      // € is E2 82 AC
      {"four-byte sign across the limit", "ab😀c", 5, true, "ab…"},  // F0 9F 98 80
      {"limit right after a letter", "Жж 9", 4, true, "Жж…"},
      // Not UTF-8: at most three bytes are held back, so something is always kept.
      {"stray continuation bytes", std::string(8, '\x80'), 6, true, std::string(3, '\x80') + "…"},
      {"start not seen", "Anna 12", 10, false, "…Anna 12"},
      {"start not seen, inside a letter", "\x96ж 9", 10, false, "…ж 9"},
      {"start not seen, inside an emoji", "\x9f\x98\x80!", 10, false, "…!"},
      {"start not seen and cut", "\xb6" "abcdef", 3, false, "…abc…"},
      {"start not seen, empty", "", 10, false, "…"},
      {"NUL and invalid bytes pass through", std::string("\0\xff\xfe", 3), 3, true, std::string("\0\xff\xfe", 3)},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CutLine(c.line, c.maxBytes, c.startSeen), c.kept);
  }
}

TEST(LineTextTest, CharactersThatBreakLinesAreShownAsSpaces) {
  const std::pair<std::string, std::string> cases[] = {
      {"Anna\xE2\x80\xA8" "Boris 7\xE2\x80\xA9" "Vera 30", "Anna Boris 7 Vera 30"},
      {"a\xC2\x85" "b\vc\fd 1", "a b c d 1"},
      // Look-alikes are kept: other characters with the same lead bytes, and the bytes
      // of a separator cut short.
      {"\xE2\x80\xA6\xE2\x80\xAA\xC2\x86 1", "\xE2\x80\xA6\xE2\x80\xAA\xC2\x86 1"},
      {"\xE2\x80", "\xE2\x80"},
      {"tab\tand CR\r stay", "tab\tand CR\r stay"},
      {"", ""},
  };
  for (const auto& [line, shown] : cases) EXPECT_EQ(OneLine(line), shown) << line;
}

// The box shows each record on one line, while the file keeps every byte that was typed.
TEST(LineTextTest, ANameWithSeparatorsIsOneLineInTheMessageAndWholeInTheFile) {
  test::TTempFolder folder;
  TResultsFile file(folder / "Record.txt");
  const std::string name = "Anna\xE2\x80\xA8" "Boris 7\xE2\x80\xA9" "Vera\v30\f\xC2\x85";
  file.AppendResult(name, 12);
  EXPECT_EQ(test::ReadBytes(folder / "Record.txt"), name + " 12\r\n");
  const TLastFive lines = file.ReadLastFive();
  EXPECT_EQ(lines[0], name + " 12");
  EXPECT_EQ(ResultsMessage(lines), "Последняя пятерка\rAnna Boris 7 Vera 30   12\r\r\r\r");
}

}  // namespace
}  // namespace velnor
