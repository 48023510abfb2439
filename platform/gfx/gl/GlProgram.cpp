#include "platform/gfx/gl/GlProgram.h"

#include <epoxy/gl.h>

namespace {

enum : unsigned {
    DirtyMode = 1,
    DirtyTextured = 2,
    DirtyViewport = 4,
    DirtyMatrix = 8,  // 8, 16, 32
    DirtyStage = 64,
};

// Matrices arrive as Direct3D's row-vector arrays and are uploaded as they are: GLSL then sees
// their transposes, so P * V * W * v is the row vector's v * W * V * P.
// Pixel centres: Direct3D puts them on whole coordinates, OpenGL on halves. Everything moves by
// a little less than half a pixel, so an edge on a whole coordinate never lies exactly on a
// centre and rounding cannot swallow the shift. Rows are stored top first, so y is not mirrored
// for pre-transformed vertices; the projection's y (up) is.
const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
uniform bool pretransformed;
uniform vec4 viewport;  // 2 / width, 2 / height, and the shift in pixels times those
uniform mat4 world, view, projection;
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
    vertexColour = colour;
    vertexTexCoord = texCoord;
}
)";

// Stage arguments: 0 diffuse, 1 current (the diffuse colour at stage 0), 2 texture.
// Operations: 1 disable (diffuse passes), 2 first argument, 3 second, 4 their product.
const char* fragmentSource = R"(#version 330 core
in vec4 vertexColour;
in vec2 vertexTexCoord;
uniform bool textured;
uniform sampler2D picture;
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
    vec4 texel = textured ? texture(picture, vertexTexCoord) : vec4(1.0);
    fragment = vec4(Operate(colourStage, texel).rgb, Operate(alphaStage, texel).a);
}
)";

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    Release();
}

void GlProgram::Release() {
    if (program)
        glDeleteProgram(program);
    program = 0;
}

bool GlProgram::Build() {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        if (vertex)
            glDeleteShader(vertex);
        if (fragment)
            glDeleteShader(fragment);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
        return false;
    pretransformedAt = glGetUniformLocation(program, "pretransformed");
    texturedAt = glGetUniformLocation(program, "textured");
    viewportAt = glGetUniformLocation(program, "viewport");
    matrixAt[0] = glGetUniformLocation(program, "world");
    matrixAt[1] = glGetUniformLocation(program, "view");
    matrixAt[2] = glGetUniformLocation(program, "projection");
    colourStageAt = glGetUniformLocation(program, "colourStage");
    alphaStageAt = glGetUniformLocation(program, "alphaStage");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
    dirty = ~0u;
    return true;
}

void GlProgram::Use() const {
    glUseProgram(program);
}

void GlProgram::SetPretransformed(bool on) {
    if (on != pretransformed) {
        pretransformed = on;
        dirty |= DirtyMode;
    }
}

void GlProgram::SetTextured(bool on) {
    if (on != textured) {
        textured = on;
        dirty |= DirtyTextured;
    }
}

void GlProgram::SetViewport(int width, int height) {
    constexpr float shift = 0.5f - 1.0f / 128.0f;
    viewport[0] = 2.0f / static_cast<float>(width);
    viewport[1] = 2.0f / static_cast<float>(height);
    viewport[2] = shift * viewport[0];
    viewport[3] = shift * viewport[1];
    dirty |= DirtyViewport;
}

void GlProgram::SetTransform(int which, const Matrix& matrix) {
    matrices[which] = matrix;
    dirty |= DirtyMatrix << which;
}

void GlProgram::SetStage(std::uint32_t colourOp, std::uint32_t colourArg1, std::uint32_t colourArg2,
                         std::uint32_t alphaOp, std::uint32_t alphaArg1, std::uint32_t alphaArg2) {
    int colour[3] = {static_cast<int>(colourOp), static_cast<int>(colourArg1),
                     static_cast<int>(colourArg2)};
    int alpha[3] = {static_cast<int>(alphaOp), static_cast<int>(alphaArg1),
                    static_cast<int>(alphaArg2)};
    for (int i = 0; i < 3; ++i) {
        if (colour[i] != colourStage[i] || alpha[i] != alphaStage[i])
            dirty |= DirtyStage;
        colourStage[i] = colour[i];
        alphaStage[i] = alpha[i];
    }
}

void GlProgram::Apply() {
    if (!dirty)
        return;
    if (dirty & DirtyMode)
        glUniform1i(pretransformedAt, pretransformed ? 1 : 0);
    if (dirty & DirtyTextured)
        glUniform1i(texturedAt, textured ? 1 : 0);
    if (dirty & DirtyViewport)
        glUniform4fv(viewportAt, 1, viewport);
    for (int i = 0; i < 3; ++i) {
        if (dirty & (DirtyMatrix << i))
            glUniformMatrix4fv(matrixAt[i], 1, GL_FALSE, &matrices[i].m[0][0]);
    }
    if (dirty & DirtyStage) {
        glUniform3iv(colourStageAt, 1, colourStage);
        glUniform3iv(alphaStageAt, 1, alphaStage);
    }
    dirty = 0;
}
