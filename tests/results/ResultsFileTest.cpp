// The results file as the player sees it: the last five lines, the message, the bytes written, and the errors.
#include "results/ResultsFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "results/InOutError.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

namespace velnor {
namespace {

using test::ErrorOf;
using test::ReadBytes;
using test::TTempFolder;
using test::WriteBytes;

// ResultsMessage is called without a heading in the table below, so this must equal its default
// heading byte for byte.
const std::string kHeading = "Последняя пятерка";

// The order of the members matters: record_ is built from folder_ and file_ from record_.
// Destruction runs the other way, so the folder is removed last. Each test gets its own fixture,
// hence its own empty folder.
class ResultsFileTest : public ::testing::Test {
 protected:
  TTempFolder folder_;
  std::filesystem::path record_ = folder_ / "Record.txt";
  TResultsFile file_{record_};
};

// One file content with both results expected from it: the lines in file order, padded with empty
// strings after the last one, and the message made of them.
struct ContentCase {
  const char* what;
  std::string bytes;
  TLastFive lines;
  std::string message;
};

// The message is the heading and then a CR before each of the five lines, so an empty file still
// gives five CRs; a CR inside a line comes on top of these. In "empty lines count" the file has
// seven lines, A 1, two empty, B 2, two empty and C 3, and the last five start at the second empty
// one. Where the bytes hold a NUL the length is given, 21 for the whole file, since a plain
// literal would end at the NUL.
TEST_F(ResultsFileTest, LastFiveAndMessageForEachKindOfFile) {
  const ContentCase cases[] = {
      {"empty", "", {"", "", "", "", ""}, kHeading + "\r\r\r\r\r"},
      {"three lines",
       "Anna 12\r\nBoris 7\r\nVera 30\r\n",
       {"Anna 12", "Boris 7", "Vera 30", "", ""},
       kHeading + "\rAnna 12\rBoris 7\rVera 30\r\r"},
      {"twelve lines",
       "P1 1\r\nP2 2\r\nP3 3\r\nP4 4\r\nP5 5\r\nP6 6\r\nP7 7\r\nP8 8\r\nP9 9\r\nP10 10\r\n"
       "P11 11\r\nP12 12\r\n",
       {"P8 8", "P9 9", "P10 10", "P11 11", "P12 12"},
       kHeading + "\rP8 8\rP9 9\rP10 10\rP11 11\rP12 12"},
      {"no final line end",
       "Anna 12\r\nBoris 7",
       {"Anna 12", "Boris 7", "", "", ""},
       kHeading + "\rAnna 12\rBoris 7\r\r\r"},
      {"bare LF",
       "Anna 12\nBoris 7\n",
       {"Anna 12", "Boris 7", "", "", ""},
       kHeading + "\rAnna 12\rBoris 7\r\r\r"},
      {"CR inside a line",
       "An\rna 12\r\nBoris 7\r\r\n",
       {"An\rna 12", "Boris 7\r", "", "", ""},
       kHeading + "\rAn\rna 12\rBoris 7\r\r\r\r"},
      {"empty name", " 15\r\n", {" 15", "", "", "", ""}, kHeading + "\r 15\r\r\r\r"},
      {"name with spaces",
       "Ivan the Great 42\r\n",
       {"Ivan the Great 42", "", "", "", ""},
       kHeading + "\rIvan the Great 42\r\r\r\r"},
      {"empty lines count",
       "A 1\r\n\r\n\nB 2\r\n\r\n\r\nC 3\r\n",
       {"", "B 2", "", "", "C 3"},
       kHeading + "\r\rB 2\r\r\rC 3"},
      {"bytes pass through",
       std::string("\xff\xfe\x00 3\r\nМария 9\r\n", 21),
       {std::string("\xff\xfe\x00 3", 5), "Мария 9", "", "", ""},
       kHeading + "\r" + std::string("\xff\xfe\x00 3", 5) + "\rМария 9\r\r\r"},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the content of the previous case, while file_ stays the same object, so every read
    // must reflect what is on disk now.
    WriteBytes(record_, c.bytes);
    const TLastFive lines = file_.ReadLastFive();
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(ResultsMessage(lines), c.message);
    EXPECT_EQ(ResultsMessage(lines).find('\n'), std::string::npos);
  }
}

// An empty heading still leaves the CR that follows it, so the lines keep their places.
TEST(ResultsMessageTest, ATranslatedHeadingReplacesOnlyTheHeading) {
  const TLastFive lines = {"Anna 12", "", "Мария 9", "", ""};
  EXPECT_EQ(ResultsMessage(lines, "Last five"), "Last five\rAnna 12\r\rМария 9\r\r");
  EXPECT_EQ(ResultsMessage(lines, ""), "\rAnna 12\r\rМария 9\r\r");
}

// The sum at the end of the expected text gives the bytes of each record, CR LF included, because
// the fifth name holds a NUL. "Anna 12" takes 7 + 2 = 9, and "Мария 9" takes 14, its five letters
// being two bytes each. The CR LF inside the fourth name turns into two spaces, so that record
// remains one line.
TEST_F(ResultsFileTest, AppendWritesExactlyTheRecordBytes) {
  file_.AppendResult("Anna", 12);
  file_.AppendResult("", 0);
  file_.AppendResult("Ivan the Great", 125);
  file_.AppendResult("two\r\nlines\nand\rmore", 7);
  file_.AppendResult(std::string("\xff\x00\xfe", 3), 2147483647);
  file_.AppendResult("Мария", 9);
  EXPECT_EQ(ReadBytes(record_), std::string("Anna 12\r\n"
                                            " 0\r\n"
                                            "Ivan the Great 125\r\n"
                                            "two  lines and more 7\r\n"
                                            "\xff\x00\xfe 2147483647\r\n"
                                            "Мария 9\r\n",
                                            9 + 4 + 20 + 23 + 16 + 14));
  // Six records were appended, so the first, "Anna 12", is no longer among the five.
  EXPECT_EQ(file_.ReadLastFive(), (TLastFive{" 0", "Ivan the Great 125", "two  lines and more 7",
                                             std::string("\xff\x00\xfe 2147483647", 14), "Мария 9"}));
}

// Append adds its bytes at the end without supplying a line end that is missing there, so two
// records become one line and the read returns two lines, not three.
TEST_F(ResultsFileTest, RecordAfterALastLineWithoutLineEndJoinsIt) {
  WriteBytes(record_, "Anna 12\r\nBoris 7");
  file_.AppendResult("Vera", 30);
  EXPECT_EQ(ReadBytes(record_), "Anna 12\r\nBoris 7Vera 30\r\n");
  EXPECT_EQ(file_.ReadLastFive(), (TLastFive{"Anna 12", "Boris 7Vera 30", "", "", ""}));
}

// The file mode is the requested one with the umask bits cleared: 0644 without 027 is 0640. The
// second half uses a umask of 0 to show the requested mode itself.
TEST_F(ResultsFileTest, AppendCreatesAMissingFileWithTheUmaskApplied) {
  // The umask belongs to the whole process, so it is put back right after the append, before an
  // assertion can leave the test.
  const mode_t saved = ::umask(027);
  file_.AppendResult("Anna", 12);
  ::umask(saved);
  struct stat info {};
  ASSERT_EQ(::stat(record_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(ReadBytes(record_), "Anna 12\r\n");

  // The mode is applied only when a file is created, so the old one has to go first.
  std::filesystem::remove(record_);
  const mode_t before = ::umask(0);
  file_.AppendResult("Boris", 7);
  ::umask(before);
  ASSERT_EQ(::stat(record_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// Reading must not create the file as appending does.
TEST_F(ResultsFileTest, ReadingAMissingFileFailsAndCreatesNothing) {
  EXPECT_EQ(ErrorOf([&] { file_.ReadLastFive(); }), "File not found");
  EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST_F(ResultsFileTest, AFolderNamedRecordTxtIsAccessDenied) {
  std::filesystem::create_directory(record_);
  EXPECT_EQ(ErrorOf([&] { file_.AppendResult("Anna", 12); }), "File access denied");
  EXPECT_EQ(ErrorOf([&] { file_.ReadLastFive(); }), "File access denied");
  // The failed append must not have left anything inside the folder either.
  EXPECT_TRUE(std::filesystem::is_empty(record_));
}

TEST_F(ResultsFileTest, BadPathsGiveTheMappedTexts) {
  WriteBytes(folder_ / "plain", "x");
  // The link's target is its own name, so resolving it never ends and the system reports ELOOP.
  std::filesystem::create_symlink("loop", folder_ / "loop");
  struct PathCase {
    std::filesystem::path path;
    const char* text;
  };
  // In order these give ENOENT for a missing parent, ENOTDIR for a plain file used as a folder,
  // ENAMETOOLONG for a name of 300 bytes where the usual limit is 255, and ELOOP. Appending and
  // reading must report the same text for each.
  const PathCase cases[] = {
      {folder_ / "missing" / "Record.txt", "File not found"},
      {folder_ / "plain" / "Record.txt", "Invalid filename"},
      {folder_ / std::string(300, 'n'), "Invalid filename"},
      {folder_ / "loop", "Invalid filename"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path.string());
    TResultsFile file(c.path);
    EXPECT_EQ(ErrorOf([&] { file.AppendResult("Anna", 12); }), c.text);
    EXPECT_EQ(ErrorOf([&] { file.ReadLastFive(); }), c.text);
  }
  // Append creates the file at most, not the folders above it.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

// The default object keeps the bare name "Record.txt", so the folder that is current at the time
// of the call decides where the file lies.
TEST_F(ResultsFileTest, RelativeNameIsResolvedInTheCurrentFolder) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_.Path());
  TResultsFile standard;
  standard.AppendResult("Anna", 12);
  const TLastFive lines = standard.ReadLastFive();
  // The current folder is shared by the whole process; it is restored before the checks and before
  // folder_ is removed.
  std::filesystem::current_path(previous);
  EXPECT_EQ(standard.Path(), "Record.txt");
  EXPECT_EQ(lines, (TLastFive{"Anna 12", "", "", "", ""}));
  EXPECT_EQ(ReadBytes(record_), "Anna 12\r\n");
}

// Several system errors share one text, so the number must stay available beside it. Errors
// without a text of their own show the number, as EIO, 5 on Linux, gives "I/O error 5".
TEST(InOutErrorTest, TextsFollowTheSystemError) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "File not found"},      {ENOTDIR, "Invalid filename"},
      {ENAMETOOLONG, "Invalid filename"}, {ELOOP, "Invalid filename"},
      {EMFILE, "Too many open files"}, {ENFILE, "Too many open files"},
      {EACCES, "File access denied"},  {EPERM, "File access denied"},
      {EROFS, "File access denied"},   {EISDIR, "File access denied"},
      {ENOSPC, "Disk full"},           {EDQUOT, "Disk full"},
      {EFBIG, "Disk full"},            {EIO, "I/O error 5"},
      {EINVAL, "I/O error 22"},
  };
  for (const auto& [number, text] : cases) {
    const EInOutError error(number);
    EXPECT_STREQ(error.what(), text) << number;
    EXPECT_EQ(error.ErrorNumber(), number);
  }
}

}  // namespace
}  // namespace velnor
