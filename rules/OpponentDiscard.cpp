// The computer opponent: the roles it could still reach, and the tile it throws.

#include <utility>

#include "rules/HandEvaluator.h"

namespace {

// Role points come from the file; sums with them wrap instead of overflowing.
std::int32_t WrappingSum(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t AtLeastZero(std::int32_t n) {
    return n < 0 ? 0 : n;
}

// The ceiling below which a role is worth planning for, by opponent level.
std::int32_t PlanCeiling(std::int32_t level) {
    return level == 1 ? 1200 : level == 2 ? 2000 : 3000;
}

}  // namespace

bool HandEvaluator::ListCandidates() {
    if (hand.Count() != 9)
        return false;
    CountAll();
    candidates.Clear();
    std::int32_t w = kindCount[WildKind] > 0 ? 1 : 0;
    const std::int32_t* n = kindCount;
    for (std::int32_t i = 0; i < roles.Count(); ++i) {
        const Role& role = roles[i];
        std::int32_t a = role.kind1, b = role.kind2, c = role.kind3;
        if (a == b && b == c) {
            // This estimate counts from 8 and may go below zero.
            if (n[a] >= 1) {
                candidates.Append({i, WrappingSum(3 * kindValue[a], role.points), 8 - n[a] - w});
            }
        } else if (c == -1) {
            if (n[a] >= 2 || n[b] >= 2) {
                candidates.Append({i, WrappingSum(kindValue[a] + kindValue[b], role.points),
                                   AtLeastZero(6 - n[a] - n[b] - w)});
            }
        } else if (n[a] >= 2 || n[b] >= 2 || n[c] >= 2) {
            candidates.Append({i,
                               WrappingSum(kindValue[a] + kindValue[b] + kindValue[c], role.points),
                               AtLeastZero(9 - n[a] - n[b] - n[c] - w)});
        }
    }

    // A role must cover every pon group the hand already holds.
    std::int32_t groups[KindCount] = {};
    for (const HandTile& tile : hand) {
        if (tile.meld >= 0 && tile.kind < KindCount)
            groups[tile.kind] += 1;
    }
    for (std::int32_t& g : groups)
        g /= 3;
    // Kept candidates move up in order, as if each dropped one were erased in turn.
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < candidates.Count(); ++i) {
        const Role& role = roles[candidates[i].role];
        std::int32_t r[KindCount];
        for (std::int32_t k = 0; k < KindCount; ++k)
            r[k] = groups[k];
        for (std::int32_t kind : {role.kind1, role.kind2, role.kind3}) {
            if (kind >= 0)
                r[kind] -= 1;
        }
        bool uncovered = false;
        for (std::int32_t left : r)
            uncovered = uncovered || left > 0;
        if (!uncovered)
            candidates[kept++] = candidates[i];
    }
    candidates.Truncate(kept);

    // This exact exchange order settles ties.
    for (std::int32_t i = 0; i < candidates.Count() - 1; ++i) {
        for (std::int32_t j = i + 1; j < candidates.Count(); ++j) {
            if (candidates[i].missing > candidates[j].missing) {
                std::swap(candidates[i], candidates[j]);
            }
        }
    }
    return true;
}

bool HandEvaluator::ChooseDiscard(std::int32_t level) {
    discardChoice = -1;
    if (!ListCandidates())
        return false;
    for (HandTile& tile : hand)
        tile.locked = tile.meld >= 0 ? 1 : 0;

    const RoleCandidate* plan = nullptr;
    if (!candidates.Empty() && level >= 1 && level <= 3) {
        for (const RoleCandidate& candidate : candidates) {
            if (candidate.score < PlanCeiling(level)) {
                plan = &candidate;
                break;
            }
        }
        if (plan != nullptr && plan->missing >= 4)
            plan = nullptr;
    }
    if (plan != nullptr) {
        const Role& role = roles[plan->role];
        std::int32_t need[KindCount] = {};
        for (std::int32_t kind : {role.kind1, role.kind2, role.kind3}) {
            if (kind >= 0)
                need[kind] += 3;
        }
        for (const HandTile& tile : hand) {
            if (tile.meld >= 0 && tile.kind < KindCount && need[tile.kind] > 0) {
                need[tile.kind] -= 1;
            }
        }
        for (HandTile& tile : hand) {
            if (tile.locked != 0)
                continue;
            if (tile.kind == WildKind) {
                tile.locked = 1;
            } else if (need[tile.kind] > 0) {
                tile.locked = 1;
                need[tile.kind] -= 1;
            }
        }
    }

    // The wild tile is never counted, so it is never chosen.
    std::int32_t free[KindCount] = {};
    for (const HandTile& tile : hand) {
        if (tile.locked == 0 && tile.kind < KindCount)
            free[tile.kind] += 1;
    }
    std::int32_t chosen = -1;
    for (bool lone : {true, false}) {
        for (std::int32_t k = 0; k < KindCount; ++k) {
            bool fits = lone ? free[k] == 1 : free[k] >= 2;
            if (fits && (chosen < 0 || kindValue[k] < kindValue[chosen]))
                chosen = k;
        }
        if (chosen >= 0)
            break;
    }
    if (chosen < 0)
        return false;
    // The last free tile of that kind: the one a sorted hand keeps apart from its groups.
    for (std::int32_t i = hand.Count() - 1; i >= 0; --i) {
        if (hand[i].kind == chosen && hand[i].locked == 0) {
            discardChoice = i;
            return true;
        }
    }
    return false;
}
