#include "tests/game/GameFixture.h"
