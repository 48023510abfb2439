// The plug-in trust rule on a POSIX system: files are told apart by device and inode, copies by
// their bytes, and the shipped plug-in is found beside the program through /proc/self/exe.

#include "platform/pluginhost/PluginTrust.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

std::string ProgramFolder() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    std::string path(buffer, static_cast<std::size_t>(n));
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // A program in the root folder (the browser's virtual file system) has "/" for its folder.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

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

// A name as it can be shown on a terminal: a folder from elsewhere may hold any bytes.
std::string Printable(const std::string& path) {
    std::string shown = path;
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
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

int PluginTrust::OpenTrusted(const std::string& path, ReadOnlyFile& file) {
    if (!file.Open(path))
        return 0;
    if (trustFolderPlugins || IsTrusted(file))
        return 1;
    ReportSkipped(path, file);
    file.Close();
    return 0;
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
    verdicts.clear();
}

void PluginTrust::SetShipped(std::vector<std::string> paths) {
    std::erase_if(references, [](const Reference& r) { return r.shipped; });
    std::vector<Reference> shipped;
    for (std::string& path : paths)
        shipped.push_back({std::move(path), true, {}, {}});
    references.insert(references.begin(), shipped.begin(), shipped.end());
    verdicts.clear();
}

void PluginTrust::SetTrustFolderPlugins(bool trust) {
    trustFolderPlugins = trust;
}

bool PluginTrust::IsTrusted(const ReadOnlyFile& file) {
    auto known = verdicts.find(file.Identity());
    if (known != verdicts.end())
        return known->second;
    bool trusted = std::any_of(references.begin(), references.end(),
                               [&](Reference& r) { return MatchesReference(r, file); });
    verdicts[file.Identity()] = trusted;
    return trusted;
}

bool PluginTrust::MatchesReference(Reference& reference, const ReadOnlyFile& file) {
    ReadOnlyFile original;
    if (!original.Open(reference.path))
        return false;
    if (original.Identity().SameFile(file.Identity()))
        return true;  // the file itself, or a link to it
    if (original.Identity().size != file.Identity().size)
        return false;
    // A copy: the same bytes. They are compared whole rather than by a digest of them, which a
    // crafted file could share.
    if (reference.identity != original.Identity() || reference.bytes.empty()) {
        reference.bytes.clear();
        if (!original.ReadAll(reference.bytes))
            return false;
        reference.identity = original.Identity();
    }
    std::vector<std::uint8_t> candidate;
    return file.ReadAll(candidate) && candidate == reference.bytes;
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
                 Printable(path).c_str());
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
    trust.verdicts.clear();
}
