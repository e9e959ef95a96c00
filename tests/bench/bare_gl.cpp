// The yardstick for the match's drawing cost: a bare GL ES 3 program in the
// same kind of offscreen SDL window (software GL, LP_NUM_THREADS=4 unless
// set) that clears and draws one full-screen textured layer a frame, with the
// same one frame in flight as the game's renderer. The machine's load moves
// every absolute figure, so the match's figures are read as ratios to these,
// measured in the same minutes.
//   bench_bare_gl              both sizes, 240 frames each, clear only and one layer
//   bench_bare_gl W H [N]      one size
#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/FrameStats.h"

namespace {

// Sets up SDL's environment and times one frame size or two, each through a run with its own
// window and GL context. A run compiles the two shaders, uploads a quad and a texture, then times
// a pass without the quad and a pass with it. The frame times of a pass are gathered in a vector
// and reduced to a mean, percentiles and a maximum. A run returns 1 when it gets no window or
// context, and that becomes the exit code.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
  vUv = aPosition * 0.5 + 0.5;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)";

GLuint Shader(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  return s;
}

// Nearest-rank percentile, sorting its own copy so the caller's samples keep their order. With 240
// samples and p = 0.5 the rank is 120, so index 119 is returned. The lower bound of 1 keeps p = 0
// from wrapping the index below zero.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t rank = static_cast<size_t>(std::max(1.0, std::ceil(p * static_cast<double>(v.size()))));
  return v[std::min(v.size(), rank) - 1];
}

// Needs frames to be at least 1, since the maximum is read from the samples without an empty
// check; main passes 10 or more.
int Run(int width, int height, int frames) {
  // SDL applies these attributes when the window and context are created, so they have to be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, SDL_WINDOW_OPENGL);
  if (!window) {
    std::printf("%dx%d: no window: %s\n", width, height, SDL_GetError());
    return 1;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    std::printf("%dx%d: no GL ES 3 context: %s\n", width, height, SDL_GetError());
    return 1;
  }
  // No waiting for vertical sync, which would otherwise be counted as work time.
  SDL_GL_SetSwapInterval(0);
  GLuint program = glCreateProgram();
  glAttachShader(program, Shader(GL_VERTEX_SHADER, kVertex));
  glAttachShader(program, Shader(GL_FRAGMENT_SHADER, kFragment));
  glLinkProgram(program);
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  GLuint vao = 0, vbo = 0, tex = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // A texture of the kind the game reads: 512 x 512 RGBA, bilinear.
  std::vector<unsigned char> pixels(512 * 512 * 4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>((i * 37) ^ (i >> 9));
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 512, 512, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Only level 0 is uploaded and the default minifying filter expects mipmaps; without this line
  // the texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glUseProgram(program);

  for (int layers = 0; layers <= 1; ++layers) {
    std::vector<double> work;
    GLsync previous = nullptr, inFlight = nullptr;
    // The first 30 frames warm up and are not recorded: 240 requested frames mean 270 drawn and
    // 240 samples.
    for (int i = 0; i < frames + 30; ++i) {
      const auto start = std::chrono::steady_clock::now();
      // Waits at most one second (the timeout is in nanoseconds) for the frame two back: frame 2
      // waits on the fence of frame 0 while frame 1 may still be running. The wait falls inside
      // the measured time.
      if (previous) {
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        glDeleteSync(previous);
      }
      glViewport(0, 0, width, height);
      glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      if (layers) glDrawArrays(GL_TRIANGLES, 0, 6);
      SDL_GL_SwapWindow(window);
      previous = inFlight;
      inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (i >= 30) work.push_back(ms);
    }
    // Drains the queue so that work left from this pass is not charged to the next.
    glFinish();
    if (previous) glDeleteSync(previous);
    if (inFlight) glDeleteSync(inFlight);
    double mean = 0.0;
    for (double w : work) mean += w;
    mean /= static_cast<double>(std::max<size_t>(1, work.size()));
    std::printf("bare %4dx%-4d %-13s mean %6.2f  p50 %6.2f  p95 %6.2f  max %6.2f ms | peak RSS %6.1f MB\n", width,
                height, layers ? "clear+layer" : "clear only", mean, Percentile(work, 0.5), Percentile(work, 0.95),
                *std::max_element(work.begin(), work.end()), eng::FrameStats::PeakRssMb());
  }
  std::fflush(stdout);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a value already set in the environment. Both variables must be in place
  // before SDL starts its video driver.
  setenv("LP_NUM_THREADS", "4", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::printf("no video: %s\n", SDL_GetError());
    return 1;
  }
  int rc = 0;
  if (argc >= 3) {
    rc = Run(std::atoi(argv[1]), std::atoi(argv[2]), argc >= 4 ? std::max(10, std::atoi(argv[3])) : 240);
  } else {
    std::printf("bare GL ES 3, LP_NUM_THREADS=%s, frame work time over 240 frames\n", std::getenv("LP_NUM_THREADS"));
    // Both sizes run even if the first fails, and either failure makes the exit code nonzero.
    rc |= Run(1280, 720, 240);
    rc |= Run(2400, 1080, 240);
  }
  SDL_Quit();
  return rc;
}
