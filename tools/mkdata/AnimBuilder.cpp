/*
 * Gathers an animation's records and pictures in memory and writes them out at the end. Data flows
 * by index: cells taken from an Atlas are drawn on, its canvas goes to Texture, that index goes to
 * Part, and the part's index goes to Track; Sound gives the index for Cue in the same way. Names
 * are kept twice, in code page 932 inside the records and in UTF-8 for the output paths. Input
 * that cannot be placed or converted ends the generator with a message.
 */
#include "tools/mkdata/AnimBuilder.h"

#include <cstdio>
#include <cstdlib>

#include "tools/mkdata/Output.h"

Atlas::Atlas(int width, int height) : canvas(std::make_shared<Canvas>(width, height)) {}

// Cells fill the current shelf from the left, and the tallest one sets where the next shelf
// begins. In a picture 1024 wide, an 800 x 110 cell lies at (0, 0); a following cell of up to 222
// fits beside it at x 802, and a wider one starts a shelf at y 112.
Cell Atlas::Take(int w, int h) {
    const int gap = 2;
    if (shelfX + w > canvas->width) {
        shelfX = 0;
        shelfY += shelfHeight + gap;
        shelfHeight = 0;
    }
    // Longer texts of some languages need more room: the picture grows in whole doublings.
    while (w <= canvas->width && shelfY + h > canvas->height && canvas->height < 4096)
        canvas->GrowTo(canvas->height * 2);
    // Reached by a cell wider than the picture, which growing cannot help, or when the height has
    // already reached the 4096 limit.
    if (w > canvas->width || shelfY + h > canvas->height) {
        std::fprintf(stderr, "mkdata: no room for %d x %d in a %d x %d animation picture\n", w, h,
                     canvas->width, canvas->height);
        std::abort();
    }
    Cell cell{shelfX, shelfY, w, h, {}};
    shelfX += w + gap;
    shelfHeight = std::max(shelfHeight, h);
    return cell;
}

// Leaves `visible` and `additive` at the record's own defaults; Glow and Hidden start from this
// key and change one of them.
AmkKeyRecord Key(int frame, double x, double y, double scale, double rotation, double alpha,
                 std::int32_t easing) {
    AmkKeyRecord key;
    key.frame = frame;
    key.x = static_cast<float>(x);
    key.y = static_cast<float>(y);
    key.scale = static_cast<float>(scale);
    key.rotation = static_cast<float>(rotation);
    key.alpha = static_cast<float>(alpha);
    key.easing = easing;
    return key;
}

AmkKeyRecord Glow(int frame, double x, double y, double scale, double rotation, double alpha,
                  std::int32_t easing) {
    AmkKeyRecord key = Key(frame, x, y, scale, rotation, alpha, easing);
    key.additive = 1;
    return key;
}

// The position is given so that a hidden key can sit where its neighbouring keys are.
AmkKeyRecord Hidden(int frame, double x, double y) {
    AmkKeyRecord key = Key(frame, x, y, 1, 0, 0, ease::Hold);
    key.visible = 0;
    return key;
}

AnimBuilder::AnimBuilder(int frameCount) {
    file.frameCount = frameCount;
}

// The three lists grow together, because WriteAnimation pairs names and pictures by index. The
// canvas is shared, not copied, so drawing done on it after this call still reaches the file.
int AnimBuilder::Texture(const std::string& name, std::shared_ptr<Canvas> picture) {
    file.textures.push_back(DataName(name));
    textureNames.push_back(name);
    pictures.push_back(std::move(picture));
    return static_cast<int>(file.textures.size()) - 1;
}

int AnimBuilder::Part(int texture, const Cell& cell, int pivotX, int pivotY) {
    file.parts.push_back({texture, cell.x, cell.y, cell.w, cell.h, pivotX, pivotY});
    return static_cast<int>(file.parts.size()) - 1;
}

// Whole-number halves: a 56 x 72 cell gets its pivot at (28, 36), and an odd size rounds down.
int AnimBuilder::CentredPart(int texture, const Cell& cell) {
    return Part(texture, cell, cell.w / 2, cell.h / 2);
}

// A part may have several tracks, as the doubled ring of ItemEffect does.
void AnimBuilder::Track(int part, std::vector<AmkKeyRecord> keys) {
    AmkTrackRecord track;
    track.part = part;
    track.keys = std::move(keys);
    file.tracks.push_back(std::move(track));
}

// Adds an entry on every call, so a sound used by several cues should be added once and its index
// kept.
int AnimBuilder::Sound(const std::string& name) {
    file.sounds.push_back(DataName(name));
    return static_cast<int>(file.sounds.size()) - 1;
}

void AnimBuilder::Cue(int frame, int sound) {
    file.events.push_back({frame, sound});
}

// Without a dot rfind gives npos, the whole name is kept and ".mst" is simply added.
std::string MstBeside(const std::string& animationName) {
    return animationName.substr(0, animationName.rfind('.')) + ".mst";
}

std::string DataName(const std::string& utf8) {
    // The few Japanese characters the set's file names use, in code page 932.
    struct Glyph {
        const char* utf8;
        const char* cp932;
    };
    static const Glyph glyphs[] = {{"ミ", "\x83\x7E"}, {"ケ", "\x83\x50"}, {"鈴", "\x97\xE9"},
                                   {"ニ", "\x83\x6A"}, {"ャ", "\x83\x83"}, {"ッ", "\x83\x62"},
                                   {"ソ", "\x83\x5C"}, {"ワ", "\x83\x8F"}};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        // Unsigned, because a plain char may be negative for bytes from 0x80 up and would then
        // pass the ASCII test.
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += c == '/' ? '\\' : static_cast<char>(c);
            ++i;
            continue;
        }
        bool found = false;
        for (const Glyph& g : glyphs) {
            std::string u = g.utf8;
            if (utf8.compare(i, u.size(), u) == 0) {
                out += g.cp932;
                // Skips the whole UTF-8 sequence, so the next round starts on the first byte of a
                // character.
                i += u.size();
                found = true;
                break;
            }
        }
        if (!found) {
            std::fprintf(stderr, "mkdata: no code page 932 form for a character of %s\n",
                         utf8.c_str());
            // Stopping here keeps a name that differs from the intended one out of the data set.
            std::abort();
        }
    }
    return out;
}

void WriteAnimation(Output& out, const std::string& folder, const std::string& name,
                    const AnimBuilder& anim) {
    out.Bytes(folder + "/" + name, AmkBytes(anim.file));
    for (std::size_t i = 0; i < anim.pictures.size(); ++i) {
        const std::string& texture = anim.textureNames[i];
        std::string path = folder + "/" + texture;
        // The length test comes first because the subtraction is unsigned and would wrap for a
        // shorter name. The comparison is case-sensitive, and anything but ".png" is written as
        // MST.
        bool png = texture.size() > 4 && texture.compare(texture.size() - 4, 4, ".png") == 0;
        if (png)
            out.Png(path, *anim.pictures[i]);
        else
            out.Mst(path, *anim.pictures[i]);
    }
}
