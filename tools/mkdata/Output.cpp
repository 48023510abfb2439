/*
 * Writes the data set's files to the game folder and a PNG copy of each picture to the contact
 * sheet folder, while gathering tab-separated records of texts and screen boxes in memory. File
 * writes make the parent folder first and then hand their result to Check, so a failed write is
 * recorded and the run goes on.
 */
#include "tools/mkdata/Output.h"

#include <cstdio>
#include <filesystem>

#include "tools/datakit/MstWriter.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/TextLayout.h"

namespace {

// The error is dropped on purpose: if the folder cannot be made, the write that follows fails and
// Check notes the path.
void MakeParent(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
}

std::string BoxText(const Box& b) {
    char text[96];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", b.x, b.y, b.w, b.h);
    return text;
}

}  // namespace

Output::Output(std::string game, std::string sheet, const Texts& language)
    : texts(language), gameDir(std::move(game)), sheetDir(std::move(sheet)) {}

// Makes the folder but not the file, so the path can go straight to a writer that expects its
// folder to exist.
std::string Output::NewGameFile(const std::string& name) const {
    std::string path = GamePath(name);
    MakeParent(path);
    return path;
}

// A later success does not set ok back to true.
void Output::Check(bool written, const std::string& path) {
    if (!written) {
        ok = false;
        failures.push_back(path);
    }
}

// Flattens the path into one folder and keeps the old extension, so pictures differing only in it
// stay apart.
std::string Output::SheetName(const std::string& name) const {
    std::string flat = name;
    for (char& c : flat)
        if (c == '/')
            c = '_';
    return sheetDir + "/" + flat + ".png";
}

void Output::NoteScreenText(const std::string& animation, const TextNote& note,
                            const std::vector<Box>& clear) {
    NoteText(animation + " (screen)", note, clear);
}

void Output::NoteText(const std::string& where, const TextNote& note,
                      const std::vector<Box>& clear) {
    // A tab would start a new field and a newline a new record, so both become spaces.
    std::string text = note.text;
    for (char& c : text)
        if (c == '\n' || c == '\t')
            c = ' ';
    textBoxes += where + "\t" + text + "\t" + BoxText(note.frame) + "\t" + BoxText(note.ink);
    // The clear boxes come last because their number varies.
    for (const Box& box : clear)
        textBoxes += "\t" + BoxText(box);
    textBoxes += "\n";
}

// The first word tells the record kinds apart. A name placed twice on a screen, like the two parts
// of a discard tray, gives two records.
void Output::Place(const std::string& screen, const std::string& name, const Box& box) {
    layouts += "place\t" + screen + "\t" + name + "\t" + BoxText(box) + "\n";
}

void Output::MayOverlap(const std::string& screen, const std::string& a, const std::string& b) {
    layouts += "overlap\t" + screen + "\t" + a + "\t" + b + "\n";
}

void Output::PanelText(const std::string& screen, const std::string& panel, const std::string& text,
                       const Box& ink) {
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\t')
            c = ' ';
    layouts += "text\t" + screen + "\t" + panel + "\t" + line + "\t" + BoxText(ink) + "\n";
}

void Output::Mst(const std::string& name, const Canvas& canvas) {
    // A short match search keeps the whole set within a few seconds; the pictures are mostly
    // flat colour, so longer chains gain little.
    LzssEncodeOptions options;
    options.maxChain = 24;
    std::vector<std::uint8_t> file = EncodeMst(canvas.width, canvas.height, canvas.Rgba(), options);
    Bytes(name, file);
    Sheet(name, canvas);
}

void Output::Png(const std::string& name, const Canvas& canvas) {
    std::string path = NewGameFile(name);
    Check(canvas.SavePng(path), path);
    Sheet(name, canvas);
}

void Output::Bytes(const std::string& name, std::span<const std::uint8_t> bytes) {
    std::string path = NewGameFile(name);
    Check(SaveFileBytes(path, bytes) == 1, path);
}

// Appends the canvas's text notes on every call, so sheeting a picture twice would record them
// twice.
void Output::Sheet(const std::string& name, const Canvas& canvas) {
    for (const TextNote& note : canvas.notes)
        NoteText(name, note, {});
    std::string path = SheetName(name);
    MakeParent(path);
    Check(canvas.SavePng(path), path);
}

// Unlike SheetName, this keeps slashes as subfolders and adds no extension.
void Output::SheetBytes(const std::string& name, std::span<const std::uint8_t> bytes) {
    std::string path = sheetDir + "/" + name;
    MakeParent(path);
    Check(SaveFileBytes(path, bytes) == 1, path);
}
