#include "platform/gfx/gl/GlProgram.h"

#include "platform/gfx/gl/GlApi.h"
#include "platform/gfx/gl/GlDialect.h"

#include <cstdio>

namespace {

// Bits of Variant::dirty, one for each group of uniforms uploaded together. DirtyMatrix is shifted
// left by the matrix index 0 to 2, so 16 and 32 must stay free for the view and projection
// matrices.
enum : unsigned {
    DirtyMode = 1,
    DirtyViewport = 4,
    DirtyMatrix = 8,  // 8, 16, 32
    DirtyStage = 64,
    DirtyTexScale = 128,
    DirtyOpaque = 256,
};

// Matrices arrive as Direct3D's row-vector arrays and are uploaded as they are: GLSL then sees
// their transposes, so P * V * W * v is the row vector's v * W * V * P.
// Pixel centres: Direct3D puts them on whole coordinates, OpenGL on halves. Everything moves by
// a little less than half a pixel, so an edge on a whole coordinate never lies exactly on a
// centre and rounding cannot swallow the shift. Rows are stored top first, so y is not mirrored
// for pre-transformed vertices; the projection's y (up) is.
const char* vertexSource = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
uniform bool pretransformed;
uniform vec4 viewport;  // 2 / width, 2 / height, and the shift in pixels times those
uniform mat4 world, view, projection;
uniform vec2 texScale;  // the texture's size over the size of the texels it stores
out vec4 vertexColour;
out vec2 vertexTexCoord;
void main() {
    if (pretransformed) {
        float w = position.w != 0.0 ? 1.0 / position.w : 1.0;
        vec2 ndc = position.xy * viewport.xy + viewport.zw - 1.0;
        gl_Position = vec4(ndc, position.z * 2.0 - 1.0, 1.0) * w;
    } else {
        vec4 clip = projection * view * world * vec4(position.xyz, 1.0);
        gl_Position = vec4(clip.x + viewport.z * clip.w, viewport.w * clip.w - clip.y,
                           clip.z * 2.0 - clip.w, clip.w);
    }
#if ES
    vertexColour = colour.bgra;  // read in memory order: B, G, R, A
#else
    vertexColour = colour;
#endif
    vertexTexCoord = texCoord * texScale;
}
)";

// Stage arguments: 0 diffuse, 1 current (the diffuse colour at stage 0), 2 texture.
// Operations: 1 disable (diffuse passes), 2 first argument, 3 second, 4 their product.
// Software renderers pay for every instruction per pixel, so the stage the game always uses
// (texel times vertex colour) and drawing without a texture get programs of their own.
const char* fragmentSource = R"(
in vec4 vertexColour;
in vec2 vertexTexCoord;
uniform sampler2D picture;
uniform bool opaqueTexture;  // ES: a texture without alpha (desktop OpenGL swizzles instead)
uniform ivec3 colourStage;
uniform ivec3 alphaStage;
out vec4 fragment;
vec4 Argument(int which, vec4 texel) {
    return which == 2 ? texel : vertexColour;
}
vec4 Operate(ivec3 stage, vec4 texel) {
    vec4 a = Argument(stage.y, texel), b = Argument(stage.z, texel);
    if (stage.x == 1) return vertexColour;
    if (stage.x == 2) return a;
    if (stage.x == 3) return b;
    return a * b;
}
void main() {
#if TEXTURED
    vec4 texel = texture(picture, vertexTexCoord);
#if ES
    if (opaqueTexture) texel.a = 1.0;
#endif
#else
    vec4 texel = vec4(1.0);
#endif
#if MODULATE
    fragment = texel * vertexColour;
#else
    fragment = vec4(Operate(colourStage, texel).rgb, Operate(alphaStage, texel).a);
#endif
}
)";

