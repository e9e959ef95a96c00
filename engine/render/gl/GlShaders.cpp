/*
 * Holds the GLSL ES sources for the world, screen and upscale passes and turns a vertex and
 * fragment pair into a linked program. BuildProgram inserts the variant defines into both sources,
 * compiles each through Compile and links them. A failure in either step is logged and comes back
 * as 0, with the GL objects made so far released. A GL context must be current throughout.
 */
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/GlCommon.h"

namespace eng::gl {

// Lighting and fog are worked out per vertex: the low-poly look has flat
// faces, so nothing is lost, and the fragment stage (the software driver's and
// a phone's bottleneck) is left with a texture read and two blends. Variants
// by define: TEXTURED (else no texture read), ALPHA_TEST (discard below the
// cutoff), DOUBLE_SIDED (back faces lit from their own side).
const char* const kWorldVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;     // scale xy, offset zw
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFog;             // start, end, on
uniform float uUnlit;
out vec4 vColor;               // lit colour of the front side, alpha
out vec3 vUvFog;               // texture coordinates, fog factor (1: none, 0: only fog)
#ifdef DOUBLE_SIDED
out vec3 vBack;                // lit colour of the back side
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // For a model of rotation times scale the inverse transpose is the model
  // with each axis divided by its squared length: the same normals under
  // non-uniform scale, without a matrix inverse for every vertex.
  vec3 axisScale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
  vec3 n = normalize(mat3(model) * (aNormal / max(axisScale2, vec3(1e-12))));
  float d = dot(n, -uLightDirection);
  vec4 albedo = aColor * aTint;
  vec3 front = uUnlit > 0.5 ? vec3(1.0) : uAmbient + uLightColor * max(d, 0.0);
  vColor = vec4(albedo.rgb * front, albedo.a);
#ifdef DOUBLE_SIDED
  vec3 back = uUnlit > 0.5 ? vec3(1.0) : uAmbient + uLightColor * max(-d, 0.0);
  vBack = albedo.rgb * back;
#endif
  float dist = length(world.xyz - uCameraPosition);
  float fog = uFog.z > 0.5 ? clamp((uFog.y - dist) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) : 1.0;
  vUvFog = vec3(aUv * uUvTransform.xy + uUvTransform.zw, fog);
  gl_Position = uViewProjection * world;
}
)";

// The order of steps matters. The cutoff tests alpha after texture and vertex alpha are
// multiplied, emission is added before fog so distance hides it too, and premultiplying comes last
// so the fog colour is scaled by alpha as well. With fog from 10 to 50, a vertex at distance 30
// has factor (50 - 30) / 40 = 0.5, an even mix. DOUBLE_SIDED must be defined for both stages or
// neither, since vBack is passed between them.
const char* const kWorldFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec3 vUvFog;
#ifdef DOUBLE_SIDED
in vec3 vBack;
#endif
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform vec4 uFogColor;
uniform float uCutoff;
uniform float uPremultiply;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
#ifdef DOUBLE_SIDED
  if (!gl_FrontFacing) c.rgb = vBack;
#endif
#ifdef TEXTURED
  c *= texture(uTexture, vUvFog.xy);
#endif
#ifdef ALPHA_TEST
  if (c.a < uCutoff) discard;
#endif
  vec3 rgb = mix(uFogColor.rgb, c.rgb + uEmission, vUvFog.z);
  if (uPremultiply > 0.5) rgb *= c.a;
  fragColor = vec4(rgb, c.a);
}
)";

// Pixels run from (0,0) at the bottom left with y up. On a 1920 wide screen x 480 becomes 480 /
// 1920 * 2 - 1 = -0.5. Since w is 1, uDepth reaches the depth test without a perspective divide
// changing it.
const char* const kScreenVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
uniform float uDepth;          // clip-space z: 0 for the UI, 1 (far plane) for a backdrop
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, uDepth, 1.0);
}
)";

// The tint is applied before blending and leaves alpha alone. Blending is a weighted average whose
// weights sum to 1, so scaling and offsetting each layer gives the same colour as doing it to the
// finished picture, provided what lies underneath got the same tint. For example, a black dim at
// 60% is scale 0.4 and offset 0.
const char* const kScreenFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uTintScale;   // the full-screen dims drawn later, folded (identity when none)
uniform vec3 uTintOffset;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
  fragColor.rgb = fragColor.rgb * uTintScale + uTintOffset;
}
)";

// One oversized triangle covers the screen without a vertex buffer. Vertex IDs 0, 1 and 2 give
// (-1,-1), (3,-1) and (-1,3), with texture coordinates (0,0), (2,0) and (0,2); clipping leaves
// exactly the 0..1 part. The draw must therefore use three vertices starting at ID 0.
const char* const kUpscaleVertex = R"(#version 300 es
precision highp float;
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Alpha is written as 1, so whatever alpha the source image holds does not reach the target.
const char* const kUpscaleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec3 uTintScale;  // the UI's full-screen dims, folded (identity when none)
uniform vec3 uTintOffset;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTexture, vUv).rgb * uTintScale + uTintOffset, 1.0); }
)";

namespace {

// Returns a shader object the caller must delete, or 0 once the compile log has been written out.
GLuint Compile(const char* name, GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The length can be reported as 0. At least one zeroed byte keeps log.data() a valid,
    // terminated string.
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Log::Error(std::string("shader ") + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// Pass an empty string for no defines, not null, because the first character is read. The text is
// inserted as it stands, so each define must bring its own line break or it would run into the
// source line after it.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource, const char* defines) {
  // Defines go right after the #version line, which must stay first.
  auto withDefines = [&](const char* src) {
    std::string s(src);
    if (!*defines) return s;
    const size_t eol = s.find('\n');
    return s.substr(0, eol + 1) + defines + s.substr(eol + 1);
  };
  const std::string vsText = withDefines(vertexSource), fsText = withDefines(fragmentSource);
  // Both stages are compiled before either result is checked, so one call reports the errors of
  // both.
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vsText.c_str());
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fsText.c_str());
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked for deletion here and goes away with the program, so the
  // caller has just the program to delete.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    Log::Error(std::string("shader ") + name + " does not link: " + log.data());
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace eng::gl
