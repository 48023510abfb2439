/*
 * Renders frames of an animation with cairo. For a requested frame, DrawAnimationFrame asks
 * Evaluate for a track's state between its keys and paints the track's part from its picture with
 * that state; later tracks land on top of earlier ones. RenderStrip repeats this for a list of
 * frames on one new canvas, as labelled thumbnails four to a row.
 */
#include "tools/mkdata/Compositor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/mkdata/Palette.h"

namespace {

AmkKeyRecord Evaluate(const std::vector<AmkKeyRecord>& keys, int f) {
    if (keys.empty())
        return Hidden(0);
    // Expects the keys in ascending frame order and looks for the last one at or before f. With
    // keys at 0, 10 and 20, frame 14 picks the one at 10, and below t is 4 and span 10.
    std::size_t k = keys.size() - 1;
    while (k > 0 && f < keys[k].frame)
        --k;
    AmkKeyRecord state = keys[k];
    if (f == keys[k].frame || k == keys.size() - 1)
        return state;
    const AmkKeyRecord& a = keys[k];
    const AmkKeyRecord& b = keys[k + 1];
    double span = b.frame - a.frame, t = f - a.frame;
    double w;
    // Halfway through a span of 10, w is 5 for Linear, about 7.07 for Out and about 2.93 for In.
    // It is still in frames; mix divides by the span.
    double theta = t / span * 90 * 0.01745327777777778;
    switch (a.easing) {
        case ease::Linear:
            w = t;
            break;
        case ease::Out:
            w = std::sin(theta) * span;
            break;
        case ease::In:
            w = (1 - std::cos(theta)) * span;
            break;
        default:
            // Any other easing holds the key's values until the next key.
            return state;
    }
    auto mix = [&](float av, float bv) { return static_cast<float>(av + (bv - av) / span * w); };
    state.x = mix(a.x, b.x);
    state.y = mix(a.y, b.y);
    state.scale = mix(a.scale, b.scale);
    state.rotation = mix(a.rotation, b.rotation);
    state.alpha = mix(a.alpha, b.alpha);
    return state;
}

}  // namespace

void DrawAnimationFrame(cairo_t* cr, const AnimBuilder& anim, int frame, double x, double y) {
    int f = std::max(0, frame);
    for (const AmkTrackRecord& track : anim.file.tracks) {
        AmkKeyRecord s = Evaluate(track.keys, f);
        if (!s.visible)
            continue;
        const AmkPartRecord& p = anim.file.parts[track.part];
        const Canvas& picture = *anim.pictures[p.texture];
        cairo_save(cr);
        // Cairo applies the last transform first, so the part is scaled and rotated about its
        // pivot and only then moved.
        cairo_translate(cr, x + s.x, y + s.y);
        cairo_rotate(cr, s.rotation * M_PI / 180);
        cairo_scale(cr, s.scale, s.scale);
        cairo_rectangle(cr, -p.pivotX, -p.pivotY, p.width, p.height);
        cairo_clip(cr);
        // Puts source pixel (srcX, srcY) on the part's top left corner: with source 64, 0 and
        // pivot 16, 16 the picture's origin lies at -80, -16.
        cairo_set_source_surface(cr, picture.surface, -p.pivotX - p.srcX, -p.pivotY - p.srcY);
        if (s.additive)
            cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_paint_with_alpha(cr, std::clamp(static_cast<double>(s.alpha), 0.0, 1.0));
        cairo_restore(cr);
    }
}

std::unique_ptr<Canvas> RenderStrip(const AnimBuilder& anim, const SheetView& view) {
    const int w = 320, h = 240, label = 22, perRow = 4;
    int count = static_cast<int>(view.frames.size());
    int rows = (count + perRow - 1) / perRow;
    auto strip = std::make_unique<Canvas>(std::min(count, perRow) * w, rows * (h + label));
    cairo_t* cr = strip->cr;
    SetColour(cr, 0x202020);
    cairo_paint(cr);
    for (int i = 0; i < count; ++i) {
        double ox = (i % perRow) * w, oy = (i / perRow) * (h + label);
        cairo_save(cr);
        cairo_rectangle(cr, ox, oy, w, h);
        cairo_clip(cr);
        cairo_translate(cr, ox, oy);
        cairo_scale(cr, w / 800.0, h / 600.0);
        if (view.background) {
            cairo_set_source_surface(cr, view.background->surface, 0, 0);
            cairo_paint(cr);
        } else {
            SetColour(cr, palette::White);
            cairo_paint(cr);
        }
        if (view.scale != 1) {
            // Moving before scaling keeps view.x and view.y in 800 by 600 screen coordinates,
            // while the tracks' own offsets grow with the scale.
            cairo_translate(cr, view.x, view.y);
            cairo_scale(cr, view.scale, view.scale);
            DrawAnimationFrame(cr, anim, view.frames[i], 0, 0);
        } else {
            DrawAnimationFrame(cr, anim, view.frames[i], view.x, view.y);
        }
        cairo_restore(cr);
        TextStyle style;
        style.size = 14;
        style.colour = palette::White;
        DrawText(cr, "frame " + std::to_string(view.frames[i]), ox + w / 2.0, oy + h + label / 2.0,
                 style);
    }
    return strip;
}
