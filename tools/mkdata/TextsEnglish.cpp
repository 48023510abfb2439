// The data set's texts in English, written for readers new to the game: the calls it has
// buttons for (pon, reach) keep their names, which the how-to-play explains; the wins say what
// happened in plain words; the cat keeps her way of talking.

#include "tools/mkdata/Texts.h"

// Builds the English text table on the first call and returns a reference to that one constant
// object on every later call. The lambda fills a local Texts field by field, so a field left out
// still compiles and merely stays empty. The table lives until the program ends, which lets Output
// hold a plain reference to it while the drawing code reads single fields. Position carries
// meaning in the arrays, so their order has to agree with the Japanese table.
const Texts& EnglishTexts() {
    static const Texts texts = [] {
        Texts t;
        // TextsFor compares its argument with a literal of its own, not with this field, so the
        // two have to be changed together.
        t.code = "en";
        // Glyphs the Latin face lacks (the tiles' kanji, the charm's) come from the Japanese.
        t.face = "DejaVu Sans,VL Gothic";
        // Speech in the story opens with this same mark: the fourth and fifth lines of the
        // prologue do, the narration around them does not.
        t.quote = "“";
        t.studio = "Tilegame Workshop";
        t.studioCaption = "PRESENTS";
        // The logo stays in katakana here too, so it needs the second face of the list.
        t.title = "ヌバリエ";
        t.subtitle = "Nubarie: Tiles by Moonlight";
        t.trial = "— Trial Edition —";
        t.tagline = "Mike the calico cat and a game of tiles under the moon";
        t.prologue = {"The moon was full and bright that night.",
                      "At an old teahouse below the hills,",
                      "a cat called out to you.",
                      "“You there! Fancy a game, meow?”",
                      "“Win, and my treasure is yours, nya.”",
                      "This was Mike (mee-keh), a calico",
                      "no one in these parts had ever beaten."};
        t.epilogue = {"“A promise is a promise. This is for you, meow.”",
                      "Mike hands you a little bell full of moonlight.",
                      "“Let's play again. Next time I won't lose, nya!”",
                      "Whenever it rings, you remember that night."};
        t.theEnd = "— The End —";
        // These pages quote the captions in `buttons` and the wild tile's glyph, the last of
        // `tileGlyphs`, so a change there has to be repeated here.
        t.howTo = {
            {"Draw, then discard",
             "Click the wall to draw a tile, or right-click anywhere. Then click one of your "
             "tiles to discard it."},
            {"Win",
             "Nine tiles in three sets of three of a kind win; 福 is wild. When Win lights "
             "up, press it: on your own draw, or on Mike's last discard."},
            {"Pon and Reach",
             "Pon takes Mike's last discard to make three of a kind with two of yours. Reach: one "
             "tile short of a win, press it, then discard. A win then scores 1000 more."},
            {"The charm and the score",
             "The charm stays dark in this trial; where it lights, it works once: Mike can no "
             "longer win on your discards. After a win, click to close the score panel."}};
        t.defeat = "“Nya-nya?! You got me, meow!\nYou really are good…”";
        t.noticeTitle = "This is the end of the trial";
        t.noticeBody =
            "Thank you for playing all the way to the end.\n"
            "How did you like your games with Mike?\n"
            "See you again some moonlit night!";
        t.noticeHint = "Click to quit";
        t.letsPlay = "Let's play!";
        t.dealerHeading = "Who deals first?";
        t.dealerQuestion = "Will the die come up\nodd or even?";
        t.reachCall = "Reach!";
        t.ponCall = "Pon!";
        t.selfDrawnCall = "Self-drawn win!";
        t.discardCall = "Win!";
        t.roundOver = "No winner";
        t.roundOverNote = "The wall has run out: this round is a draw";
        t.charmGlyph = "守";
        t.blocked = "Blocked";
        t.dealerBadge = "D";
        t.playerName = "You";
        t.opponentName = "Mike";
        t.drawPrompt = "Click the wall to draw";
        t.greeting = "A game with Mike, meow?\nI won't go easy, nya!";
        t.wallLeft = "Left";
        t.surprised = "!";
        t.puzzled = "!?";
        t.buttons = {"Charm", "Pon", "Reach", "Win", "Odd", "Even"};
        // Indexed by a role's nameIndex: {2, 3, -1}, fire with water, has nameIndex 14 and so
        // shows "Fire and Water". The panel gives a name a frame 166 pixels wide (222 - 30 - 26),
        // and a longer one is shrunk or wrapped.
        t.roles = {"Three Lights", "Clear Skies",   "El Dorado",    "Full Moon",  "Starry Sky",
                   "Full Bloom",   "Forest",        "Harvest",      "Forge Fire", "Sunlit Woods",
                   "Moonflower",   "Starlit Night", "Sun and Moon", "Blossoms",   "Fire and Water",
                   "Earth",        "Ocean",         "Blaze",        "Grove"};
        t.selfDrawn = "Self-drawn win";
        t.reach = "Reach";
        t.basePoints = "Base points";
        t.total = "Total";
        // The tiles keep their kanji, as mahjong tiles do abroad; the emblems tell them apart.
        t.tileGlyphs = {"日", "月", "火", "水", "木", "金", "土", "星", "花", "福"};
        return t;
    }();
    return texts;
}
