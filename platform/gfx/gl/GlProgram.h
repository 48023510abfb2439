#pragma once
// The one shader program of the OpenGL device: the fixed-function work the game relies on —
// pre-transformed or world/view/projection vertices with Direct3D's pixel centres and depth
// range, and stage 0's colour and alpha operations (modulate, select) on texel and vertex colour.

#include <cstdint>

#include "platform/NonCopyable.h"
#include "platform/gfx/Matrix.h"

// Compiles the two shaders, each source after `prelude`, and starts linking them without
// waiting for the result (a browser's graphics process compiles while the program goes on).
unsigned StartGlProgram(const char* prelude, const char* vertexSource, const char* fragmentSource);
// Waits for a started link: the program, or 0 (deleted) when it failed.
unsigned FinishGlProgram(unsigned program);
// Both at once.
unsigned LinkGlProgram(const char* prelude, const char* vertexSource, const char* fragmentSource);

class GlProgram : NonCopyable {
  public:
    GlProgram() = default;
    ~GlProgram();

    // The programs are for desktop OpenGL or, with `isEs`, OpenGL ES.
    void SetDialect(bool isEs) { es = isEs; }
    // Starts every program's link; each link's result is asked for when its program first
    // draws: a browser's graphics process links while the game loads its first pictures and
    // opens its sound, where waiting for each link in turn cost the first frame over 100 ms.
    void StartAll();
    // Deletes the program while its context is still current.
    void Release();
    // Lets go of the programs without a context to delete them in.
    void Forget();

    // Everything below is uploaded by Apply, and only what changed since the last call.
    void SetPretransformed(bool on);
    void SetTextured(bool on);
    // Texture coordinates are multiplied by this (a texture may store fewer texels than its size).
    void SetTextureScale(float x, float y);
    // ES only: the bound texture has no alpha, its texels read as opaque.
    void SetOpaqueTexture(bool on);
    void SetViewport(int width, int height);
    void SetTransform(int which, const Matrix& matrix);  // 0 world, 1 view, 2 projection
    void SetStage(std::uint32_t colourOp, std::uint32_t colourArg1, std::uint32_t colourArg2,
                  std::uint32_t alphaOp, std::uint32_t alphaArg1, std::uint32_t alphaArg2);
    void Apply();

  private:
    // Programs by texture (bit 0) and by whether the stage is texel times vertex colour (bit 1).
    static constexpr int VariantCount = 4;
    struct Variant {
        unsigned program = 0;
        int pretransformedAt = -1, viewportAt = -1, matrixAt[3] = {-1, -1, -1};
        int colourStageAt = -1, alphaStageAt = -1, texScaleAt = -1, opaqueAt = -1;
        unsigned dirty = ~0u;  // uniforms this program has not been given yet
        enum { Unstarted, Started, Finished } state = Unstarted;
    };
    void Start(int index);
    void Finish(int index);
    void MarkDirty(unsigned bits);

    Variant variants[VariantCount];
    int current = -1;
    bool es = false;
    bool pretransformed = true, textured = false, modulate = false, opaqueTexture = false;
    float viewport[4] = {};
    float texScale[2] = {1.0f, 1.0f};
    Matrix matrices[3];
    int colourStage[3] = {}, alphaStage[3] = {};
};
