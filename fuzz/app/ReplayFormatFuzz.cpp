// A recording's text on any bytes: read only within them, and what is read back writes the
// same entries again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/ReplayFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The fuzzer's own exact-size block: a copy into a string would add a terminator and, when
    // short, live inside the string, where a read one past the input goes unseen.
    ReplayRecording recording;
    if (!ReadRecording(std::string_view(reinterpret_cast<const char*>(data), size), recording)
             .empty())
        return 0;
    // Written out again, it reads as the same recording.
    std::string again = HeaderLines(recording.header);
    for (const ReplayEntry& entry : recording.entries) {
        if (entry.kind == ReplayEntry::Round)
            AppendRoundLine(again, entry.round, entry.frame, entry.digest);
        else if (entry.events.empty() && entry.count > 1)
            AppendRepeatLine(again, entry.count);
        else
            AppendFrameLine(again, entry.mouse, entry.events);
    }
    AppendEndLine(again, recording.frames, recording.end);
    ReplayRecording reread;
    if (!ReadRecording(again, reread).empty() || reread.frames != recording.frames ||
        reread.rounds != recording.rounds || reread.entries.size() != recording.entries.size())
        std::abort();
    return 0;
}
