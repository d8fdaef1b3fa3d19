// The main window's dialogs, made on first use and kept.
#include "windows/dialogs/GameDialogs.h"

#include "windows/dialogs/PlayerBox.h"
#include "windows/dialogs/Unit2.h"
#include "windows/dialogs/Unit3.h"

namespace velnor {

// Makes each dialog on its first request and hands back the same one after that. helpFiles_ is
// called when Help makes its window, so file names that change later do not reach the help.
TGameDialogs::TGameDialogs(QWidget& owner, std::function<THelpFiles()> helpFiles)
    : owner_(owner), helpFiles_(std::move(helpFiles)) {}

// Defined here, where the dialogs' types are complete, as unique_ptr needs for deleting them.
TGameDialogs::~TGameDialogs() = default;

TAboutBox& TGameDialogs::About() {
  if (!about_) about_ = std::make_unique<TAboutBox>(&owner_);
  return *about_;
}

TInNM& TGameDialogs::NameEntry() {
  if (!nameEntry_) nameEntry_ = std::make_unique<TInNM>(&owner_);
  return *nameEntry_;
}

THelpBox& TGameDialogs::Help() {
  if (!help_) help_ = std::make_unique<THelpBox>(helpFiles_(), &owner_);
  return *help_;
}

TPlayerBox& TGameDialogs::Players() {
  if (!players_) players_ = std::make_unique<TPlayerBox>(&owner_);
  return *players_;
}

}  // namespace velnor
