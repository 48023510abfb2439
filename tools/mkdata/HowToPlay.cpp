/*
 * Builds the generated blocks of the how-to-play texts and puts them between their marker lines.
 * Roles read from a game folder go through HowToPlayBlocks, which formats them with the kind
 * values and the panels, and the resulting map goes to FillHowToPlayBlocks. Reading a block back
 * and filling it both locate it with FindBlock, so a block read from a filled text is the very
 * range that was written. Nothing is kept between calls.
 */
#include "tools/mkdata/HowToPlay.h"

#include <fstream>
#include <iterator>

#include "rules/HandEvaluator.h"
#include "rules/RoleTable.h"
#include "tools/mkdata/Texts.h"

namespace {

// Indexed by kind number like the glyphs and HandEvaluator::kindValue, so the order must stay the
// same in all three.
const char* const EnglishKind[KindCount] = {"sun",  "moon",  "fire", "water", "tree",
                                            "gold", "earth", "star", "flower"};

// The name the score panel shows, in Japanese and (for the English texts) with the English
// data set's name beside it.
std::string RoleName(const RoleRecord& role, bool english) {
    // The bound comes from the Japanese list, yet the English one is read at the same index: the
    // two must match in order and length.
    if (role.nameIndex < 0 || role.nameIndex >= static_cast<int>(JapaneseTexts().roles.size()))
        return "?";
    auto index = static_cast<std::size_t>(role.nameIndex);
    std::string name = JapaneseTexts().roles[index];
    if (english)
        name += " (" + EnglishTexts().roles[index] + ")";
    return name;
}

const std::string& KindGlyph(int kind) {
    return JapaneseTexts().tileGlyphs[static_cast<std::size_t>(kind)];
}

// The triples a role asks for: its kinds, the same kind counted, "any" for a free third.
std::string Triples(const RoleRecord& role, bool english) {
    // Counts runs, since a kind is compared with the last entry only: kinds 0, 0, 3 give (0, 2),
    // (3, 1) and in English "sun × 2, water" with their glyphs, while 0, 3, 0 would stay three
    // entries.
    std::vector<std::pair<int, int>> kinds;  // kind, times
    for (int kind : {role.kind1, role.kind2, role.kind3}) {
        if (kind < 0 || kind >= KindCount)
            continue;
        if (!kinds.empty() && kinds.back().first == kind)
            kinds.back().second += 1;
        else
            kinds.emplace_back(kind, 1);
    }
    std::string text;
    for (const auto& [kind, times] : kinds) {
        if (!text.empty())
            text += english ? ", " : "・";
        text += KindGlyph(kind);
        // The space has to be a std::string, as two plain character pointers cannot be added.
        if (english)
            text += std::string(" ") + EnglishKind[kind];
        if (times > 1)
            text += " × " + std::to_string(times);
    }
    // Only a negative third kind means a free triple; the loop above has already skipped it.
    if (role.kind3 < 0)
        text += english ? ", any kind" : "・どれでも";
    return text;
}

std::string KindsTable(bool english) {
    std::string text = english ? "| Kind | Value |\n|---|---|\n" : "| 種類 | 点数 |\n|---|---|\n";
    for (int kind = 0; kind < KindCount; ++kind) {
        text += "| " + KindGlyph(kind) + (english ? std::string(" ") + EnglishKind[kind] : "") +
                " | " + std::to_string(HandEvaluator::kindValue[kind]) + " |\n";
    }
    return text;
}

std::string RolesTable(const std::vector<RoleRecord>& roles, bool english) {
    std::string text = english ? "| Role | Triples | Points |\n|---|---|---|\n"
                               : "| 役 | 刻子 | 点数 |\n|---|---|---|\n";
    for (const RoleRecord& role : roles) {
        text += "| " + RoleName(role, english) + " | " + Triples(role, english) + " | " +
                std::to_string(role.points) + " |\n";
    }
    return text;
}

std::string KindsRoff() {
    std::string text;
    for (int kind = 0; kind < KindCount; ++kind) {
        // Each kind gets its own source line; the last ends the sentence with a full stop instead
        // of a comma.
        text += KindGlyph(kind) + " " + EnglishKind[kind] + " " +
                std::to_string(HandEvaluator::kindValue[kind]) +
                (kind + 1 < KindCount ? ",\n" : ".\n");
    }
    return text;
}

std::string RolesRoff(const std::vector<RoleRecord>& roles) {
    std::string text;
    for (const RoleRecord& role : roles) {
        // .TP takes the next line as the tag and the one after as its indented text. .BR sets its
        // arguments in turn bold and roman, so the quotes keep a name with spaces in one argument.
        text += ".TP\n.BR \"" + RoleName(role, true) + "\" \" (" + std::to_string(role.points) +
                " points)\"\n" + Triples(role, true) + "\n";
    }
    return text;
}

// The opening and closing marker lines of `name` in the text's own comment form.
std::pair<std::string, std::string> Markers(const std::string& text, const std::string& name) {
    // The newline belongs to the marker, so the block starts on the line below. Without a Markdown
    // opening the roff pair is returned unchecked; FindBlock finds out whether it is there.
    std::string markdown = "<!-- " + name + " -->\n";
    if (text.find(markdown) != std::string::npos)
        return {markdown, "<!-- /" + name + " -->\n"};
    return {".\\\" " + name + "\n", ".\\\" /" + name + "\n"};
}

}  // namespace

