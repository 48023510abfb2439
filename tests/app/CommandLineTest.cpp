/*
 * Checks how program arguments become the choice of a windowed start: they are joined into one
 * line, which must then equal "-w" to the letter. Separately checks the bounded file name a scene
 * keeps after a failed load.
 */
#include <gtest/gtest.h>

#include "app/Program.h"
#include "app/Scene.h"

namespace {

TEST(CommandLine, OnlyExactlyDashWIsWindowed) {
    struct Case {
        const char* line;
        bool windowed;
    } cases[] = {
        {"-w", true},    {"-W", false}, {" -w", false}, {"-w ", false},
        {"-w x", false}, {"", false},   {"w", false},   {"--w", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWindowedCommandLine(c.line), c.windowed) << c.line;

    char program[] = "tilegame", w[] = "-w", empty[] = "";
    char* one[] = {program, w};
    char* two[] = {program, w, empty};
    EXPECT_EQ(JoinCommandLine(2, one), "-w");
    // The trailing space matters: by the table above, this line no longer selects a window.
    EXPECT_EQ(JoinCommandLine(3, two), "-w ");  // an empty argument still counts
    EXPECT_EQ(JoinCommandLine(1, one), "");
}

class NamedScene : public Scene {
  public:
    int Load(App&) override { return 1; }
    int Update(App&) override { return 0; }
    int Draw(App&) override { return 1; }
};

TEST(Scene, FailedFileKeepsNamesBelow1024Bytes) {
    NamedScene scene;
    EXPECT_STREQ(scene.FailedFile(), "");
    // With its terminating zero, a name of 1023 characters fills 1024 bytes exactly; a refused
    // longer one leaves the stored name untouched.
    std::string fits(1023, 'a'), tooLong(1024, 'b');
    EXPECT_EQ(scene.SetFailedFile(fits.c_str()), 1);
    EXPECT_EQ(scene.FailedFile(), fits);
    EXPECT_EQ(scene.SetFailedFile(tooLong.c_str()), 0);
    EXPECT_EQ(scene.FailedFile(), fits);
    EXPECT_EQ(scene.NextScene(), nullptr);
}

}  // namespace
