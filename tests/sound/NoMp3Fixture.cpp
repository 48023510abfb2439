// Without LAME's development files there is no MPEG layer 3 fixture.

#include "tests/sound/SoundFixtures.h"

bool HaveMp3Encoder() {
    return false;
}

bool WriteMp3Wav(const std::string&, const std::vector<std::int16_t>&, int, int) {
    return false;
}
