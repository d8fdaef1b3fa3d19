// libFuzzer target: any name is kept whole in the file and comes back as one bounded line of the results box.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "results/LineText.h"
#include "results/ResultsFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "name path: %s\n", what);
  std::abort();
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// Every record is flushed to the disk: in memory (/dev/shm) that costs nothing, so the
// run tries a hundred times more names. A TMPDIR set by the caller is kept.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  if (std::filesystem::is_directory("/dev/shm")) ::setenv("TMPDIR", "/dev/shm", 0);
  return 0;
}

// The first four bytes are the seconds, the rest the name as typed: any bytes at all.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::int32_t seconds = 0;
  std::memcpy(&seconds, data, sizeof seconds);
  const std::string_view name(reinterpret_cast<const char*>(data) + 4, size - 4);

  static const velnor::test::TTempFolder folder;
  const std::filesystem::path path = folder / "Record.txt";
  velnor::test::WriteBytes(path, "");
  velnor::TResultsFile file(path);
  file.AppendResult(name, seconds);

  // The file: the name with CR and LF as spaces, one space, the seconds, CR LF.
  const std::string record = velnor::FormatRecord(name, seconds);
  if (velnor::test::ReadBytes(path) != record) Fail("the file does not hold the record");
  if (record.find('\n') != record.size() - 1) Fail("the record is not one line");

  // The last five: the record's line, kept as a line is kept, then four empty lines.
  const velnor::TLastFive lines = file.ReadLastFive();
  const std::string_view line(record.data(), record.size() - 2);
  if (lines[0] != velnor::CutLine(line, velnor::TReadLimits::kLineBytes)) Fail("the line read back differs");
  for (std::size_t n = 1; n < lines.size(); ++n) {
    if (!lines[n].empty()) Fail("more than one line read back");
  }

  // The box's text: the heading and five lines joined by CR, with nothing in a line
  // that a text box would take for a line break.
  const std::string message = velnor::ResultsMessage(lines);
  std::string_view shown(message);
  const std::string_view heading = "Последняя пятерка\r";
  if (shown.substr(0, heading.size()) != heading) Fail("the heading is missing");
  shown.remove_prefix(heading.size());
  const std::size_t firstBreak = shown.find('\r');
  if (firstBreak == std::string_view::npos || shown.substr(firstBreak) != "\r\r\r\r") Fail("not five lines");
  const std::string_view first = shown.substr(0, firstBreak);
  for (const std::string_view breaker : {"\n", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
    if (Contains(first, breaker)) Fail("a line-breaking character is shown");
  }
  if (first.size() > velnor::TReadLimits::kLineBytes + velnor::kEllipsis.size()) Fail("the shown line is not bounded");
  return 0;
}
