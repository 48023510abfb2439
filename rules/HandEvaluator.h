#pragma once
// The rule engine: loaded with one side's hand, it answers whether the hand wins, is ready or
// may claim a discard, which roles a win matches and what it scores, and which tile the
// computer opponent throws.

#include <cstdint>

#include "platform/GrowableArray.h"
#include "rules/RoleTable.h"
#include "rules/Tile.h"

struct HandTile {
    std::int32_t kind = 0;
    std::int32_t meld = FreeMeld;
    std::int32_t locked = 0;  // the opponent's keep-mark, set by ChooseDiscard
};

// A role the opponent could still reach with its hand.
struct RoleCandidate {
    std::int32_t role = 0;     // index into the role table
    std::int32_t score = 0;    // the role's worth with its triples
    std::int32_t missing = 0;  // estimated tiles still needed
};

// Labels of the score lines that are not roles; a role line carries its nameIndex.
constexpr std::int32_t BaseValueLine = -1;
constexpr std::int32_t ReachBonusLine = -2;
constexpr std::int32_t SelfDrawnBonusLine = -3;

struct ScoreLine {
    std::int32_t label = BaseValueLine;
    std::int32_t points = 0;
};

using ScoreLineList = GrowableArray<ScoreLine>;

class HandEvaluator {
  public:
    // Empties the working lists and reads "SYSTEM\\RULE.DAT" through `read`.
    bool LoadRules(DataFileReader read);
    void FreeLists();
    void ClearHand();
    // Adds a tile of kind 0 to 9; false for another kind or when the hand cannot grow.
    bool AddTile(std::int32_t kind, std::int32_t meld);

    bool IsWinningHand();
    bool IsReadyAfterDiscard();
    bool CanDeclareReach();
    bool CanOpponentPon(std::int32_t kind);
    bool CanPlayerPon(std::int32_t kind);
    bool ListCandidates();
    bool ChooseDiscard(std::int32_t level);
    bool MatchRoles();
    // Fills `lines` anew for the winning hand loaded: base value, reach and self-drawn
    // bonuses, then every matched role. False when the hand does not win or on no memory.
    bool ScoreWin(bool reach, bool selfDrawn, ScoreLineList& lines);

    RoleTable roles;
    static constexpr std::int32_t kindValue[KindCount] = {1000, 300, 200, 500, 800,
                                                          1000, 600, 300, 500};
    GrowableArray<HandTile> hand;
    std::int32_t discardChoice = -1;
    std::int32_t kindCount[KindCount + 1] = {};
    std::int32_t triples[3] = {-1, -1, -1};
    std::int32_t tripleCount = 0;
    std::int32_t rest[KindCount + 1] = {};
    GrowableArray<std::int32_t> matchedRoles;
    GrowableArray<RoleCandidate> candidates;

  private:
    void CountAll();
    void CountFree();
    void FindTriples();
    bool UseWildTile();
    bool AnyPair() const;
    // The common ready rule for one or two concealed triples.
    bool ReadyWithTriples();
};
