#pragma once
// Describes one animation of the set as the AMK writer's records, together with the pictures
// its textures name.

#include <memory>
#include <string>
#include <vector>

#include "tools/datakit/AmkWriter.h"
#include "tools/mkdata/Canvas.h"

class Output;

// A rectangle of a texture picture.
struct Cell {
    int x = 0, y = 0, w = 0, h = 0;
    Box ink;  // of a text cell: the text's ink, from the cell's corner
};

// A texture picture filled shelf by shelf, left to right, with a gap between cells.
class Atlas {
  public:
    Atlas(int width, int height);
    // A free cell of w x h, the picture made taller when it is full; aborts the generator when
    // the cell is wider than the picture (a fault of ours).
    Cell Take(int w, int h);
    cairo_t* Cr() const { return canvas->cr; }

    std::shared_ptr<Canvas> canvas;

  private:
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
};

namespace ease {
constexpr std::int32_t Linear = 0, Out = 1, In = 2, Hold = 3;
}

// A key with everything given; `visible` 1 and no additive blending unless said.
AmkKeyRecord Key(int frame, double x, double y, double scale = 1, double rotation = 0,
                 double alpha = 1, std::int32_t easing = ease::Linear);
// The same key drawn with additive blending.
AmkKeyRecord Glow(int frame, double x, double y, double scale = 1, double rotation = 0,
                  double alpha = 1, std::int32_t easing = ease::Linear);
// A key that hides the part.
AmkKeyRecord Hidden(int frame, double x = 0, double y = 0);

class AnimBuilder {
  public:
    explicit AnimBuilder(int frameCount);

    // A texture named `name` (UTF-8, relative to the animation's folder; .mst or .png).
    int Texture(const std::string& name, std::shared_ptr<Canvas> picture);
    // A part cut from `cell` of texture `texture`, its pivot given from the cell's corner.
    int Part(int texture, const Cell& cell, int pivotX, int pivotY);
    // The same with the pivot in the middle of the cell.
    int CentredPart(int texture, const Cell& cell);
    // A track for `part` with its keys (in frame order).
    void Track(int part, std::vector<AmkKeyRecord> keys);
    int Sound(const std::string& name);
    void Cue(int frame, int sound);

    AmkFile file;
    std::vector<std::string> textureNames;  // UTF-8, '/' separated
    std::vector<std::shared_ptr<Canvas>> pictures;
};

// The name of an animation's own texture picture: "G_PON.amk" draws from "G_PON.mst".
std::string MstBeside(const std::string& animationName);

// The game-folder name in the code-page-932 form the AMK file stores ('\\' separators).
std::string DataName(const std::string& utf8);

// Writes "<folder>/<name>" and its textures into the game folder (the textures also onto the
// contact sheet; the animation strips are drawn by the data test on the OpenGL back end).
void WriteAnimation(Output& out, const std::string& folder, const std::string& name,
                    const AnimBuilder& anim);
