// libFuzzer target: the last five lines read backwards must equal a forward reading, for any bytes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ForwardLines.h"
#include "results/ResultsFile.h"

namespace {

// One file in memory for the whole run, reached through its /proc name like any path.
int MemoryFile() {
  static const int fd = ::memfd_create("Record.txt", MFD_CLOEXEC);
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

// The first byte picks the block size: mostly tiny, so that line ends and the two
// bytes of CR LF fall across block boundaries; sometimes the real one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t block =
      data[0] >= 224 ? velnor::TResultsFile::kReadBlock : 1 + static_cast<std::size_t>(data[0] % 64);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int fd = MemoryFile();
  Store(fd, bytes);
  const velnor::TResultsFile file("/proc/self/fd/" + std::to_string(fd), block);
  if (file.ReadLastFive() != velnor::test::ForwardLastFive(bytes)) {
    std::fprintf(stderr, "ReadLastFive differs from the forward reader (block %zu)\n", block);
    std::abort();
  }
  return 0;
}
