// Hands Qt the game's own accessible interfaces when a screen reader asks.
#pragma once

namespace velnor {

// Installs the factory for the strips (TStripAccessible), the value labels
// (TValueLabelAccessible) and the drop-down menus (TMenuAccessible, TMenuItemAccessible).
// Qt calls it only when an accessible interface is wanted,
// that is when accessibility is active, so installing it costs nothing at start-up.
void InstallAccessibleFactory();

}  // namespace velnor
