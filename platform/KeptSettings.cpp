/*
 * Turns the player's settings into key=value lines and back, with unset values left out. Reading
 * fills a local copy line by line and hands it over only once the whole text has parsed, so one
 * bad line leaves the caller's settings empty. Writing puts the text in a temporary file and
 * renames that over the real one. Values from the environment come in the same struct, with a
 * field left unset where nothing usable was asked for.
 */
#include "platform/KeptSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/DisplaySettings.h"
#include "platform/VolumeSettings.h"

namespace {

constexpr std::size_t MaxBytes = 4096;

// Takes one to five decimal digits, without sign or space. The length limit keeps the value at
// 99999 or less, so it cannot overflow before the range check. On failure out is untouched.
bool ReadNumber(std::string_view text, int low, int high, std::optional<int>& out) {
    if (text.empty() || text.size() > 5)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high)
        return false;
    out = value;
    return true;
}

bool ReadFlag(std::string_view text, std::optional<bool>& out) {
    if (text != "0" && text != "1")
        return false;
    out = text == "1";
    return true;
}

// "800x600" splits at the first x into 800 and 600. A bad height can leave the width already set;
// ReadKeptSettings then drops the whole copy.
bool ReadSize(std::string_view text, KeptSettings& settings) {
    std::size_t x = text.find('x');
    return x != std::string_view::npos &&
           ReadNumber(text.substr(0, x), 1, 16384, settings.windowWidth) &&
           ReadNumber(text.substr(x + 1), 1, 16384, settings.windowHeight);
}

// One line; false when it is damaged.
bool ReadLine(std::string_view line, KeptSettings& settings) {
    if (line.empty() || line[0] == '#')
        return true;
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == "window")
        return ReadSize(value, settings);
    if (key == "scale")
        return ReadNumber(value, 1, 8, settings.scale);
    if (key == "sharp")
        return ReadFlag(value, settings.sharp);
    if (key == "fullscreen")
        return ReadFlag(value, settings.fullScreen);
    if (key == "volume")
        return ReadNumber(value, 0, 100, settings.volume);
    if (key == "mute")
        return ReadFlag(value, settings.muted);
    return true;  // a key of a later version
}

bool MakeFolders(const std::string& path) {
    // The search starts at 1 to pass the leading slash, and the part after the last slash is never
    // made: /a/b/settings makes /a and /a/b. Folders already there give EEXIST and are accepted.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

}  // namespace

std::string KeptSettingsPath(const char* configHome, const char* home) {
    if (configHome && configHome[0] == '/')
        return std::string(configHome) + "/tilegame/settings";
    if (home && home[0] == '/')
        return std::string(home) + "/.config/tilegame/settings";
    return "";
}

std::string KeptSettingsPath() {
    return KeptSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

KeptRead ReadKeptSettings(const std::string& path, KeptSettings& settings) {
    settings = KeptSettings{};
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; the
    // regular-file check below then refuses it.
    int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || path.empty() ? KeptRead::Missing : KeptRead::Damaged;
    struct stat info;
    // One byte over the limit: a read of 4097 bytes shows that the file is too long, while 4096 is
    // still accepted.
    std::string text(MaxBytes + 1, '\0');
    ssize_t length = -1;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        length = read(fd, text.data(), text.size());
    close(fd);
    if (length < 0 || static_cast<std::size_t>(length) > MaxBytes)
        return KeptRead::Damaged;
    text.resize(static_cast<std::size_t>(length));
    KeptSettings read;
    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!ReadLine(line, read))
            return KeptRead::Damaged;
    }
    settings = read;
    return KeptRead::Read;
}

std::string FormatKeptSettings(const KeptSettings& settings) {
    std::string text = "# The player's window and volume, kept by the game between runs.\n";
    auto flag = [&](const char* key, const std::optional<bool>& value) {
        if (value)
            text += std::string(key) + "=" + (*value ? "1" : "0") + "\n";
    };
    auto number = [&](const char* key, const std::optional<int>& value) {
        if (value)
            text += std::string(key) + "=" + std::to_string(*value) + "\n";
    };
    // Both or neither: ReadSize refuses a size with one half missing, and the whole file would
    // then count as damaged.
    if (settings.windowWidth && settings.windowHeight)
        text += "window=" + std::to_string(*settings.windowWidth) + "x" +
                std::to_string(*settings.windowHeight) + "\n";
    number("scale", settings.scale);
    flag("sharp", settings.sharp);
    flag("fullscreen", settings.fullScreen);
    number("volume", settings.volume);
    flag("mute", settings.muted);
    return text;
}

bool WriteKeptSettings(const std::string& path, const KeptSettings& settings) {
    if (path.empty() || !MakeFolders(path))
        return false;
    std::string text = FormatKeptSettings(settings);
    std::string temporary = path + ".new";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // close comes first in the condition so that the descriptor is released even after a short
    // write; its own error counts as a failed write too.
    written = close(fd) == 0 && written;
    // rename swaps the new file in as one step, so a reader finds either the old text or the new.
    // A failure up to here leaves the old file as it was.
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool ForgetKeptSettings(const std::string& path) {
    return path.empty() || unlink(path.c_str()) == 0 || errno == ENOENT;
}

KeptSettings EnvironmentSettings() {
    KeptSettings settings;
    const char* scale = std::getenv("TILEGAME_SCALE");
    const char* sharp = std::getenv("TILEGAME_SHARP");
    DisplaySettings display = ParseDisplaySettings(scale, sharp);
    // The scale is taken only when the parsed value equals the first digit typed, as 3 does for
    // "3". Otherwise the field stays unset.
    if (scale && display.scale == scale[0] - '0')
        settings.scale = display.scale;
    if (sharp)
        settings.sharp = display.sharp;
    VolumeRequest volume = EnvironmentVolumeRequest();
    settings.volume = volume.level;
    settings.muted = volume.muted;
    return settings;
}

bool ResetSettingsRequested() {
    const char* reset = std::getenv("TILEGAME_RESET_SETTINGS");
    return reset && *reset && std::strcmp(reset, "0") != 0;
}
