// Finds and loads one of the game's modules (a Qt plugin beside the game) the first time it is needed.
#pragma once

#include <QString>
#include <QStringList>

class QObject;

namespace velnor {

// Where it looks, first found first: the folder named by VELNOR_MODULE_DIR (tests and
// benchmarks point it at the build), the game's own folder (a build, or `make run`), and
// the install folder relative to the game's (…/games/../lib/…/velnor/plugins).
//
// A module found is loaded only from a place no other user can change, as a careful
// plugin loader does: with its links resolved, every folder from the root down to it and
// the file itself must belong to root or to the player (TrustedEntry, from the root down)
// and be closed to writing by the group and by others. A sticky folder above the module's own (/tmp) may be open to all,
// since nobody else can rename or remove what the player keeps in it. Otherwise the
// module is not loaded and Error() says why.
class TModuleLoader {
 public:
  // fileName: the module's file, "velnor-statistics.so" say.
  explicit TModuleLoader(const char* fileName);
  // Looks in these folders only, in this order.
  TModuleLoader(const char* fileName, QStringList folders);

  // The module's root object, loaded once and kept for the rest of the run; nullptr when
  // it cannot be loaded, and then Error() says why.
  QObject* Instance();
  const QString& Error() const { return error_; }
  // The module's full name as it was found, or the first place looked when not found.
  QString ModuleFile() const;
  // Why the file may not be loaded (see above), or empty when it may.
  static QString Unsafe(const QString& file);

 protected:
  // For a module whose root object is not the one expected.
  void SetError(QString error) { error_ = std::move(error); }

 private:
  const char* fileName_;
  QStringList folders_;
  QObject* instance_ = nullptr;
  QString error_;
};

}  // namespace velnor
