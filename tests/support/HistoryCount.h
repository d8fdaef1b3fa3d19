// How many games a history holds for a player, or everyone: for the tests that only count.
#pragma once

#include <cstdint>
#include <utility>

#include "results/HistoryStore.h"

namespace velnor::test {

inline std::int64_t GamesOf(THistoryStore& store, const TNameFilter& player = std::nullopt) {
  return static_cast<std::int64_t>(store.Entries(player).size());
}

inline std::int64_t GamesOf(THistoryStore&& store, const TNameFilter& player = std::nullopt) {
  return GamesOf(store, player);
}

}  // namespace velnor::test
