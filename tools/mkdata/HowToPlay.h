#pragma once
// The tables of the how-to-play texts (README, manual page), made from the game's own numbers:
// each kind's value from the rules, and the roles from a role table as "SYSTEM\\RULE.DAT" holds
// it, named as the score panels of the Japanese and English sets name them. The texts keep each
// table between two marker lines, so that a tool can write it and a test can hold it to the data
// set.

#include <map>
#include <string>
#include <vector>

#include "tools/datakit/RoleTableWriter.h"

// The role table of a game folder (its "SYSTEM/RULE.DAT", read by the game's reader); false
// when there is none the game would take.
bool ReadGameRoles(const std::string& gameFolder, std::vector<RoleRecord>& roles);

// The generated blocks by marker name: kinds-en, roles-en, kinds-ja, roles-ja, and the story's
// closing how-to-play panels panels-en and panels-ja (Markdown), and kinds-man and roles-man
// (the manual page's roff).
std::map<std::string, std::string> HowToPlayBlocks(const std::vector<RoleRecord>& roles);

// The lines between the markers of block `name` in `text`; false when the text lacks them.
bool HowToPlayBlockIn(const std::string& text, const std::string& name, std::string& block);

// `text` with the lines between each block's opening and closing marker replaced by the block:
// "<!-- name -->" and "<!-- /name -->" in Markdown, ".\" name" and ".\" /name" in roff. Markers
// that the text lacks are left out.
std::string FillHowToPlayBlocks(const std::string& text,
                                const std::map<std::string, std::string>& blocks);
