// Reading the last five lines backwards must agree with reading every line forwards, for any file.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ForwardLines.h"
#include "TempFolder.h"
#include "results/ResultsFile.h"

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
  const std::size_t blocks[] = {1, 2, 3, 5, 16, 61, TResultsFile::kReadBlock};
  TFileMaker maker(20261215);
  for (const std::size_t block : blocks) {
    const TResultsFile file(record, block);
    const int count = block == TResultsFile::kReadBlock ? 200 : 600;
    for (int n = 0; n < count; ++n) {
      const std::string bytes = maker.Make(block);
      WriteBytes(record, bytes);
      const TLastFive expected = ForwardLastFive(bytes);
      const TLastFive actual = file.ReadLastFive();
      if (actual != expected) {
        ADD_FAILURE() << "block " << block << ", file of " << bytes.size() << " bytes:\n"
                      << ::testing::PrintToString(bytes) << "\nexpected "
                      << ::testing::PrintToString(expected) << "\nactual   "
                      << ::testing::PrintToString(actual);
        return;
      }
    }
  }
}

TEST(LastFiveDifferentialTest, ALineOfManyBlocksComesBackWhole) {
  TTempFolder folder;
  const std::filesystem::path record = folder / "Record.txt";
  const std::string longLine(5 * TResultsFile::kReadBlock + 17, 'L');
  const std::string bytes = "a 1\r\n" + longLine + "\r\nb 2\r\n\r\nc 3\nd 4";
  WriteBytes(record, bytes);
  EXPECT_EQ(TResultsFile(record).ReadLastFive(), (TLastFive{longLine, "b 2", "", "c 3", "d 4"}));
  WriteBytes(record, longLine);
  EXPECT_EQ(TResultsFile(record).ReadLastFive(), (TLastFive{longLine, "", "", "", ""}));
}

}  // namespace
}  // namespace velnor
