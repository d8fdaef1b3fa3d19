// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velnor::test {

// Tests keep their results files here, never in the source tree.
class TTempFolder {
 public:
  // mkdtemp overwrites the six X's in place, so it needs a writable string, and path_ takes the
  // name only once the folder exists.
  TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velnor-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  // A copy would remove the same folder a second time, perhaps while the first object still uses
  // it.
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  // The overload with an error code is used because an exception leaving a destructor would end
  // the test program.
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Replaces any earlier content; the explicit size and binary mode keep NUL bytes and line ends as
// given.
inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A missing file throws, so it can't pass for an empty one. Stream buffer iterators keep
// whitespace, which formatted reading would skip.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace velnor::test
