/*
 * Drives an App from a test by feeding window messages to its window procedure and running loop
 * passes by hand, and builds temporary game folders for it to load from. Messages change the
 * process-wide mouse state at once, while scenes react when a frame runs, so the click helpers
 * differ in how they order the two. The window is shared by the whole process, but each driver
 * owns its App and clock. A test constructs the driver, calls Start, then sends input and runs
 * frames.
 */
#include "tests/driver/TestDriver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/KeyHandlers.h"
#include "app/MouseHandlers.h"
#include "app/ProcessState.h"
#include "app/Window.h"
#include "platform/NativeWindow.h"
#include "platform/pluginhost/PluginTrust.h"
#include "tools/datakit/MstWriter.h"
#include "tools/datakit/WavWriter.h"

namespace {

// One headless window serves every test of the process, as the program has one window.
WindowHandle TestWindow() {
    // The static initializer runs once, so a failed InitVideo leaves a null window for later
    // drivers too, with no second attempt.
    static WindowHandle window = [] {
        // Headless video, and OpenAL Soft's silent output: there is no sound card here, and a
        // test that wants another output says so before the first driver is made.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        if (!InitVideo())
            return static_cast<WindowHandle>(nullptr);
        Window::Create("ヌバリエ -体験版-", 0, 800, 600);
        return Window::handle;
    }();
    return window;
}

}  // namespace

TestDriver::TestDriver(SceneFactory firstScene) {
    TrustBuiltPlugin();
    window = TestWindow();
    // The recording controls and the mouse state outlive a driver, so both are reset before the
    // new App is built, or one test's settings would leak into the next.
    Recording().controls = RecordingControls{};
    ResetProcessMouse();
    application = new App(firstScene, &CreateRecordingSystem, clock);
    currentApp = application;
    RegisterMouseHandlers();
    RegisterKeyHandlers();
}

TestDriver::~TestDriver() {
    Shutdown();
}

int TestDriver::Start() {
    return application->Initialize(window, 0);
}

void TestDriver::Send(std::uint32_t message, int x, int y) {
    Window::Procedure(window, message, 0, PackPoint(x, y));
}

void TestDriver::QuickClick(int x, int y) {
    Send(MessageLeftButtonDown, x, y);
    Send(MessageLeftButtonUp, x, y);
}

LoopPass TestDriver::SceneClickFrame(int x, int y) {
    Send(MessageLeftButtonDown, x, y);
    LoopPass pass = RunFrame();
    // The release comes after the frame, so the next frame has yet to process it; clicks in a row
    // go through SettledClickFrame.
    Send(MessageLeftButtonUp, x, y);
    return pass;
}

LoopPass TestDriver::SettledClickFrame(int x, int y) {
    // A release becomes "up" only after a processed frame; a press before that is not seen.
    if (processMouse.left != MouseButtonState::Up)
        RunFrame();
    return SceneClickFrame(x, y);
}

LoopPass TestDriver::SettledRightClickFrame(int x, int y) {
    if (processMouse.right != MouseButtonState::Up)
        RunFrame();
    Send(MessageRightButtonDown, x, y);
    LoopPass pass = RunFrame();
    Send(MessageRightButtonUp, x, y);
    return pass;
}

LoopPass TestDriver::ButtonClickFrame(int x, int y) {
    Send(MessageMouseMove, x, y);
    QuickClick(x, y);
    return RunFrame();
}

LoopPass TestDriver::RunPass() {
    return RunLoopPass(*application, window);
}

LoopPass TestDriver::RunFrame() {
    clock.AdvanceFrames(1);
    return RunPass();
}

// The condition is tested before each frame and once more at the end: with maxFrames 3 it is asked
// up to four times, and if it already holds no frame runs.
bool TestDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        if (RunFrame() != LoopPass::Continue)
            return done();
    }
    return done();
}

int TestDriver::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The pass that ends the loop is counted, so an end in the third frame returns 3.
        if (RunFrame() != LoopPass::Continue)
            return i + 1;
    }
    return frames;
}

void TestDriver::Shutdown() {
    if (!application)
        return;
    // Clearing both pointers makes a second call harmless, as when a test shuts down itself and
    // the destructor follows; app() must not be used afterwards.
    currentApp = nullptr;
    delete application;
    application = nullptr;
}

void TrustBuiltPlugin() {
    PluginTrust::Process().AddTrusted(IMGPLUGIN_PATH);
}

TempGameFolder::TempGameFolder() {
    TrustBuiltPlugin();
    char pattern[] = "/tmp/tilegame-game-XXXXXX";
    root = mkdtemp(pattern);
    char cwd[4096];
    previous = getcwd(cwd, sizeof cwd) ? cwd : "/";
    if (chdir(root.c_str()) != 0)
        std::abort();
}

TempGameFolder::~TempGameFolder() {
    // The working folder is left before it is deleted, so the process never stands in a removed
    // folder.
    if (chdir(previous.c_str()) != 0)
        std::abort();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void TempGameFolder::WriteFile(const std::string& relative, const std::string& bytes) const {
    std::string path = root + "/" + relative;
    // The search starts past the root, so "SYSTEM/CURSOR.mst" creates only root/SYSTEM; mkdir
    // failing on an existing folder is ignored.
    for (std::size_t slash = path.find('/', root.size() + 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0755);
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

void TempGameFolder::WriteFile(const std::string& relative,
                               const std::vector<std::uint8_t>& bytes) const {
    WriteFile(relative, std::string(bytes.begin(), bytes.end()));
}

void TempGameFolder::WritePicture(const std::string& relative, int width, int height,
                                  std::uint32_t argb) const {
    WriteFile(relative, SolidMst(width, height, argb));
}

void TempGameFolder::WriteTone(const std::string& relative, double seconds) const {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 22050));
    // A step of 0.1 radian per sample at 22050 Hz gives a tone of about 351 Hz.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(6000 * std::sin(double(i) * 0.1));
    WriteFile(relative, WavBytes(WavPcm(1, 22050, 16, WavSamples16(samples))));
}

void TempGameFolder::InstallPlugin() const {
    // Writing this empty file creates SYSTEM, which symlink would not do. The link must not exist
    // yet, so this runs once per folder, and WriteCursor already calls it.
    WriteFile("SYSTEM/.keep", "");
    std::string target = root + "/SYSTEM/imgplugin.dll";
    if (symlink(IMGPLUGIN_PATH, target.c_str()) != 0)
        std::abort();
}

void TempGameFolder::WriteCursor() const {
    InstallPlugin();
    std::vector<std::uint8_t> rgba(64 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            int local = x % 32;
            // Row 5 is opaque in columns 0 to 5 of each pointer, rows 19 to 23 in 20 columns, and
            // rows from 24 down are transparent.
            bool arrow = local < 20 && y < 24 && local <= y;
            std::uint8_t* p = &rgba[(y * 64 + x) * 4];
            p[0] = x < 32 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 32 ? 0 : 255;
            p[3] = arrow ? 255 : 0;
        }
    }
    std::vector<std::uint8_t> file = EncodeMst(64, 32, rgba);
    WriteFile("SYSTEM/CURSOR.mst", file);
}
