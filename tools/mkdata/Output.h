#pragma once
// Where the generator writes: the game folder (the data set itself) and the contact-sheet
// folder (every picture again as PNG, for people to look at). Names are relative, with '/'.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class Canvas;

class Output {
  public:
    Output(std::string gameDir, std::string sheetDir);

    // An MST picture in the game folder, and its PNG on the contact sheet.
    void Mst(const std::string& name, const Canvas& canvas);
    // A PNG picture in the game folder (read by the image library), and on the contact sheet.
    void Png(const std::string& name, const Canvas& canvas);
    // Any other file of the set.
    void Bytes(const std::string& name, std::span<const std::uint8_t> bytes);
    // A PNG on the contact sheet only.
    void Sheet(const std::string& name, const Canvas& canvas);
    // A file beside the contact sheet, not part of the set.
    void SheetBytes(const std::string& name, std::span<const std::uint8_t> bytes);

    std::string GamePath(const std::string& name) const { return gameDir + "/" + name; }
    // The same path with its folders made, for a file another writer makes.
    std::string NewGameFile(const std::string& name) const;
    // Notes a file that could not be written.
    void Check(bool written, const std::string& path);

    bool ok = true;
    std::vector<std::string> failures;

  private:
    std::string SheetName(const std::string& name) const;

    std::string gameDir;
    std::string sheetDir;
};
