// Runs a piece of a test in a child with a small real disk of its own: a tmpfs that the machine never sees.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <functional>

#include "tests/support/ChildProcess.h"

namespace velnor::test {

// The child's exit status when no tmpfs could be mounted (no privilege, no namespaces):
// the caller skips its test.
inline constexpr int kCannotMountSmallDisk = 20;

// Mounts a tmpfs of the given size ("4k", "256k") on the folder in the child's own mount
// namespace, then runs the body there and returns its status as RunInChild does.
inline int RunOnSmallDisk(const std::filesystem::path& folder, const char* size, const std::function<int()>& body) {
  const std::string options = std::string("size=") + size;
  return RunInChild([&] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      return kCannotMountSmallDisk;
    }
    return body();
  });
}

}  // namespace velnor::test