bool ReadGameRoles(const std::string& gameFolder, std::vector<RoleRecord>& roles) {
    std::ifstream in(gameFolder + "/SYSTEM/RULE.DAT", std::ios::binary);
    if (!in)
        return false;
    // The extra parentheses around the first iterator keep this a variable; without them it would
    // declare a function.
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    RoleTable table;
    // A table that loads but holds no roles counts as a failure too.
    if (!table.LoadFromMemory(file.data(), file.size()) || table.Count() == 0)
        return false;
    // Cleared only once the table has loaded, so a failure leaves the caller's list as it was.
    roles.clear();
    for (std::int32_t i = 0; i < table.Count(); ++i) {
        const Role& role = table[i];
        // The braces fill the record by position, so the order here must follow RoleRecord's.
        roles.push_back({role.kind1, role.kind2, role.kind3, role.points, role.nameIndex});
    }
    return true;
}

namespace {

// The how-to-play panels that end the story, as a numbered list of "heading: words".
std::string PanelsList(const Texts& texts, const std::string& after) {
    std::string list;
    int n = 0;
    for (const HowToPage& page : texts.howTo)
        list += std::to_string(++n) + ". **" + page.heading + "**" + after + page.body + "\n";
    return list;
}

}  // namespace

// The keys must equal the names in the marker lines. Each block is empty or ends in a newline,
// which keeps the closing marker on a line of its own.
std::map<std::string, std::string> HowToPlayBlocks(const std::vector<RoleRecord>& roles) {
    return {
        {"kinds-en", KindsTable(true)},
        {"roles-en", RolesTable(roles, true)},
        {"kinds-ja", KindsTable(false)},
        {"roles-ja", RolesTable(roles, false)},
        {"kinds-man", KindsRoff()},
        {"roles-man", RolesRoff(roles)},
        {"panels-en", PanelsList(EnglishTexts(), ": ")},
        {"panels-ja", PanelsList(JapaneseTexts(), "：")},
    };
}

namespace {

// Where the block `name` of `text` lies between its markers: false without both markers.
bool FindBlock(const std::string& text, const std::string& name, std::size_t& start,
               std::size_t& end) {
    auto [open, close] = Markers(text, name);
    start = text.find(open);
    if (start == std::string::npos)
        return false;
    // With "<!-- kinds-en -->" at position 0, start becomes 18, past the newline; if "old" is the
    // only line between, end is 22.
    start += open.size();
    // Searching from start passes over a closing marker that stands before the opening one.
    end = text.find(close, start);
    return end != std::string::npos;
}

}  // namespace

bool HowToPlayBlockIn(const std::string& text, const std::string& name, std::string& block) {
    std::size_t start = 0, end = 0;
    if (!FindBlock(text, name, start, end))
        return false;
    // Adjacent markers give an empty block and still true; without markers the caller's string is
    // untouched.
    block = text.substr(start, end - start);
    return true;
}

std::string FillHowToPlayBlocks(const std::string& text,
                                const std::map<std::string, std::string>& blocks) {
    std::string filled = text;
    for (const auto& [name, block] : blocks) {
        std::size_t start = 0, end = 0;
        // Positions are looked up afresh for each block, because a replacement shifts all that
        // follows. The markers stay in place, so a filled text can be filled again.
        if (FindBlock(filled, name, start, end))
            filled.replace(start, end - start, block);
    }
    return filled;
}
