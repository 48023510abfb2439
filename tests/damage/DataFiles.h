#pragma once
// Every file the program reads from the default data set, with what the program does when it
// cannot read it: which scene reads it first, and the message and exit status that follow.

#include <string>
#include <vector>

enum class Refusal {
    Cursor,     // the cursor message, status 255
    FirstLoad,  // the first scene's load message with the file's name, status 255
    LaterLoad,  // a later scene's load message with the file's name, status 0
    PlaysOn,    // not an error: the program plays on without it
};

struct DataFile {
    std::string path;  // relative to the game folder, '/' separated
    Refusal refusal;
    const char* shownName;  // the name in the message (null for the cursor and PlaysOn)
    const char* scene;      // the scene that reads it first ("start" for Initialize)
};

const std::vector<DataFile>& DataFiles();
// The one file of the table that only the English data set has.
inline constexpr const char* LanguageMark = "SYSTEM/LANGUAGE.TXT";

// What standard error must hold when the file is refused.
std::string ExpectedMessage(const DataFile& file);
// The English line under it with the English data set.
std::string ExpectedEnglish(const DataFile& file);
// The exit status when the file is refused.
int ExpectedStatus(const DataFile& file);
