#pragma once
// Small builders shared by the rules tests: hands, tile lists and role tables.

#include <gtest/gtest.h>

#include <vector>

#include "rules/HandEvaluator.h"
#include "rules/Tile.h"
#include "tools/datakit/RoleTableWriter.h"

// Loads the evaluator with `kinds`; `melds` gives the first tiles' pon group numbers.
inline void LoadHand(HandEvaluator& evaluator, const std::vector<int>& kinds,
                     const std::vector<int>& melds = {}) {
    evaluator.ClearHand();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        ASSERT_TRUE(evaluator.AddTile(kinds[i], i < melds.size() ? melds[i] : FreeMeld));
    }
}

inline void LoadRoles(HandEvaluator& evaluator, const std::vector<RoleRecord>& records) {
    std::vector<std::uint8_t> bytes = RoleTableBytes(records);
    ASSERT_TRUE(evaluator.roles.LoadFromMemory(bytes.data(), bytes.size()));
}

inline void FillList(TileList& list, const std::vector<int>& kinds,
                     const std::vector<int>& melds = {}) {
    list.Clear();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        ASSERT_TRUE(list.Append(Tile{kinds[i], i < melds.size() ? melds[i] : FreeMeld}));
    }
}

inline std::vector<int> KindsOf(const TileList& list) {
    std::vector<int> kinds;
    for (const Tile& tile : list)
        kinds.push_back(tile.kind);
    return kinds;
}
