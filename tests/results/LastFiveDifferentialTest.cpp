// Reading the last five lines backwards must agree with reading every line forwards, for any file.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "results/ResultsFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ForwardLines.h"
#include "tests/support/TempFolder.h"

namespace velnor {
namespace {

using test::ForwardLastFive;
using test::TTempFolder;
using test::WriteBytes;

// Files made of line ends of every kind, stray CRs, empty lines, odd bytes and lines
// longer than a block, cut to a length near a multiple of the block so that line
// ends (and the two bytes of one CR LF) fall on either side of a block boundary.
class TFileMaker {
 public:
  explicit TFileMaker(unsigned seed) : random_(seed) {}

  std::string Make(std::size_t block) {
    const std::size_t length = Length(block);
    std::string bytes;
    while (bytes.size() < length) AddPiece(bytes, block);
    bytes.resize(length);
    return bytes;
  }

 private:
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

  std::size_t Length(std::size_t block) {
    switch (Pick(4)) {
      case 0:
        return Pick(12);
      case 1:
        return Pick(4 * block + 64);
      default: {
        const std::size_t boundary = (1 + Pick(4)) * block;
        const std::size_t offset = Pick(7);
        return boundary + 3 > offset ? boundary + 3 - offset : 0;
      }
    }
  }

  void AddPiece(std::string& bytes, std::size_t block) {
    static const char* const kLineEnds[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\r"};
    static const char kBytes[] = {'A', 'z', ' ', '7', '\0', '\r', '\xff', '\xd0', '\x9f', '\t'};
    switch (Pick(6)) {
      case 0:
      case 1:
        bytes += kLineEnds[Pick(std::size(kLineEnds))];
        break;
      case 2:  // a line longer than a block now and then
        bytes.append(Pick(3 * block + 2), static_cast<char>('a' + Pick(26)));
        break;
      default:
        for (std::size_t n = Pick(20); n > 0; --n) bytes += kBytes[Pick(std::size(kBytes))];
    }
  }

  std::mt19937 random_;
};

TEST(LastFiveDifferentialTest, EqualsAForwardReaderOnGeneratedFiles) {
  TTempFolder folder;
  const std::filesystem::path record = folder / "Record.txt";
  constexpr std::size_t kWindow = TReadLimits::kWindow;
  constexpr std::size_t kLine = TReadLimits::kLineBytes;
  // Small windows and line limits as well, so that lines begin before the window and
  // are cut, with the limits falling on either side of a block boundary.
  const TReadLimits limits[] = {
      {1, kWindow, kLine}, {2, kWindow, kLine}, {3, kWindow, kLine}, {5, kWindow, kLine},
      {16, kWindow, kLine}, {61, kWindow, kLine}, {TReadLimits::kBlock, kWindow, kLine},
      {1, 7, 3}, {3, 10, 4}, {5, 40, 6}, {16, 33, 16}, {16, 64, 100}, {61, 200, 30},
  };
  TFileMaker maker(20261215);
  for (const TReadLimits& limit : limits) {
    const TResultsFile file(record, limit);
    const int count = limit.block == TReadLimits::kBlock ? 200 : limit.window == kWindow ? 600 : 300;
    for (int n = 0; n < count; ++n) {
      const std::string bytes = maker.Make(limit.block);
      WriteBytes(record, bytes);
      const TLastFive expected = ForwardLastFive(bytes, limit);
      const TLastFive actual = file.ReadLastFive();
      if (actual != expected) {
        ADD_FAILURE() << "block " << limit.block << ", window " << limit.window << ", line " << limit.lineBytes
                      << ", file of " << bytes.size() << " bytes:\n"
                      << ::testing::PrintToString(bytes) << "\nexpected "
                      << ::testing::PrintToString(expected) << "\nactual   "
                      << ::testing::PrintToString(actual);
        return;
      }
    }
  }
}

// A line of many blocks is kept to its first kLineBytes bytes, the rest marked by "…";
// the lines after it are untouched.
TEST(LastFiveDifferentialTest, ALineOfManyBlocksComesBackCut) {
  TTempFolder folder;
  const std::filesystem::path record = folder / "Record.txt";
  const std::string longLine(5 * TReadLimits::kBlock + 17, 'L');
  const std::string kept = std::string(TReadLimits::kLineBytes, 'L') + "…";
  const std::string bytes = "a 1\r\n" + longLine + "\r\nb 2\r\n\r\nc 3\nd 4";
  WriteBytes(record, bytes);
  EXPECT_EQ(TResultsFile(record).ReadLastFive(), (TLastFive{kept, "b 2", "", "c 3", "d 4"}));
  WriteBytes(record, longLine);
  EXPECT_EQ(TResultsFile(record).ReadLastFive(), (TLastFive{kept, "", "", "", ""}));
}

}  // namespace
}  // namespace velnor