GLuint Compile(GLenum type, const char* prelude, const char* source) {
    GLuint shader = glCreateShader(type);
    const char* parts[2] = {prelude, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    return shader;
}

// True when the stage multiplies the texel by the vertex colour, in either order. {4, 2, 0} and
// {4, 1, 2} qualify; {4, 2, 2} squares the texel and does not, so it keeps the general shader.
bool ModulatesTextureAndDiffuse(const int stage[3]) {
    auto diffuse = [](int arg) { return arg == 0 || arg == 1; };
    return stage[0] == 4 &&
           ((stage[1] == 2 && diffuse(stage[2])) || (stage[2] == 2 && diffuse(stage[1])));
}

}  // namespace

// A shader that fails to compile fails the link, so only the link's result is asked for.
unsigned StartGlProgram(const char* prelude, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, prelude, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, prelude, fragmentSource);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
    }
    if (vertex)
        glDeleteShader(vertex);
    if (fragment)
        glDeleteShader(fragment);
    return program;
}

unsigned FinishGlProgram(unsigned program) {
    GLint linked = 0;
    if (program)
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (program && !linked) {
        glDeleteProgram(program);
        program = 0;
    }
    return program;
}

unsigned LinkGlProgram(const char* prelude, const char* vertexSource, const char* fragmentSource) {
    return FinishGlProgram(StartGlProgram(prelude, vertexSource, fragmentSource));
}

// Needs the context current unless Release or Forget ran before: both leave the names at 0, and
// then no OpenGL call is made.
GlProgram::~GlProgram() {
    Release();
}

void GlProgram::Release() {
    for (Variant& variant : variants) {
        if (variant.program)
            glDeleteProgram(variant.program);
    }
    Forget();
}

void GlProgram::Forget() {
    for (Variant& variant : variants)
        variant = Variant{};
    current = -1;
}

void GlProgram::StartAll() {
    for (int index = 0; index < VariantCount; ++index)
        Start(index);
    // A browser holds commands back until a flush: without one the links would start only
    // when the first draw asks for their result.
    glFlush();
}

void GlProgram::Start(int index) {
    Variant& variant = variants[index];
    if (variant.state != Variant::Unstarted)
        return;
    char prelude[160];
    std::snprintf(prelude, sizeof prelude, "%s#define TEXTURED %d\n#define MODULATE %d\n",
                  ShaderVersionLine(es), index & 1, index >> 1 & 1);
    variant.program = StartGlProgram(prelude, vertexSource, fragmentSource);
    variant.state = Variant::Started;
}

// Asking for the link's result or a uniform's place waits for the link.
void GlProgram::Finish(int index) {
    Start(index);
    Variant& variant = variants[index];
    if (variant.state != Variant::Started)
        return;
    variant.state = Variant::Finished;
    variant.program = FinishGlProgram(variant.program);
    GLuint program = variant.program;
    if (!program) {
        std::fprintf(stderr, "tilegame: a drawing program did not link; its draws are lost\n");
        return;
    }
    variant.pretransformedAt = glGetUniformLocation(program, "pretransformed");
    variant.viewportAt = glGetUniformLocation(program, "viewport");
    variant.matrixAt[0] = glGetUniformLocation(program, "world");
    variant.matrixAt[1] = glGetUniformLocation(program, "view");
    variant.matrixAt[2] = glGetUniformLocation(program, "projection");
    variant.colourStageAt = glGetUniformLocation(program, "colourStage");
    variant.alphaStageAt = glGetUniformLocation(program, "alphaStage");
    variant.texScaleAt = glGetUniformLocation(program, "texScale");
    variant.opaqueAt = glGetUniformLocation(program, "opaqueTexture");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
    variant.dirty = ~0u;
}

// Marks all variants, also those not in use, so that one picked many draws later still receives
// the change.
void GlProgram::MarkDirty(unsigned bits) {
    for (Variant& variant : variants)
        variant.dirty |= bits;
}

void GlProgram::SetPretransformed(bool on) {
    if (on != pretransformed) {
        pretransformed = on;
        MarkDirty(DirtyMode);
    }
}

