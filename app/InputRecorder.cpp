/*
 * Turns frames into lines of text, with a stretch of like frames kept as a count. BeginFrame
 * either lengthens that count or closes it through EndRun and appends a full line with the events
 * gathered since the frame before. EndRun has to come before any other line is appended, or the
 * repeat would follow the wrong one. Open comes first and Finish last; a failed write is only
 * remembered until Finish reports it.
 */
#include "app/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "app/App.h"

namespace {

constexpr std::size_t WriteBlock = 64 * 1024;
// The longest run one line may hold.
constexpr std::int64_t MaxRun = 0x7FFFFFFF;

bool SameMouse(const MouseState& a, const MouseState& b) {
    return a.x == b.x && a.y == b.y && a.left == b.left && a.right == b.right;
}

}  // namespace

InputRecorder::~InputRecorder() {
    if (file)
        std::fclose(file);
}

bool InputRecorder::Open(const std::string& name, const ReplayHeader& header, std::string& error) {
    path = name;
    file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    pending = HeaderLines(header);
    return true;
}

bool InputRecorder::TakeWindowEvent(const ButtonEvent& event) {
    // Only the last of several moves in a row matters to the buttons: each look follows from
    // where the pointer is, not from where it was.
    if (event.kind == ButtonEvent::Move && !events.empty() &&
        events.back().kind == ButtonEvent::Move)
        events.back() = event;
    else
        events.push_back(event);
    return true;
}

bool InputRecorder::BeginFrame(App& app) {
    frames += 1;
    // The first frame gets a line of its own, since `last` holds no frame yet. Four like frames in
    // a row give one line and a repeat of 3.
    if (frames > 1 && events.empty() && SameMouse(app.mouse, last) && run < MaxRun) {
        run += 1;
        return true;
    }
    EndRun();
    AppendFrameLine(pending, app.mouse, events);
    events.clear();
    last = app.mouse;
    if (pending.size() >= WriteBlock)
        WriteOut();
    return true;
}

void InputRecorder::RoundEnded(const RoundDigest& digest) {
    EndRun();
    rounds += 1;
    // BeginFrame has already counted the running frame, so `frames` is the number of the frame the
    // round ended in.
    AppendRoundLine(pending, rounds, frames, digest);
    // A run that dies later keeps its rounds so far.
    WriteOut();
}

int InputRecorder::Finish(RunEnd how) {
    if (!file)
        return failed ? 1 : 0;
    EndRun();
    AppendEndLine(pending, frames, how);
    WriteOut();
    // Closing can fail too, so its result counts towards the exit status.
    if (std::fclose(file) != 0)
        failed = true;
    file = nullptr;
    if (failed) {
        std::fprintf(stderr, "tilegame: the recording %s could not be written whole.\n",
                     path.c_str());
        return 1;
    }
    return 0;
}

void InputRecorder::EndRun() {
    if (run > 0)
        AppendRepeatLine(pending, run);
    run = 0;
}

void InputRecorder::WriteOut() {
    if (!file || pending.empty())
        return;
    if (std::fwrite(pending.data(), 1, pending.size(), file) != pending.size() ||
        std::fflush(file) != 0)
        failed = true;
    pending.clear();
}
