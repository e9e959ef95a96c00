#pragma once
// Internal to the GL backend: the GL ES 3 headers and small shader helpers.
#include <GLES3/gl3.h>

#include <string>

namespace eng::gl {

// Compiles and links a program with extra "#define" lines; 0 (with an error
// log line) on failure.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource, const char* defines = "");

// The world shader: lit, textured, instanced, in variants by define (see the
// sources); a shader that may discard loses the early depth test and every
// interpolated value costs fill rate, so each material gets the least it
// needs. Attribute locations:
constexpr GLuint kAttrPosition = 0, kAttrNormal = 1, kAttrUv = 2, kAttrColor = 3;
constexpr GLuint kAttrModel = 4;  // four columns: 4..7
constexpr GLuint kAttrTint = 8;
extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
// Screen-space shader for the UI and backgrounds (pixels in, colour times texture).
extern const char* const kScreenVertex;
extern const char* const kScreenFragment;
// A full-window triangle from gl_VertexID sampling the scaled 3D view (no vertex buffer).
extern const char* const kUpscaleVertex;
extern const char* const kUpscaleFragment;

}  // namespace eng::gl
