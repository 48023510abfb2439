// Matching a win against the role table, and its score lines.

#include "rules/HandEvaluator.h"

bool HandEvaluator::MatchRoles() {
    if (hand.Count() != 9)
        return false;
    FindTriples();
    // Only asked of a winning hand, where a pair is left only beside the wild tile.
    UseWildTile();
    matchedRoles.Clear();
    std::int32_t have[KindCount] = {};
    for (std::int32_t kind : triples) {
        if (kind >= 0)
            have[kind] += 1;
    }
    for (std::int32_t i = 0; i < roles.Count(); ++i) {
        const Role& role = roles[i];
        std::int32_t need[KindCount];
        for (std::int32_t k = 0; k < KindCount; ++k)
            need[k] = have[k];
        std::int32_t anyKind = 0;
        for (std::int32_t kind : {role.kind1, role.kind2, role.kind3}) {
            if (kind < 0) {
                anyKind += 1;
            } else if (need[kind] > 0) {
                need[kind] -= 1;
            }
        }
        for (; anyKind > 0; --anyKind) {
            for (std::int32_t k = 0; k < KindCount; ++k) {
                if (need[k] > 0) {
                    need[k] -= 1;
                    break;
                }
            }
        }
        bool covered = true;
        for (std::int32_t n : need)
            covered = covered && n == 0;
        if (covered)
            matchedRoles.Append(i);
    }
    return true;
}

bool HandEvaluator::ScoreWin(bool reach, bool selfDrawn, ScoreLineList& lines) {
    lines.Clear();
    // Only a win has three triples to take the base value from.
    if (!IsWinningHand() || !MatchRoles())
        return false;
    std::int32_t base = kindValue[triples[0]] + kindValue[triples[1]] + kindValue[triples[2]];
    bool stored = lines.Append(ScoreLine{BaseValueLine, base});
    if (reach)
        stored = stored && lines.Append(ScoreLine{ReachBonusLine, 1000});
    if (selfDrawn)
        stored = stored && lines.Append(ScoreLine{SelfDrawnBonusLine, 1000});
    for (std::int32_t index : matchedRoles) {
        const Role& role = roles[index];
        stored = stored && lines.Append(ScoreLine{role.nameIndex, role.points});
    }
    if (!stored)
        lines.Clear();
    return stored;
}
