#pragma once
// Where the generator writes: the game folder (the data set itself) and the contact-sheet
// folder (every picture again as PNG, for people to look at). Names are relative, with '/'.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class Canvas;
struct Box;
struct TextNote;
struct Texts;

class Output {
  public:
    Output(std::string gameDir, std::string sheetDir, const Texts& texts);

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
    // Notes a text box of the screen an animation composes: its ink must stay inside the frame
    // and off the `clear` boxes (pictures beside it).
    void NoteScreenText(const std::string& animation, const TextNote& note,
                        const std::vector<Box>& clear = {});
    // The text boxes noted so far, one a line: where, text, frame, ink, boxes to keep clear of.
    const std::string& TextBoxes() const { return textBoxes; }

    // Notes a box of a screen for the layout check; a name placed twice is one element of two
    // boxes.
    void Place(const std::string& screen, const std::string& name, const Box& box);
    // Notes that two elements of a screen are meant to overlap.
    void MayOverlap(const std::string& screen, const std::string& a, const std::string& b);
    // Notes a text that stands in a panel of a screen, its ink on the screen.
    void PanelText(const std::string& screen, const std::string& panel, const std::string& text,
                   const Box& ink);
    // The layout notes so far, one a line: "place", screen, name, box; "overlap", screen, the
    // two names; "text", screen, panel, text, ink.
    const std::string& Layouts() const { return layouts; }

    bool ok = true;
    std::vector<std::string> failures;
    const Texts& texts;  // what the set's pictures say, in its language

  private:
    std::string SheetName(const std::string& name) const;

    void NoteText(const std::string& where, const TextNote& note, const std::vector<Box>& clear);

    std::string gameDir;
    std::string sheetDir;
    std::string textBoxes;
    std::string layouts;
};
