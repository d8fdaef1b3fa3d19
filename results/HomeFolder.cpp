// HOME, or the account's home when HOME is no absolute folder name.
#include "results/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace velnor {

namespace {

bool IsAbsolute(const char* name) { return name && *name == '/'; }

}  // namespace

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); IsAbsolute(home)) return home;
  if (const passwd* account = ::getpwuid(::geteuid()); account && IsAbsolute(account->pw_dir)) return account->pw_dir;
  return {};
}

void SettleHomeFolder() {
  if (IsAbsolute(std::getenv("HOME"))) return;
  const std::string home = HomeFolder();
  if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
}

}  // namespace velnor
