// libFuzzer target: the last five lines read backwards must equal a forward reading, for any bytes.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "results/ResultsFile.h"
#include "tests/support/ForwardLines.h"
#include "tests/support/TempFolder.h"

namespace {

// One Record.txt for the whole run, in a folder of its own that is removed at exit.
const std::filesystem::path& FilePath() {
  static const velnor::test::TTempFolder folder;
  static const std::filesystem::path path = folder / "Record.txt";
  return path;
}

int TheFile() {
  static const int fd = ::open(FilePath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  return fd;
}

void Store(int fd, std::string_view bytes) {
  if (::ftruncate(fd, 0) != 0) std::abort();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

// The file is rewritten for every input: in memory (/dev/shm) that is quick. A TMPDIR
// set by the caller is kept.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  if (std::filesystem::is_directory("/dev/shm")) ::setenv("TMPDIR", "/dev/shm", 0);
  return 0;
}

// The first byte picks the block size: mostly tiny, so that line ends and the two
// bytes of CR LF fall across block boundaries; sometimes the real one. The second
// picks the window and the line limit: mostly small, so that lines begin before the
// window and are cut; sometimes the real ones.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  velnor::TReadLimits limits;
  if (data[0] < 224) limits.block = 1 + static_cast<std::size_t>(data[0] % 64);
  if (data[1] < 224) {
    limits.window = 1 + static_cast<std::size_t>(data[1] % 32) * 97;
    limits.lineBytes = static_cast<std::size_t>(data[1] / 32) * 5;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  Store(TheFile(), bytes);
  const velnor::TResultsFile file(FilePath(), limits);
  if (file.ReadLastFive() != velnor::test::ForwardLastFive(bytes, limits)) {
    std::fprintf(stderr, "ReadLastFive differs from the forward reader (block %zu, window %zu, line %zu)\n",
                 limits.block, limits.window, limits.lineBytes);
    std::abort();
  }
  return 0;
}
