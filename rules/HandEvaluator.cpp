/*
 * Splits one loaded hand into triples to tell whether it wins, is ready or may claim a discard.
 * FindTriples recounts the hand and leaves its result in triples, tripleCount and rest;
 * UseWildTile, AnyPair and ReadyWithTriples go on from there, so they need that call first.
 * UseWildTile alters this state, so the next question has to start from a fresh FindTriples.
 */
#include "rules/HandEvaluator.h"

bool HandEvaluator::LoadRules(DataFileReader read) {
    FreeLists();
    return roles.Load("SYSTEM\\RULE.DAT", read);
}

void HandEvaluator::FreeLists() {
    ClearHand();
    matchedRoles.Clear();
    candidates.Clear();
}

void HandEvaluator::ClearHand() {
    hand.Clear();
    discardChoice = -1;
    for (std::int32_t& n : kindCount)
        n = 0;
}

bool HandEvaluator::AddTile(std::int32_t kind, std::int32_t meld) {
    if (kind < 0 || kind > WildKind)
        return false;
    return hand.Append(HandTile{kind, meld, 0});
}

void HandEvaluator::CountAll() {
    for (std::int32_t& n : kindCount)
        n = 0;
    for (const HandTile& tile : hand)
        kindCount[tile.kind] += 1;
}

void HandEvaluator::CountFree() {
    for (std::int32_t& n : kindCount)
        n = 0;
    for (const HandTile& tile : hand) {
        if (tile.meld == FreeMeld)
            kindCount[tile.kind] += 1;
    }
}

// Counts the whole hand, then takes triples greedily by ascending kind, so a kind with six
// tiles gives two.
void HandEvaluator::FindTriples() {
    CountAll();
    for (std::int32_t& kind : triples)
        kind = -1;
    for (std::int32_t k = 0; k <= WildKind; ++k)
        rest[k] = kindCount[k];
    tripleCount = 0;
    for (std::int32_t k = 0; k < KindCount && tripleCount < 3; ++k) {
        while (rest[k] >= 3 && tripleCount < 3) {
            rest[k] -= 3;
            triples[tripleCount] = k;
            tripleCount += 1;
        }
    }
}

// Lets the wild tile complete the first pair into a triple; false when there is no pair.
bool HandEvaluator::UseWildTile() {
    if (tripleCount >= 3)
        return false;
    for (std::int32_t k = 0; k < KindCount; ++k) {
        // Below three triples, FindTriples leaves at most 2 of an ordinary kind, so 2 is the only
        // pair to look for.
        if (rest[k] == 2) {
            rest[k] = 0;
            triples[tripleCount] = k;
            tripleCount += 1;
            rest[WildKind] = 0;
            return true;
        }
    }
    return false;
}

bool HandEvaluator::AnyPair() const {
    for (std::int32_t k = 0; k < KindCount; ++k) {
        if (rest[k] == 2)
            return true;
    }
    return false;
}

bool HandEvaluator::IsWinningHand() {
    if (hand.Count() != 9)
        return false;
    FindTriples();
    if (rest[WildKind] > 0 && tripleCount < 3)
        UseWildTile();
    return tripleCount >= 3;
}

bool HandEvaluator::ReadyWithTriples() {
    if (tripleCount == 1) {
        if (rest[WildKind] == 0)
            return false;
        // Take counts of 3, 2, 2 and the wild tile: the wild tile fills the first pair, whose rest
        // drops to 0, and AnyPair must find the second.
        return UseWildTile() && AnyPair();
    }
    // Two triples leave two tiles of eight: a pair waits for its third, and the wild tile with a
    // single waits for that single's kind.
    if (tripleCount == 2)
        return rest[WildKind] > 0 || AnyPair();
    return false;
}

bool HandEvaluator::IsReadyAfterDiscard() {
    if (hand.Count() != 8)
        return false;
    FindTriples();
    return ReadyWithTriples();
}

bool HandEvaluator::CanDeclareReach() {
    if (hand.Count() != 9)
        return false;
    FindTriples();
    return tripleCount == 3 || ReadyWithTriples();
}

bool HandEvaluator::CanOpponentPon(std::int32_t kind) {
    if (hand.Count() != 8 || kind < 0 || kind >= KindCount)
        return false;
    FindTriples();
    // Three of a kind leave 0 here, so the opponent does not break a triple to claim; CanPlayerPon
    // accepts three.
    return rest[kind] == 2;
}

bool HandEvaluator::CanPlayerPon(std::int32_t kind) {
    if (kind < 0 || kind >= KindCount)
        return false;
    CountFree();
    return kindCount[kind] >= 2;
}
