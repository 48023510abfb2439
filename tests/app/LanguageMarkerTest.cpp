#include <gtest/gtest.h>

#include <string>

#include "app/Messages.h"

namespace {

// The English data set's marker file begins with "en"; whatever follows is the editor's.
TEST(LanguageMarker, OnlyWhatBeginsWithEnIsEnglish) {
    struct Case {
        std::string text;
        bool english;
    } cases[] = {
        {"en", true}, {"en\r\n", true}, {"english", true}, {"", false},
        {"e", false}, {"es", false},    {"ja", false},     {"xn", false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(c.text.begin(), c.text.end());
        EXPECT_EQ(IsEnglishMarker(bytes), c.english) << testing::PrintToString(c.text);
    }
}

}  // namespace
