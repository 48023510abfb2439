#pragma once
// Which image plug-ins may be loaded. A plug-in is native code that runs with the player's
// rights the moment it is loaded, and a game folder may come from anyone (a download, a copied
// folder, a disc image), so by default only the plug-in this program ships loads: the file
// itself, a link to it, or a byte-for-byte copy of it. The player can trust a game folder's own
// plug-ins for a run with TILEGAME_TRUST_FOLDER_PLUGINS=1 (the launcher's
// --trust-folder-plugins), for plug-ins of their own making.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileHandle.h"
#include "platform/NonCopyable.h"

// A plug-in file as it was read and checked: which file it was, and its bytes.
struct CheckedPlugin {
    FileIdentity identity;
    std::vector<std::uint8_t> bytes;
};

class PluginTrust {
  public:
    // The rule of this run: the shipped plug-in beside the program (installed: imgplugin.dll in
    // the program's folder; a build tree: SYSTEM/imgplugin.dll beside the program), and the
    // folder opt-in from the environment.
    static PluginTrust& Process();

    // Reads the plug-in at the real path `path` into `plugin` when it may be loaded: 1, or 0
    // when it cannot be read or is not trusted. The verdict is on the bytes read, so those bytes
    // are what loads (DynamicLibrary), never the file again. The first untrusted plug-in of a
    // run that this system could have loaded is named on standard error, with how to allow it.
    int ReadTrusted(const std::string& path, CheckedPlugin& plugin);
    // The shipped plug-in that the picture loader tries after the game folder's own, or empty.
    std::string Fallback();

    // Trusts the file at `path` as the shipped plug-in is trusted (it, links to it and copies
    // of it), without making it the fallback. Adding a path twice adds it once.
    void AddTrusted(const std::string& path);
    // The shipped plug-ins, replacing the ones found beside the program.
    void SetShipped(std::vector<std::string> paths);
    // Whether every plug-in is loaded, as before this check existed.
    void SetTrustFolderPlugins(bool trust);
    // Tests: runs with a plug-in's path each time one has passed the check, before it is
    // loaded, so that a test can change the file in between.
    void SetCheckedHook(std::function<void(const std::string& path)> hook);

  private:
    struct Reference {
        std::string path;
        bool shipped = false;
        FileIdentity identity;  // of the file at `path` when `bytes` were read
        std::vector<std::uint8_t> bytes;
    };

    PluginTrust();
    bool IsTrusted(const ReadOnlyFile& file, std::vector<std::uint8_t>& bytes);
    bool HasBytesOf(Reference& reference, const ReadOnlyFile& original,
                    const std::vector<std::uint8_t>& bytes);
    void ReportSkipped(const std::string& path, const ReadOnlyFile& file);

    std::vector<Reference> references;  // the shipped plug-ins first, then the added ones
    bool trustFolderPlugins = false;
    bool reported = false;
    std::function<void(const std::string& path)> checked;

    friend class ScopedPluginTrust;
};

// Tests: changes the process's rule for a scope and puts it back as it was.
class ScopedPluginTrust : NonCopyable {
  public:
    ScopedPluginTrust();
    ~ScopedPluginTrust();
    PluginTrust* operator->() { return &PluginTrust::Process(); }

  private:
    std::vector<PluginTrust::Reference> references;
    bool trustFolderPlugins;
    bool reported;
};
