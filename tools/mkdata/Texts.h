#pragma once
// Every text the data set draws, in one table per language, with the face it is drawn in.

#include <array>
#include <string>
#include <vector>

// A panel of the how-to-play: its heading and a few lines.
struct HowToPage {
    std::string heading, body;
};

struct Texts {
    std::string code;   // "ja", "en"
    std::string face;   // pango family list
    std::string quote;  // how a line of speech begins in the story

    // Our logo, the title.
    std::string studio, studioCaption;
    std::string title, trial, tagline;
    std::string subtitle;  // under the logo where the logo's script is not the language's
    // The story's pages and the ending.
    std::vector<std::string> prologue, epilogue;
    std::string theEnd;
    std::vector<HowToPage> howTo;  // after the prologue, in order
    std::string defeat;            // the cat's words on the ending's first picture
    // The closing notice.
    std::string noticeTitle, noticeBody, noticeHint;
    // The match: the opening and its dealer decision, calls, banners and plates.
    std::string letsPlay, dealerHeading, dealerQuestion;
    std::string reachCall, ponCall, selfDrawnCall, discardCall;
    std::string roundOver, roundOverNote;
    std::string charmGlyph, blocked, dealerBadge;
    std::string playerName, opponentName;
    std::string drawPrompt, greeting, wallLeft;
    std::string surprised, puzzled;  // the marks over the cat's head
    // Button captions in the rows of the button picture: item, pon, reach, win, odd, even.
    std::array<std::string, 6> buttons;
    // The score panel: role names by name index, then the four labels.
    std::array<std::string, 19> roles;
    std::string selfDrawn, reach, basePoints, total;
    // The glyph on each tile kind's face.
    std::array<std::string, 10> tileGlyphs;
};

const Texts& JapaneseTexts();
const Texts& EnglishTexts();
// The table of a language code ("ja", "en"); null for any other.
const Texts* TextsFor(const std::string& code);
