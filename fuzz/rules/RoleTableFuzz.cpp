// The role table reader on any bytes; tables that pass are then put to the evaluator with a
// hand taken from the input, so every field the reader lets through is used as an index.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "rules/HandEvaluator.h"

namespace {

std::uint32_t Word(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The input with the checksum the reader will compute, so damaged records get past it.
bool WithFittingChecksum(std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < RoleFileHeaderSize)
        return false;
    std::int32_t count = static_cast<std::int32_t>(Word(bytes.data() + 4));
    if (count < 0 || count > MaxRoleCount)
        return false;
    std::vector<std::uint8_t> records(static_cast<std::size_t>(count) * RoleRecordSize, 0);
    std::size_t held = std::min(records.size(), bytes.size() - RoleFileHeaderSize);
    std::copy_n(bytes.begin() + RoleFileHeaderSize, held, records.begin());
    std::vector<Role> roles(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < roles.size(); ++i) {
        const std::uint8_t* p = records.data() + i * RoleRecordSize;
        roles[i] =
            Role{static_cast<std::int32_t>(Word(p)), static_cast<std::int32_t>(Word(p + 4)),
                 static_cast<std::int32_t>(Word(p + 8)), static_cast<std::int32_t>(Word(p + 12)),
                 static_cast<std::int32_t>(Word(p + 16))};
    }
    std::uint32_t sum = RoleChecksum(roles.data(), count);
    for (int i = 0; i < 4; ++i)
        bytes[8 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
    return true;
}

void AskEverything(HandEvaluator& evaluator, const std::uint8_t* data, std::size_t size) {
    // The opponent's candidate sort is quadratic; long tables add time, not new paths.
    if (evaluator.roles.Count() > 512)
        return;
    for (int tiles : {8, 9}) {
        evaluator.ClearHand();
        for (int i = 0; i < tiles; ++i) {
            std::uint8_t b = size > static_cast<std::size_t>(i) ? data[size - 1 - i] : 0;
            evaluator.AddTile(b % 10, (b / 10) % 4 == 0 ? (b / 40) % 2 : FreeMeld);
        }
        evaluator.IsWinningHand();
        evaluator.IsReadyAfterDiscard();
        evaluator.CanDeclareReach();
        for (int kind = -1; kind <= 10; ++kind) {
            evaluator.CanOpponentPon(kind);
            evaluator.CanPlayerPon(kind);
        }
        for (int level = -1; level <= 4; ++level) {
            if (evaluator.ChooseDiscard(level) && evaluator.discardChoice >= 0) {
                if (evaluator.hand[evaluator.discardChoice].kind == WildKind)
                    __builtin_trap();
            }
        }
        ScoreLineList lines;
        evaluator.ScoreWin(true, true, lines);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HandEvaluator evaluator;
    if (evaluator.roles.LoadFromMemory(data, size))
        AskEverything(evaluator, data, size);
    std::vector<std::uint8_t> fitted(data, data + size);
    if (WithFittingChecksum(fitted) &&
        evaluator.roles.LoadFromMemory(fitted.data(), fitted.size())) {
        AskEverything(evaluator, data, size);
    }
    return 0;
}
