/*
 * Formats the shell's messages and shows them, with the English text passed along when the first
 * two bytes of the language file say so.
 */
#include "app/Messages.h"

#include <cstdio>

#include "app/Window.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"

bool IsEnglishMarker(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 2 && bytes[0] == 'e' && bytes[1] == 'n';
}

bool DataSetIsEnglish() {
    std::vector<std::uint8_t> bytes;
    return ReadDataFile(LanguageFile, bytes) && IsEnglishMarker(bytes);
}

int ShowAppMessage(WindowHandle window, const char* text, const char* caption,
                   const std::string& english) {
    ChangeCursorCount(1);
    ShowMessageBox(window, text, caption, DataSetIsEnglish() ? english.c_str() : nullptr);
    return 1;
}

// Both texts are passed whatever the data set, and each names the working folder. The caller ends
// the program on false.
bool CheckGameFolder(WindowHandle window) {
    if (IsDataFolder("SYSTEM"))
        return true;
    std::string folder = WorkingFolder();
    ChangeCursorCount(1);
    ShowMessageBox(window, FormatLoadFailure(NoGameFolderFormat, folder.c_str()).c_str(),
                   NoGameFolderCaption,
                   FormatLoadFailure(NoGameFolderEnglish, folder.c_str()).c_str());
    return false;
}

std::string FormatLoadFailure(const char* format, const char* fileName) {
    // Names read from data files are in code page 932; the box shows UTF-8.
    std::string name = DataNameToUtf8(fileName);
    // The first call only measures, the second writes. "[%s]" with "a.bmp" measures 7, so the
    // buffer takes 8 for the terminating zero, which is then dropped.
    int length = std::snprintf(nullptr, 0, format, name.c_str());
    // On a formatting error the bare format is returned, its %s unfilled.
    if (length < 0)
        return format;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, name.c_str());
    text.pop_back();
    return text;
}
