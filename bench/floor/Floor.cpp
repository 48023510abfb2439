// The floor of the game's stack: the least a program on SDL2, OpenGL 3.3 core and OpenAL Soft
// does to show frames the way the game shows them. The performance report runs it beside the
// game and gives each figure as the game's against this one's. It calls the libraries
// directly, on purpose: nothing of the game's own layers stands between the figure and the stack
// but the frame timer and the 1 ms wait the game paces with.
//
// It starts SDL's video, makes an 800 x 600 window and a 3.3 core context with the calls and
// attributes the game's device uses, opens an OpenAL Soft device and context as the game's
// sound device does, builds one shader program and one 64 x 64 texture, and then, once a frame
// at 60 frames per second, clears, draws the given number of full-screen blended quads and one
// textured quad, and presents.
//
// Usage: stack_floor [seconds, default 0: quit after the first frame] [full-screen quads, 0]
//        stack_floor cost [frames] [full-screen quads, default 2]: frames back to back, each
//        waited for, then "cost <frames> <process cpu us per frame> <main thread cpu us per
//        frame>".
#include <AL/alc.h>
#include <AL/efx.h>
#include <SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/FrameTimer.h"
#include "platform/Clock.h"

namespace {

const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
out vec2 vertexTexCoord;
void main() {
    gl_Position = vec4(position, 0.0, 1.0);
    vertexTexCoord = texCoord;
}
)";

const char* fragmentSource = R"(#version 330 core
in vec2 vertexTexCoord;
uniform sampler2D picture;
uniform float alpha;
out vec4 fragment;
void main() {
    vec4 texel = texture(picture, vertexTexCoord);
    fragment = vec4(texel.rgb, texel.a * alpha);
}
)";

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

struct Drawing {
    GLuint program = 0, texture = 0, vertexArray = 0, vertexBuffer = 0;
    GLint alphaAt = -1;
};

bool MakeDrawing(Drawing& d) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    d.program = glCreateProgram();
    glAttachShader(d.program, vertex);
    glAttachShader(d.program, fragment);
    glLinkProgram(d.program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(d.program, GL_LINK_STATUS, &linked);
    if (!linked)
        return false;
    glUseProgram(d.program);
    d.alphaAt = glGetUniformLocation(d.program, "alpha");

    std::vector<std::uint32_t> texels(64 * 64);
    for (int i = 0; i < 64 * 64; ++i)
        texels[i] = ((i / 64 + i % 64) & 8) ? 0xFF3060C0u : 0xC0F0E0A0u;
    glGenTextures(1, &d.texture);
    glBindTexture(GL_TEXTURE_2D, d.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 texels.data());

    // Two triangle strips: the whole screen, then a 64 x 64 pixel square near its middle.
    const float square = 64.0f / 400.0f, squareY = 64.0f / 300.0f;
    const float vertices[] = {
        -1, 1, 0, 0, -1, -1,       0, 1, 1,      1, 1, 0, 1,      -1,       1, 1,
        0,  0, 0, 0, 0,  -squareY, 0, 1, square, 0, 1, 0, square, -squareY, 1, 1,
    };
    glGenVertexArrays(1, &d.vertexArray);
    glBindVertexArray(d.vertexArray);
    glGenBuffers(1, &d.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, d.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(1, 1, 1, 1);
    return true;
}

void DrawFrame(SDL_Window* window, const Drawing& d, int fullScreenQuads) {
    glClear(GL_COLOR_BUFFER_BIT);
    glUniform1f(d.alphaAt, 0.5f);
    for (int i = 0; i < fullScreenQuads; ++i)
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glUniform1f(d.alphaAt, 1.0f);
    glDrawArrays(GL_TRIANGLE_STRIP, 4, 4);
    SDL_GL_SwapWindow(window);
}

// As the game's sound device opens its output.
struct Sound {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ~Sound() {
        alcMakeContextCurrent(nullptr);
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    }
};

void OpenSound(Sound& sound) {
    sound.device = alcOpenDevice(nullptr);
    if (!sound.device)
        return;
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    sound.context = alcCreateContext(sound.device, attributes);
    if (sound.context)
        alcMakeContextCurrent(sound.context);
}

double CpuMicroseconds(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// Paced as the game paces: a frame when the frame timer reports one, a 1 ms sleep each pass.
void RunPaced(SDL_Window* window, const Drawing& d, double seconds, int quads) {
    FrameTimer timer;
    timer.Start(60);
    Uint64 end = SDL_GetPerformanceCounter() +
                 static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                running = false;
        }
        if (running && timer.Poll()) {
            DrawFrame(window, d, quads);
            running = SDL_GetPerformanceCounter() < end;
        }
        SleepMilliseconds(1);
    }
}

void RunCost(SDL_Window* window, const Drawing& d, long frames, int quads) {
    DrawFrame(window, d, quads);  // the first frame compiles the driver's shaders
    glFinish();
    double process = CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID);
    double thread = CpuMicroseconds(CLOCK_THREAD_CPUTIME_ID);
    for (long i = 0; i < frames; ++i) {
        DrawFrame(window, d, quads);
        glFinish();
    }
    process = CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID) - process;
    thread = CpuMicroseconds(CLOCK_THREAD_CPUTIME_ID) - thread;
    std::printf("cost %ld %.1f %.1f\n", frames, process / frames, thread / frames);
}

}  // namespace

int main(int argc, char** argv) {
    bool cost = argc > 1 && std::strcmp(argv[1], "cost") == 0;
    int first = cost ? 2 : 1;
    double seconds = argc > first ? std::atof(argv[first]) : 0.0;
    int quads = argc > first + 1 ? std::atoi(argv[first + 1]) : (cost ? 2 : 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("stack floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0 || epoxy_gl_version() < 33) {
        std::fprintf(stderr, "no OpenGL 3.3 core context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    Sound sound;
    OpenSound(sound);
    Drawing drawing;
    if (!MakeDrawing(drawing)) {
        std::fprintf(stderr, "the shader program did not link\n");
        return 1;
    }
    if (cost)
        RunCost(window, drawing, seconds > 0 ? static_cast<long>(seconds) : 2000, quads);
    else
        RunPaced(window, drawing, seconds, quads);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}
