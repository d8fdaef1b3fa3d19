// TGameTexts: the sentences the game shows, handed to it by the window in the player's language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velnor {

// Patterns in which "%1" stands for the score (and in training's, %2 and %3 for times in
// seconds and tenths). The defaults are the game's own Russian texts; a window that speaks
// another language passes its translations to TGame.
struct TGameTexts {
  std::string scoreMessage = "%1 правильных";     // the message box after Check
  std::string scoreStatus = "Вы угадали %1 из 6";  // status bar panel 0 after Check
  // A training game's message box: the score, the arranging time and the next showing.
  std::string trainingScoreMessage = "%1 правильных за %2 с. Следующий показ: %3 с";
  // Status bar panel 0 while a training game is played: its showing.
  std::string trainingStatus = "Тренировка: показ %1 с";
  std::string decimalSeparator = ",";  // between a time's seconds and its tenths
};

// The pattern with every "%1" replaced by the number in plain decimal digits.
std::string FillIn(std::string_view pattern, std::int32_t number);
// The pattern with every "%1", "%2", ... "%9" replaced by the argument of that number.
std::string FillIn(std::string_view pattern, const std::vector<std::string>& arguments);
// Milliseconds as seconds with their tenths, rounded to the nearest: 6349.6 -> "6,3".
std::string Tenths(double ms, std::string_view decimalSeparator);

}  // namespace velnor
