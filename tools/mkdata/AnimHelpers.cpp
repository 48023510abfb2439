#include <cmath>

#include "tools/mkdata/Animations.h"

Cell TextCell(Atlas& atlas, const std::string& text, const TextStyle& style, int margin) {
    double w, h;
    MeasureText(atlas.Cr(), text, style, w, h);
    Cell cell = atlas.Take(static_cast<int>(std::ceil(w)) + 2 * margin,
                           static_cast<int>(std::ceil(h)) + 2 * margin);
    double x = style.align == Align::Left    ? cell.x + margin
               : style.align == Align::Right ? cell.x + cell.w - margin
                                             : cell.x + cell.w / 2.0;
    DrawText(atlas.Cr(), text, x, cell.y + cell.h / 2.0, style);
    return cell;
}

std::vector<AmkKeyRecord> FadeInOut(double x, double y, int in, int fade, int out) {
    std::vector<AmkKeyRecord> keys;
    if (in > 0)
        keys.push_back(Hidden(0, x, y));
    keys.push_back(Key(in, x, y, 1, 0, 0));
    keys.push_back(Key(in + fade, x, y, 1, 0, 1));
    if (out >= 0) {
        keys.push_back(Key(out - fade, x, y, 1, 0, 1));
        keys.push_back(Key(out, x, y, 1, 0, 0));
        keys.push_back(Hidden(out + 1, x, y));
    }
    return keys;
}

std::vector<AmkKeyRecord> Twinkle(double x, double y, int at, double size, bool additive) {
    std::vector<AmkKeyRecord> keys = {Hidden(0, x, y), Key(at, x, y, 0.2 * size, 0, 1, ease::Out),
                                      Key(at + 14, x, y, size, 60, 1),
                                      Key(at + 34, x, y, 0.3 * size, 150, 0),
                                      Hidden(at + 35, x, y)};
    for (std::size_t i = 1; i + 1 < keys.size(); ++i)
        keys[i].additive = additive ? 1 : 0;
    return keys;
}
