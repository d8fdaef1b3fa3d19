// Every option the player keeps between runs, declared once: its key, type, default, menu row and effect's moment.
#pragma once

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace velnor {

// One per row of kOptions, in the same order (checked below). The window's effect of
// each option is one case of TfrmMain::ApplyOption, which the compiler asks for.
enum class TOptionId {
  HistoryEnabled,
  Language,
  Scale,
  SwapOnDrop,
  ShowMistakes,
  LongerShowing,
  PauseWhenInactive,
  SoundCues,
  SoundMono,
  ColourMarks,
  Player
};

enum class TOptionType {
  Bool,    // a checkable item of Настройки; stored as true or false
  Choice,  // a submenu of Настройки with one item marked; stored as the item's value
  Text,    // a text the player typed, kept as typed (empty: no key); no row of Настройки,
           // its command is elsewhere in the menu
};

// When a kept value first takes effect in a new window.
enum class TApplies {
  WithWindow,   // as the window is made, before anything is shown
  AtGameStart,  // once the game has started (TGame::Start resets what it would set)
};

// One item of a Choice's submenu.
struct TChoiceItem {
  const char* value;       // as stored; empty removes the key, so that the file says nothing
  const char* objectName;  // the menu item's
  const char* caption;     // Russian; translated (TfrmMain's context) only when translate
  bool translate;
};

// A row: everything the settings file, the Настройки menu and the window's start-up need.
// Captions are the menu's own texts, in Russian, marked for lupdate in TfrmMain's context
// (QT_TRANSLATE_NOOP); the menu passes them through tr(), whose English is in
// translations/velnor_en.ts. A stored value of the wrong type or outside the choices
// reads as the default, so a hand-edited file cannot turn an option on by accident.
struct TOption {
  TOptionId id;
  const char* key;  // in ~/.config/velnor/velnor.conf
  TOptionType type;
  bool on = false;                 // Bool: the default
  const char* choice = nullptr;    // Choice: the default value, one of items
  const char* caption;             // the menu row's (Bool) or the submenu's (Choice)
  const char* objectName;          // the menu item or the submenu
  const char* groupName = nullptr;  // Choice: the exclusive group of its items
  std::span<const TChoiceItem> items = {};
  TApplies applies = TApplies::WithWindow;
};

// Each language is named in itself, as a player who cannot read the current one looks for it.
inline constexpr TChoiceItem kLanguageItems[] = {
    {"", "LanguageSystem", QT_TRANSLATE_NOOP("velnor::TfrmMain", "Как в системе"), true},
    {"ru", "LanguageRussian", "Русский", false},
    {"en", "LanguageEnglish", "English", false},
};

// The main window's scale: per cent, "fit" (to the window) or "font" (the system font's);
// TViewScale gives each its factor.
inline constexpr TChoiceItem kScaleItems[] = {
    {"100", "Scale100", "100 %", false},
    {"125", "Scale125", "125 %", false},
    {"150", "Scale150", "150 %", false},
    {"200", "Scale200", "200 %", false},
    //: Настройки → Масштаб: the game grows and shrinks with its window, its proportions kept.
    {"fit", "ScaleFit", QT_TRANSLATE_NOOP("velnor::TfrmMain", "По размеру окна"), true},
    //: Настройки → Масштаб: the game's text as large as the desktop's font.
    {"font", "ScaleFont", QT_TRANSLATE_NOOP("velnor::TfrmMain", "По шрифту системы"), true},
};

// The options in the order of their rows in Настройки, after its Уровень сложности; Text
// rows have none there.
//
// To add an on/off option: a TOptionId, one Bool row here (its key, default, caption with
// a "//:" line for the translator, objectName, and TApplies), its English in velnor_en.ts
// (`make translations`), and its effect as a case of TfrmMain::ApplyOption. The settings
// file, the menu item, its click (the effect, then the choice kept) and the start-up
// application all follow from the row.
inline constexpr TOption kOptions[] = {
    {.id = TOptionId::HistoryEnabled,
     .key = "history/enabled",
     .type = TOptionType::Bool,
     .on = true,
     .caption = QT_TRANSLATE_NOOP("velnor::TfrmMain", "Вести историю игр"),
     .objectName = "HistoryItem",
     .applies = TApplies::WithWindow},
    {.id = TOptionId::Language,
     .key = "language",
     .type = TOptionType::Choice,
     .choice = "",
     .caption = QT_TRANSLATE_NOOP("velnor::TfrmMain", "Язык"),
     .objectName = "LanguageMenu",
     .groupName = "LanguageGroup",
     .items = kLanguageItems,
     // The translation is installed before any window is made (Project1); a new choice
     // takes effect at the next start.
     .applies = TApplies::WithWindow},
    {.id = TOptionId::Scale,
     .key = "view/scale",
     .type = TOptionType::Choice,
     .choice = "100",
     //: Настройки → Масштаб: the size of the game's window and everything in it.
     .caption = QT_TRANSLATE_NOOP("velnor::TfrmMain", "Масштаб"),
     .objectName = "ScaleMenu",
     .groupName = "ScaleGroup",
     .items = kScaleItems,
     .applies = TApplies::WithWindow},
    {.id = TOptionId::SwapOnDrop,
     .key = "play/swapOnDrop",
     .type = TOptionType::Bool,
     .on = false,
     //: Settings menu: a piece dropped on another trades places with it.
     .caption = QT_TRANSLATE_NOOP("velnor::TfrmMain", "Менять местами"),
     .objectName = "SwapOnDrop",
     .applies = TApplies::WithWindow},
    {.id = TOptionId::ShowMistakes,
     .key = "view/showMistakes",
     .type = TOptionType::Bool,
     .on = false,
     //: Settings menu: after a check, mark each piece as in place or not.
     .caption = QT_TRANSLATE_NOOP("velnor::TfrmMain", "Показывать ошибки"),
     .objectName = "ShowMistakes",
     .applies = TApplies::WithWindow},
    {.id = TOptionId::LongerShowing,
     .key = "access/longerShowing",
     .type = TOptionType::Bool,
     .on = false,
     //: Settings menu: the pattern shown twice as long, for players who listen to a screen reader.
     .caption = QT_TRANSLATE_NOOP("velnor::TfrmMain", "Показывать образец вдвое дольше"),
     .objectName = "LongerShowing",
     .applies = TApplies::AtGameStart},
    {.id = TOptionId::PauseWhenInactive,
     .key = "play/pauseWhenInactive",
     .type = TOptionType::Bool,
     .on = false,
     //: Settings menu: a game pauses when another window takes the focus from the game's.
     .caption = QT_TRANSLATE_NOOP("velnor::TfrmMain", "Пауза, когда окно неактивно"),
     .objectName = "PauseWhenInactive",
     .applies = TApplies::WithWindow},
    // Qt Multimedia and the cues are loaded only once it is on and the window is painted (TSoundCues).
    {.id = TOptionId::SoundCues,
     .key = "sound/cues",
     .type = TOptionType::Bool,
     .on = false,
     //: Settings menu: a sound for each colour of the pattern, each piece moved by keys and the check.
     .caption = QT_TRANSLATE_NOOP("velnor::TfrmMain", "Звуковые сигналы"),
     .objectName = "SoundCues",
     .applies = TApplies::WithWindow},
    {.id = TOptionId::SoundMono,
     .key = "sound/mono",
     .type = TOptionType::Bool,
     .on = false,
     //: Settings menu: the sound cues alike in both ears instead of from each figure's place.
     .caption = QT_TRANSLATE_NOOP("velnor::TfrmMain", "Моно"),
     .objectName = "SoundMono",
     .applies = TApplies::WithWindow},
    {.id = TOptionId::ColourMarks,
     .key = "view/colourMarks",
     .type = TOptionType::Bool,
     .on = false,
     .caption = QT_TRANSLATE_NOOP("velnor::TfrmMain", "Метки цвета"),
     .objectName = "ColourMarks",
     .applies = TApplies::WithWindow},
    // The current player: the last name typed into the name entry or chosen under Игра.
    {.id = TOptionId::Player,
     .key = "play/player",
     .type = TOptionType::Text,
     //: Игра menu: who is playing, chosen from the history's players or typed anew.
     .caption = QT_TRANSLATE_NOOP("velnor::TfrmMain", "Игрок..."),
     .objectName = "PlayerItem",
     .applies = TApplies::WithWindow},
};

inline constexpr std::size_t kOptionCount = std::size(kOptions);

constexpr const TOption& Option(TOptionId id) { return kOptions[static_cast<std::size_t>(id)]; }

// Every row stands at its id's place, and every Choice's default is one of its items.
constexpr bool OptionsInOrder() {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    const TOption& option = kOptions[i];
    if (static_cast<std::size_t>(option.id) != i) return false;
    if (option.type == TOptionType::Choice) {
      bool known = false;
      for (const TChoiceItem& item : option.items) known = known || std::string_view(item.value) == option.choice;
      if (!known) return false;
    }
  }
  return true;
}
static_assert(OptionsInOrder(), "kOptions: a row out of TOptionId's order, or a default that is not a choice");

}  // namespace velnor
