// The application's title, made from the program file's name.
#pragma once

#include <QString>

namespace velnor {

// The file name without its directory and without everything from its first "." on;
// the first character is kept as it is and the rest is lower-cased:
// "/opt/game/PROJECT1.EXE" gives "Project1". It captions the message boxes.
QString ApplicationTitle(const QString& programPath);

// Makes ApplicationTitle of the running program the application's name, which the
// message boxes read back (QCoreApplication::applicationName).
void InstallApplicationTitle();

}  // namespace velnor
