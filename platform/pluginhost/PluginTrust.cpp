// The plug-in trust rule on a POSIX system: files are told apart by device and inode, copies by
// their bytes, and the shipped plug-in is found beside the program through /proc/self/exe.

#include "platform/pluginhost/PluginTrust.h"

#include "platform/GameFolderBounds.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

bool EnvironmentTrustsFolderPlugins() {
    const char* value = std::getenv("TILEGAME_TRUST_FOLDER_PLUGINS");
    return value && std::string_view(value) == "1";
}

// Whether the file could have been loaded here at all: a library of this system is ELF. (A
// game folder copied from the disc holds Windows libraries, which are worth no word.)
bool IsElf(const ReadOnlyFile& file) {
    unsigned char magic[4];
    return pread(file.Descriptor(), magic, sizeof magic, 0) == sizeof magic && magic[0] == 0x7F &&
           magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

// Whether the player's terminal takes UTF-8, as the locale the environment names says (the
// program itself runs in the C locale).
bool TerminalTakesUtf8() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string name(value);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
    }
    return false;
}

// The length of the UTF-8 sequence at the start of `text` when it is one printable character
// beyond ASCII (U+00A0 and up: no C1 control, overlong form or surrogate), else 0.
std::size_t PrintableUtf8Length(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length)
        return 0;
    char32_t point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        point = point << 6 | (byte(i) & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0xA0, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

// A name as it can be shown on a terminal: a folder from elsewhere may hold any bytes. Controls
// become '?': C0 and DEL always; then, for a UTF-8 terminal, C1 characters and whatever is no
// UTF-8, and for an 8-bit one every C1 byte (0x80 to 0x9F), even inside what would be UTF-8.
std::string Printable(std::string_view name, bool utf8) {
    std::string shown;
    for (std::size_t i = 0; i < name.size();) {
        auto c = static_cast<unsigned char>(name[i]);
        std::size_t length = c < 0x80 ? 1 : utf8 ? PrintableUtf8Length(name.substr(i)) : 1;
        bool control = c < 0x20 || c == 0x7F || length == 0 || (!utf8 && c >= 0x80 && c < 0xA0);
        if (control) {
            shown += '?';
            // A C1 character in UTF-8 is one character on the screen, so one mark.
            i += (utf8 && c == 0xC2 && i + 1 < name.size() &&
                  (static_cast<unsigned char>(name[i + 1]) & 0xE0) == 0x80)
                     ? 2
                     : 1;
            continue;
        }
        shown.append(name.substr(i, length));
        i += length;
    }
    return shown;
}

}  // namespace

PluginTrust::PluginTrust() : trustFolderPlugins(EnvironmentTrustsFolderPlugins()) {
    std::string folder = ProgramFolder();
    if (!folder.empty()) {
        std::string base = folder == "/" ? "" : folder;
        SetShipped({base + "/imgplugin.dll", base + "/SYSTEM/imgplugin.dll"});
    }
}

PluginTrust& PluginTrust::Process() {
    static PluginTrust trust;
    return trust;
}

int PluginTrust::ReadTrusted(const std::string& path, CheckedPlugin& plugin) {
    ReadOnlyFile file;
    if (!file.Open(path))
        return 0;
    std::vector<std::uint8_t> bytes;
    bool trusted = trustFolderPlugins ? file.ReadAll(bytes) : IsTrusted(file, bytes);
    if (!trusted) {
        ReportSkipped(path, file);
        return 0;
    }
    plugin = {file.Identity(), std::move(bytes)};
    if (checked)
        checked(path);
    return 1;
}

std::string PluginTrust::Fallback() {
    for (const Reference& reference : references) {
        struct stat st;
        if (reference.shipped && stat(reference.path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return reference.path;
    }
    return {};
}

void PluginTrust::AddTrusted(const std::string& path) {
    for (const Reference& reference : references) {
        if (reference.path == path && !reference.shipped)
            return;
    }
    references.push_back({path, false, {}, {}});
}

void PluginTrust::SetShipped(std::vector<std::string> paths) {
    std::erase_if(references, [](const Reference& r) { return r.shipped; });
    std::vector<Reference> shipped;
    for (std::string& path : paths)
        shipped.push_back({std::move(path), true, {}, {}});
    references.insert(references.begin(), shipped.begin(), shipped.end());
}

void PluginTrust::SetTrustFolderPlugins(bool trust) {
    trustFolderPlugins = trust;
}

void PluginTrust::SetCheckedHook(std::function<void(const std::string& path)> hook) {
    checked = std::move(hook);
}

// No verdict is kept between loads: the bytes must be read for every load anyway, and
// comparing them costs less than reading them.
bool PluginTrust::IsTrusted(const ReadOnlyFile& file, std::vector<std::uint8_t>& bytes) {
    bool read = false;
    for (Reference& reference : references) {
        ReadOnlyFile original;
        if (!original.Open(reference.path))
            continue;
        // The file itself or a link to it, else perhaps a copy; a file of another size is
        // not read at all.
        bool same = original.Identity().SameFile(file.Identity());
        if (!same && original.Identity().size != file.Identity().size)
            continue;
        if (!read && !file.ReadAll(bytes))
            return false;
        read = true;
        if (same || HasBytesOf(reference, original, bytes))
            return true;
    }
    return false;
}

bool PluginTrust::HasBytesOf(Reference& reference, const ReadOnlyFile& original,
                             const std::vector<std::uint8_t>& bytes) {
    // The bytes are compared whole rather than by a digest of them, which a crafted file could
    // share. The reference's own are read again only when it is another file by now.
    if (reference.identity != original.Identity() || reference.bytes.empty()) {
        reference.bytes.clear();
        if (!original.ReadAll(reference.bytes))
            return false;
        reference.identity = original.Identity();
    }
    return bytes == reference.bytes;
}

void PluginTrust::ReportSkipped(const std::string& path, const ReadOnlyFile& file) {
    if (reported || !IsElf(file))
        return;
    reported = true;
    std::fprintf(stderr,
                 "tilegame: did not load the image plug-in %s: a plug-in runs as part of the "
                 "program, so only the game's own plug-in (or a copy of it) is loaded from a game "
                 "folder; to load this folder's own plug-ins, start tilegame with "
                 "--trust-folder-plugins (or set TILEGAME_TRUST_FOLDER_PLUGINS=1).\n",
                 Printable(path, TerminalTakesUtf8()).c_str());
}

ScopedPluginTrust::ScopedPluginTrust()
    : references(PluginTrust::Process().references),
      trustFolderPlugins(PluginTrust::Process().trustFolderPlugins),
      reported(PluginTrust::Process().reported) {}

ScopedPluginTrust::~ScopedPluginTrust() {
    PluginTrust& trust = PluginTrust::Process();
    trust.references = references;
    trust.trustFolderPlugins = trustFolderPlugins;
    trust.reported = reported;
    trust.checked = nullptr;
}
