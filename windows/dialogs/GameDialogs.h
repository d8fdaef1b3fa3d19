// The main window's own dialogs, each made the first time it is asked for.
#pragma once

#include <functional>
#include <memory>

#include "windows/dialogs/HelpBox.h"

class QWidget;

namespace velnor {

class TAboutBox;
class TInNM;
class TPlayerBox;

// The About window, the name entry, the help and the player's choice, each made over the
// owner the first time it is asked for and kept as long as this: a hidden window is not
// worth making before the first paint, and one shown again keeps what its controls hold.
class TGameDialogs {
 public:
  // helpFiles names the files the help speaks of, as the help is first opened.
  TGameDialogs(QWidget& owner, std::function<THelpFiles()> helpFiles);
  ~TGameDialogs();
  TGameDialogs(const TGameDialogs&) = delete;
  TGameDialogs& operator=(const TGameDialogs&) = delete;

  TAboutBox& About();
  TInNM& NameEntry();
  THelpBox& Help();
  TPlayerBox& Players();
  // The name entry when it has been made, else null.
  const TInNM* NameEntryIfMade() const { return nameEntry_.get(); }

 private:
  QWidget& owner_;
  std::function<THelpFiles()> helpFiles_;
  std::unique_ptr<TAboutBox> about_;
  std::unique_ptr<TInNM> nameEntry_;
  std::unique_ptr<THelpBox> help_;
  std::unique_ptr<TPlayerBox> players_;
};

}  // namespace velnor
