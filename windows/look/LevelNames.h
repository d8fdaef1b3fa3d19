// The levels' and training's names, as the menu and the statistics window say them.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstddef>

#include "game/Levels.h"

namespace velnor {

// The words of Настройки → Уровень сложности, in the language installed when they are asked
// for, by a level's place in kLevels. Header only: the statistics module names the levels
// too, and links nothing of the game's windows library.
class TLevelNames {
  Q_DECLARE_TR_FUNCTIONS(velnor::TLevelNames)

 public:
  // "Легкий", "Средний", "Сложный".
  static QString Name(std::size_t level) {
    switch (level) {
      case 0: return tr("Легкий");
      case 1: return tr("Средний");
      default: return tr("Сложный");
    }
  }

  // The name with its pattern's seconds, "Легкий 8 с", where the levels stand side by side
  // without the menu's order to tell them apart.
  static QString WithSeconds(std::size_t level) {
    //: A level with its showing time: %1 the level's name (Легкий, Средний, Сложный), %2 its seconds.
    return tr("%1 %2 с").arg(Name(level)).arg(kLevels[level].seconds);
  }

  // The fourth item of the menu's level group, and the statistics' own part for its games.
  static QString Training() {
    //: Уровень сложности: the showing time adapts to the player, shorter after two perfect games, longer after a miss.
    return tr("Тренировка");
  }
};

}  // namespace velnor