// Marks nothing dirty: this selects a program in Apply rather than setting a uniform.
void GlProgram::SetTextured(bool on) {
    textured = on;
}

void GlProgram::SetTextureScale(float x, float y) {
    if (x != texScale[0] || y != texScale[1]) {
        texScale[0] = x;
        texScale[1] = y;
        MarkDirty(DirtyTexScale);
    }
}

void GlProgram::SetOpaqueTexture(bool on) {
    if (on != opaqueTexture) {
        opaqueTexture = on;
        MarkDirty(DirtyOpaque);
    }
}

// The first two factors turn pixels into the 2-unit clip range, the last two are the pixel-centre
// shift in the same units. At width 800 they are 0.0025 and about 0.00123, so a pre-transformed x
// of 0 lands 0.492 pixels from the left edge.
void GlProgram::SetViewport(int width, int height) {
    constexpr float shift = 0.5f - 1.0f / 128.0f;
    viewport[0] = 2.0f / static_cast<float>(width);
    viewport[1] = 2.0f / static_cast<float>(height);
    viewport[2] = shift * viewport[0];
    viewport[3] = shift * viewport[1];
    MarkDirty(DirtyViewport);
}

// Stores and marks without comparing, so setting an equal matrix uploads it again. `which` must be
// 0 to 2, as it indexes the array and picks the dirty bit.
void GlProgram::SetTransform(int which, const Matrix& matrix) {
    matrices[which] = matrix;
    MarkDirty(DirtyMatrix << which);
}

void GlProgram::SetStage(std::uint32_t colourOp, std::uint32_t colourArg1, std::uint32_t colourArg2,
                         std::uint32_t alphaOp, std::uint32_t alphaArg1, std::uint32_t alphaArg2) {
    int colour[3] = {static_cast<int>(colourOp), static_cast<int>(colourArg1),
                     static_cast<int>(colourArg2)};
    int alpha[3] = {static_cast<int>(alphaOp), static_cast<int>(alphaArg1),
                    static_cast<int>(alphaArg2)};
    // Each entry is compared before it is overwritten; one difference is enough to send both
    // stages again.
    for (int i = 0; i < 3; ++i) {
        if (colour[i] != colourStage[i] || alpha[i] != alphaStage[i])
            MarkDirty(DirtyStage);
        colourStage[i] = colour[i];
        alphaStage[i] = alpha[i];
    }
    // The short program has one product for all four channels, so colour and alpha must both be
    // texel times vertex colour to use it.
    modulate = ModulatesTextureAndDiffuse(colourStage) && ModulatesTextureAndDiffuse(alphaStage);
}

void GlProgram::Apply() {
    int index = (textured ? 1 : 0) | (modulate ? 2 : 0);
    Variant& variant = variants[index];
    if (index != current) {
        Finish(index);
        glUseProgram(variant.program);
        current = index;
    }
    unsigned dirty = variant.dirty;
    if (!dirty)
        return;
    if (dirty & DirtyMode)
        glUniform1i(variant.pretransformedAt, pretransformed ? 1 : 0);
    if (dirty & DirtyViewport)
        glUniform4fv(variant.viewportAt, 1, viewport);
    for (int i = 0; i < 3; ++i) {
        if (dirty & (DirtyMatrix << i))
            glUniformMatrix4fv(variant.matrixAt[i], 1, GL_FALSE, &matrices[i].m[0][0]);
    }
    if (dirty & DirtyTexScale)
        glUniform2fv(variant.texScaleAt, 1, texScale);
    if ((dirty & DirtyOpaque) && variant.opaqueAt >= 0)
        glUniform1i(variant.opaqueAt, opaqueTexture ? 1 : 0);
    if (dirty & DirtyStage) {
        glUniform3iv(variant.colourStageAt, 1, colourStage);
        glUniform3iv(variant.alphaStageAt, 1, alphaStage);
    }
    variant.dirty = 0;
}
