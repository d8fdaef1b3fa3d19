// TGameTexts: the sentences the game shows, handed to it by the window in the player's language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velnor {

// Patterns in which "%1" stands for the score. The defaults are the game's own Russian
// texts; a window that speaks another language passes its translations to TGame.
struct TGameTexts {
  std::string scoreMessage = "%1 правильных";     // the message box after Check
  std::string scoreStatus = "Вы угадали %1 из 6";  // status bar panel 0 after Check
};

// The pattern with every "%1" replaced by the number in plain decimal digits.
std::string FillIn(std::string_view pattern, std::int32_t number);

}  // namespace velnor
