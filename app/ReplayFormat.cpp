/*
 * Writes and reads the text form of a recording: a header, then one line per frame, run of equal
 * frames or round end, and a closing end line. The append functions add lines to a caller's
 * string, while the reader walks the text once, checking each line against the running frame and
 * round counts. Reading reports failure as a message and success as an empty string. Writer and
 * reader share the magic word, the version and the end names, so a change to a line's form has to
 * be made on both sides.
 */
#include "app/ReplayFormat.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr std::string_view Magic = "tilegame-replay";
// ReadRepeat's fault text spells this limit out as 2147483647; change the two together.
constexpr std::int64_t MaxRepeat = 0x7FFFFFFF;

// Indexed by the RunEnd value: RunEndName looks a name up and ReadEnd casts the index back, so the
// order must match the enum.
const char* const EndNames[] = {"over", "escape", "closed"};

// The longest 64-bit number has 20 characters with its sign, so 24 are enough. to_chars writes no
// terminating zero, hence the append by length.
void AppendNumber(std::string& out, std::int64_t value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// A decimal number within [low, high], nothing else in the text.
bool ParseNumber(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& value) {
    // Requiring the parse to stop at the very end rejects "12x", and a number too big for 64 bits
    // sets the error code. A value outside the range has already been stored when false is
    // returned.
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= low &&
           value <= high;
}

// The range is tested on the 64-bit value before narrowing, so the bounds passed in must
// themselves fit 32 bits. On failure `value` is left as it was.
bool ParseInt32(std::string_view text, std::int64_t low, std::int64_t high, std::int32_t& value) {
    std::int64_t wide = 0;
    if (!ParseNumber(text, low, high, wide))
        return false;
    value = static_cast<std::int32_t>(wide);
    return true;
}

// Takes just what DigestText writes: 16 digits, lower case. Each digit shifts the earlier ones up
// four bits, so a text ending in "1f" after zeros gives 1, then 1 * 16 + 15 = 31.
bool ParseDigest(std::string_view text, std::uint64_t& value) {
    if (text.size() != 16)
        return false;
    value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return false;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return true;
}

// Empty words are kept: "a  b" gives "a", "" and "b", so a doubled or trailing space changes the
// word count and the line's reader rejects it. Even an empty line yields one word, which makes
// words[0] valid. The words are views into the line and live only as long as its text.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t space = line.find(' ', start);
        if (space == std::string_view::npos)
            space = line.size();
        words.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

// The bounds are those of a signed 16-bit mouse coordinate. The split is at the first comma, so a
// second one ends up in the y text and fails there. `x` may be set even when `y` is refused.
bool ParsePosition(std::string_view text, std::int32_t& x, std::int32_t& y) {
    std::size_t comma = text.find(',');
    return comma != std::string_view::npos && ParseInt32(text.substr(0, comma), -32768, 32767, x) &&
           ParseInt32(text.substr(comma + 1), -32768, 32767, y);
}

// The kind's enum value is the letter itself, as AppendFrameLine writes it: "p12,-3" is a press at
// (12, -3).
bool ParseEvent(std::string_view word, ButtonEvent& event) {
    if (word.empty())
        return false;
    switch (word[0]) {
        case ButtonEvent::Move:
        case ButtonEvent::Press:
        case ButtonEvent::Release:
            event.kind = static_cast<ButtonEvent::Kind>(word[0]);
            break;
        default:
            return false;
    }
    return ParsePosition(word.substr(1), event.x, event.y);
}

// The numbers 0 to 3 are the values of MouseButtonState, so the range check must grow with that
// enum.
bool ParseButton(std::string_view text, MouseButtonState& button) {
    std::int32_t value = 0;
    if (!ParseInt32(text, 0, 3, value))
        return false;
    button = static_cast<MouseButtonState>(value);
    return true;
}

// Reads the lines of a recording one after the other, keeping count of where it is.
class RecordingReader {
  public:
    // Keeps a view of the text and a reference to the recording; both must outlive the reader.
    RecordingReader(std::string_view text, ReplayRecording& recording)
        : text(text), recording(recording) {}

    std::string Read();

  private:
    bool NextLine(std::string_view& line);
    // The next line that is neither blank nor a comment.
    bool NextContentLine(std::string_view& line);
    // Names the line read last; NextLine counts from 1, blank and comment lines included.
    std::string Fault(const std::string& what) const {
        return "line " + std::to_string(lineNumber) + ": " + what;
    }
    std::string ReadHeader();
    std::string ReadFrame(const std::vector<std::string_view>& words);
    std::string ReadRepeat(const std::vector<std::string_view>& words);
    std::string ReadRound(const std::vector<std::string_view>& words);
    std::string ReadEnd(const std::vector<std::string_view>& words);

    std::string_view text;
    ReplayRecording& recording;
    std::size_t position = 0;
    std::int64_t lineNumber = 0;
    // These two let a "=" line repeat the mouse of the latest "f" line, and refuse one that has no
    // frame before it.
    bool haveFrame = false;
    MouseState lastMouse;
};

// Accepts both line endings and a last line without one. A final newline adds no empty line:
// "a\nb\n" gives two lines, after which the position equals the text's size.
bool RecordingReader::NextLine(std::string_view& line) {
    if (position >= text.size())
        return false;
    std::size_t end = text.find('\n', position);
    if (end == std::string_view::npos)
        end = text.size();
    line = text.substr(position, end - position);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    position = end + 1;
    lineNumber += 1;
    return true;
}

bool RecordingReader::NextContentLine(std::string_view& line) {
    while (NextLine(line)) {
        if (!line.empty() && line[0] != '#')
            return true;
    }
    return false;
}

// The magic line must be the very first, so it is read with NextLine; comments and blanks may
// stand only after it. The version is settled before the rest is interpreted, and the three named
// lines must come in the order HeaderLines writes them.
std::string RecordingReader::ReadHeader() {
    std::string_view line;
    if (!NextLine(line) || line.substr(0, Magic.size() + 1) != std::string(Magic) + " ")
        return "this is no recording of tilegame (its first line is not \"tilegame-replay 1\")";
    std::int64_t format = 0;
    if (!ParseNumber(line.substr(Magic.size() + 1), 1, 999999, format))
        return Fault("the format version is no number");
    if (format != ReplayFormatVersion)
        return "the recording is in format " + std::to_string(format) +
               "; this program reads format " + std::to_string(ReplayFormatVersion);
    const char* const names[] = {"program", "data", "seed"};
    for (const char* name : names) {
        if (!NextContentLine(line))
            return Fault(std::string("the recording is cut short before its ") + name + " line");
        std::vector<std::string_view> words = SplitWords(line);
        if (words.size() != 2 || words[0] != name || words[1].empty())
            return Fault(std::string("expected the ") + name + " line");
        std::uint64_t identity = 0;
        std::int64_t seed = 0;
        if (words[0] == "program") {
            recording.header.program = words[1];
        } else if (words[0] == "data") {
            // Only the form is checked here: the parsed number is dropped and the text is what the
            // header keeps.
            if (!ParseDigest(words[1], identity))
                return Fault("the data set's identity is not 16 hexadecimal digits");
            recording.header.data = words[1];
        } else {
            if (!ParseNumber(words[1], 0, 0xFFFFFFFFll, seed))
                return Fault("the seed is no whole number from 0 to 4294967295");
            recording.header.seed = static_cast<std::uint32_t>(seed);
        }
    }
    return "";
}

// Five fixed words, then any number of events: "f 10 20 1 0 p10,20" is a frame at (10, 20) with
// the left button pressed and one press event. The reader's state and the recording change only
// once the whole line has parsed.
std::string RecordingReader::ReadFrame(const std::vector<std::string_view>& words) {
    ReplayEntry entry;
    if (words.size() < 5 || !ParseInt32(words[1], -32768, 32767, entry.mouse.x) ||
        !ParseInt32(words[2], -32768, 32767, entry.mouse.y) ||
        !ParseButton(words[3], entry.mouse.left) || !ParseButton(words[4], entry.mouse.right))
        return Fault("a frame is \"f X Y LEFT RIGHT\" and its events");
    for (std::size_t i = 5; i < words.size(); ++i) {
        ButtonEvent event;
        if (!ParseEvent(words[i], event))
            return Fault("an event is mX,Y, pX,Y or rX,Y, not \"" + std::string(words[i]) + "\"");
        entry.events.push_back(event);
    }
    lastMouse = entry.mouse;
    haveFrame = true;
    recording.frames += 1;
    recording.entries.push_back(std::move(entry));
    return "";
}

// A run becomes one entry with a count, carrying the last frame's mouse and no events. An "f" line
// followed by "= 3" makes two entries but four frames.
std::string RecordingReader::ReadRepeat(const std::vector<std::string_view>& words) {
    ReplayEntry entry;
    if (words.size() != 2 || !ParseNumber(words[1], 1, MaxRepeat, entry.count))
        return Fault("a run of frames is \"= N\", N from 1 to 2147483647");
    if (!haveFrame)
        return Fault("a run of frames before the first frame");
    entry.mouse = lastMouse;
    recording.frames += entry.count;
    recording.entries.push_back(std::move(entry));
    return "";
}

// Besides the form, a round line must fit what was read so far: its number is one above the last
// round's, and its frame is the count of frames up to here. After one "f" line and "= 99" it has
// to name frame 100.
std::string RecordingReader::ReadRound(const std::vector<std::string_view>& words) {
    ReplayEntry entry;
    entry.kind = ReplayEntry::Round;
    const char* form = "a round end is \"round N FRAME DIGEST PLAYER OPPONENT STATE WINNER\"";
    if (words.size() != 8 || !ParseNumber(words[1], 1, INT64_MAX, entry.round) ||
        !ParseNumber(words[2], 1, INT64_MAX, entry.frame) ||
        !ParseDigest(words[3], entry.digest.value) ||
        !ParseInt32(words[4], INT32_MIN, INT32_MAX, entry.digest.playerPoints) ||
        !ParseInt32(words[5], INT32_MIN, INT32_MAX, entry.digest.opponentPoints) ||
        !ParseInt32(words[6], INT32_MIN, INT32_MAX, entry.digest.state) ||
        !ParseInt32(words[7], 0, 2, entry.digest.winner))
        return Fault(form);
    if (entry.round != recording.rounds + 1)
        return Fault("round " + std::to_string(entry.round) + " follows round " +
                     std::to_string(recording.rounds));
    if (entry.frame != recording.frames)
        return Fault("round " + std::to_string(entry.round) + " names frame " +
                     std::to_string(entry.frame) + " after frame " +
                     std::to_string(recording.frames));
    recording.rounds = entry.round;
    recording.entries.push_back(std::move(entry));
    return "";
}

// The frame count must equal the total of the "f" and "=" lines, which exposes lines lost from the
// middle of a recording.
std::string RecordingReader::ReadEnd(const std::vector<std::string_view>& words) {
    std::int64_t frames = 0;
    if (words.size() != 3 || !ParseNumber(words[1], 0, INT64_MAX, frames))
        return Fault("the end is \"end FRAMES over|escape|closed\"");
    if (frames != recording.frames)
        return Fault("the end counts " + std::to_string(frames) + " frames, the recording has " +
                     std::to_string(recording.frames));
    for (int i = 0; i < 3; ++i) {
        if (words[2] == EndNames[i]) {
            recording.end = static_cast<RunEnd>(i);
            return "";
        }
    }
    return Fault("the end is \"end FRAMES over|escape|closed\"");
}

// Clears the recording first, then stops at the first fault, leaving the entries read until then
// in place. Success needs an end line with nothing but blanks and comments after it; running out
// of text before that counts as a recording cut short.
std::string RecordingReader::Read() {
    recording = ReplayRecording{};
    std::string fault = ReadHeader();
    if (!fault.empty())
        return fault;
    std::string_view line;
    while (NextContentLine(line)) {
        std::vector<std::string_view> words = SplitWords(line);
        if (words[0] == "f")
            fault = ReadFrame(words);
        else if (words[0] == "=")
            fault = ReadRepeat(words);
        else if (words[0] == "round")
            fault = ReadRound(words);
        else if (words[0] == "end")
            fault = ReadEnd(words);
        else
            fault = Fault("unknown entry \"" + std::string(words[0].substr(0, 40)) + "\"");
        if (!fault.empty())
            return fault;
        if (words[0] == "end") {
            if (NextContentLine(line))
                return Fault("more after the end line");
            return "";
        }
    }
    return "the recording is cut short after frame " + std::to_string(recording.frames) +
           " (line " + std::to_string(lineNumber) + "): it has no end line";
}

}  // namespace

