// A file's whole contents written or read as bytes, failing loudly.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velnor::test {

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  // Binary mode keeps every byte as given, CR and LF included, and trunc drops what the file held
  // before.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  // Stream buffer iterators take raw characters, so whitespace is not skipped; an empty file gives
  // an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace velnor::test
