/*
 * Walks the recording with one cursor: `index` is the current entry and `usedOfEntry` the frames
 * of it already played. BeginFrame uses up the frame entries and RoundEnded the round entries, so
 * a replay that leaves the recorded path shows as the wrong kind of entry at the cursor or as an
 * unequal digest. Differ notes the first difference, after which BeginFrame ends the program and
 * Finish gives the verdict. Load, directly or through Open, must succeed before the first frame.
 */
#include "app/InputReplayer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/App.h"

namespace {

std::string Figures(const RoundDigest& digest) {
    return DigestText(digest.value) + " (points " + std::to_string(digest.playerPoints) + " and " +
           std::to_string(digest.opponentPoints) + ", state " + std::to_string(digest.state) +
           ", winner " + std::to_string(digest.winner) + ")";
}

}  // namespace

bool InputReplayer::Open(const std::string& path, const std::string& program,
                         const std::string& data, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        error = "cannot read the recording " + path;
        return false;
    }
    return Load(text.str(), path, program, data, error);
}

// The text is parsed first, since the program and data set it was made with are known only from
// its header.
bool InputReplayer::Load(std::string_view text, const std::string& recordingName,
                         const std::string& program, const std::string& data, std::string& error) {
    name = recordingName;
    std::string fault = ReadRecording(text, recording);
    if (!fault.empty()) {
        error = "the recording " + name + " is damaged: " + fault;
        return false;
    }
    if (recording.header.program != program) {
        error = "the recording " + name + " was made by tilegame " + recording.header.program +
                "; this is tilegame " + program + ", whose game may differ";
        return false;
    }
    if (recording.header.data != data) {
        error = "the recording " + name + " was made on another data set (identity " +
                recording.header.data + "; this folder's is " + data + ")";
        return false;
    }
    return true;
}

// Keeps the live pointer from the buttons, which get only the events BeginFrame hands them.
bool InputReplayer::TakeWindowEvent(const ButtonEvent&) {
    return false;
}

bool InputReplayer::BeginFrame(App& app) {
    if (differed)
        return false;
    const std::vector<ReplayEntry>& entries = recording.entries;
    // RoundEnded would have moved past this entry during the frame before. Finding it still here
    // when another frame is due means the replay's round did not end where the recorded one did.
    if (index < entries.size() && entries[index].kind == ReplayEntry::Round) {
        const ReplayEntry& round = entries[index];
        Differ("round " + std::to_string(round.round) + " ended at frame " +
               std::to_string(round.frame) + " in the recording, but not in the replay");
        return false;
    }
    // Nothing is left to play. A recording stopped by Escape or by closing the window ends here as
    // a match, while one whose program ended itself should not have been asked for another frame.
    if (index >= entries.size()) {
        if (recording.end == RunEnd::Over)
            Differ("the recorded run ended itself at frame " + std::to_string(frame) +
                   "; the replayed one goes on");
        else
            inputOver = true;
        return false;
    }
    const ReplayEntry& entry = entries[index];
    // An entry's events came before its first frame only. With a count of 3 they are handed over
    // once, and the mouse snapshot is set three times.
    if (usedOfEntry == 0) {
        for (const ButtonEvent& event : entry.events) {
            switch (event.kind) {
                case ButtonEvent::Move:
                    app.input.OnMouseMove(event.x, event.y);
                    break;
                case ButtonEvent::Press:
                    app.input.OnPress(event.x, event.y);
                    break;
                case ButtonEvent::Release:
                    app.input.OnRelease(event.x, event.y);
                    break;
            }
        }
    }
    app.mouse = entry.mouse;
    // Counted before the frame runs, so a round ending in it is reported with the same numbering
    // the recorder uses, from 1.
    frame += 1;
    if (++usedOfEntry == entry.count) {
        index += 1;
        usedOfEntry = 0;
    }
    return true;
}

void InputReplayer::RoundEnded(const RoundDigest& digest) {
    rounds += 1;
    if (differed)
        return;
    const std::vector<ReplayEntry>& entries = recording.entries;
    std::string round = "round " + std::to_string(rounds);
    if (index < entries.size() && entries[index].kind == ReplayEntry::Round) {
        const ReplayEntry& recorded = entries[index];
        if (recorded.digest == digest) {
            index += 1;
            return;
        }
        Differ(round + " differs at frame " + std::to_string(frame) + ": the recording's digest " +
               Figures(recorded.digest) + ", the replay's " + Figures(digest));
        return;
    }
    // The cursor is not at a round here, so the recorded frame is looked up by the round's number,
    // for the message only.
    std::int64_t recordedFrame = RecordedRoundFrame(rounds);
    Differ(round + " ended at frame " + std::to_string(frame) + " in the replay, " +
           (recordedFrame > 0 ? "at frame " + std::to_string(recordedFrame) + " in the recording"
                              : "never in the recording") +
           "; the replay's digest " + Figures(digest));
}

int InputReplayer::Finish(RunEnd how) {
    if (differed)
        return ReplayDiffered;
    // When the program ends itself in the last recorded frame, BeginFrame is not called again and
    // `inputOver` stays false, so this case is worked out here.
    bool endedTogether =
        how == RunEnd::Over && index >= recording.entries.size() && recording.end == RunEnd::Over;
    if (inputOver || endedTogether) {
        message = "the replay of " + name + " played " + std::to_string(frame) + " frames and " +
                  std::to_string(rounds) + " rounds, every round as recorded";
        std::printf("tilegame: %s.\n", message.c_str());
        return ReplayMatched;
    }
    // The program ended itself where the recording did not, which is a difference even if every
    // round so far agreed.
    if (how == RunEnd::Over) {
        Differ("the replayed run ended itself at frame " + std::to_string(frame) +
               "; the recording goes on to frame " + std::to_string(recording.frames));
        return ReplayDiffered;
    }
    // The player stopped the replay early, so it is neither a match nor a difference.
    message = "the replay of " + name + " was stopped at frame " + std::to_string(frame) + " of " +
              std::to_string(recording.frames) +
              (how == RunEnd::Escape ? " (Escape)" : " (the window was closed)");
    std::fprintf(stderr, "tilegame: %s.\n", message.c_str());
    return ReplayInterrupted;
}

// Only notes the difference; the run stops at the next BeginFrame. The callers test `differed`
// first, so the first message is not overwritten by a later one.
void InputReplayer::Differ(const std::string& what) {
    differed = true;
    message = "the replay of " + name + " differs from the recording: " + what;
    std::fprintf(stderr, "tilegame: %s.\n", message.c_str());
}

std::int64_t InputReplayer::RecordedRoundFrame(std::int64_t round) const {
    for (const ReplayEntry& entry : recording.entries) {
        if (entry.kind == ReplayEntry::Round && entry.round == round)
            return entry.frame;
    }
    return 0;
}