// Sixteen digits and the terminating zero fill the buffer. The padding with zeros matters, as
// ParseDigest refuses a shorter text.
std::string DigestText(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

const char* RunEndName(RunEnd how) {
    return EndNames[static_cast<int>(how)];
}

// The program and data texts must each be a single word without spaces, since ReadHeader expects
// exactly two words on a line.
std::string HeaderLines(const ReplayHeader& header) {
    std::string out = std::string(Magic) + " " + std::to_string(ReplayFormatVersion) + "\n";
    out += "program " + header.program + "\n";
    out += "data " + header.data + "\n";
    out += "seed " + std::to_string(header.seed) + "\n";
    return out;
}

// The button states go out as their enum numbers and each event as its letter directly followed by
// "X,Y", with single spaces between words, because SplitWords would turn a double space into an
// empty word.
void AppendFrameLine(std::string& out, const MouseState& mouse,
                     const std::vector<ButtonEvent>& events) {
    out += "f ";
    AppendNumber(out, mouse.x);
    out += ' ';
    AppendNumber(out, mouse.y);
    out += ' ';
    AppendNumber(out, static_cast<int>(mouse.left));
    out += ' ';
    AppendNumber(out, static_cast<int>(mouse.right));
    for (const ButtonEvent& event : events) {
        out += ' ';
        out += static_cast<char>(event.kind);
        AppendNumber(out, event.x);
        out += ',';
        AppendNumber(out, event.y);
    }
    out += '\n';
}

// To be read back, the line must follow some frame line and its count must lie from 1 to
// MaxRepeat.
void AppendRepeatLine(std::string& out, std::int64_t count) {
    out += "= ";
    AppendNumber(out, count);
    out += '\n';
}

// The figures follow the digest in the order ReadRound assigns them. Reading back also requires
// consecutive round numbers and a frame equal to the frames written so far.
void AppendRoundLine(std::string& out, std::int64_t round, std::int64_t frame,
                     const RoundDigest& digest) {
    out += "round ";
    AppendNumber(out, round);
    out += ' ';
    AppendNumber(out, frame);
    out += ' ';
    out += DigestText(digest.value);
    for (std::int32_t figure :
         {digest.playerPoints, digest.opponentPoints, digest.state, digest.winner}) {
        out += ' ';
        AppendNumber(out, figure);
    }
    out += '\n';
}

// Closes the recording; `frames` is the total with every run counted in full, not the number of
// lines.
void AppendEndLine(std::string& out, std::int64_t frames, RunEnd how) {
    out += "end ";
    AppendNumber(out, frames);
    out += ' ';
    out += RunEndName(how);
    out += '\n';
}

std::string ReadRecording(std::string_view text, ReplayRecording& recording) {
    return RecordingReader(text, recording).Read();
}
