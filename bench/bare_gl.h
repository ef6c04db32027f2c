// The game scene's draw load in SDL2 + OpenGL alone, no engine: per frame it places
// the same number of shapes (a model matrix each from a position and size), uploads
// them in one buffer, draws a 2048² shadow map and the lit pass as instanced draws,
// a sky triangle and the UI's quads from one streamed vertex buffer, in as many draw
// calls as the game's frame made. It runs in the game's own window and context.
#pragma once

#include <epoxy/gl.h>

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace fw::bench {

// Builds its GL objects and a fixed list of shapes once, then redraws them each frame from the
// counts in this struct. The constructor compiles the programs, sets up the vertex arrays and
// shadow target and lays out the shapes. Draw turns the shapes into instances, uploads them, and
// sends the same instance buffer through DrawSlices twice, first for the shadow pass and then for
// the lit pass. The sky falls between the two, and the UI quads come last with their own buffer.
struct DrawLoad {
  int sceneDraws = 0;  // shadow + sky + lit
  int uiDraws = 0;
  size_t instances = 0;
  size_t uiVertices = 0;
};

// Owns the GL objects it creates, so construction, Draw and destruction all need the same GL
// context to be current.
class BareGl {
 public:
  explicit BareGl(const DrawLoad& load) : load_(load) {
    lit_ = Program(kLitVertex, kLitFragment);
    depth_ = Program(kLitVertex, kDepthFragment);
    sky_ = Program(kSkyVertex, kFlatFragment);
    ui_ = Program(kUiVertex, kFlatFragment);
    // Locations belong to one linked program, so the shared vertex shader still needs a separate
    // lookup for each of the two programs.
    litViewProj_ = glGetUniformLocation(lit_, "uViewProj");
    depthViewProj_ = glGetUniformLocation(depth_, "uViewProj");
    BuildBox();
    glGenBuffers(1, &uiVbo_);
    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    // The pointer call records the buffer bound at that moment into the bound vertex array, so
    // uiVao_ and uiVbo_ must both be bound before it. A vertex is six floats: two of position,
    // then four of colour.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    // The sky has no vertex attributes, but a core profile still needs a vertex array bound to
    // draw.
    glGenVertexArrays(1, &emptyVao_);
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // The texture has only level 0, and the default minifying filter expects mipmaps, which would
    // leave it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The lit shader reads this through a sampler2DShadow, which needs compare mode switched on.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // The target has depth only, so colour written by the depth program goes nowhere.
    glDrawBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    // The scene as a program would keep it: a position and size per shape.
    for (size_t i = 0; i < load_.instances; ++i) {
      const float a = static_cast<float>(i) * 0.7f;
      // The shapes lie on a circle of radius 20 around (0, 1, -10), with heights cycling from 2 to
      // 6. Shape 0 lands at (20, 1, -10) with size (2, 2, 2).
      shapes_.push_back({glm::vec3(std::cos(a) * 20, 1, -10 - std::sin(a) * 20), glm::vec3(2, 2 + (i % 5), 2)});
    }
  }

  ~BareGl() {
    const GLuint buffers[] = {boxVbo_, boxIbo_, instanceVbo_, uiVbo_};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {boxVao_, uiVao_, emptyVao_};
    glDeleteVertexArrays(3, arrays);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteProgram(lit_);
    glDeleteProgram(depth_);
    glDeleteProgram(sky_);
    glDeleteProgram(ui_);
  }

  void Draw(int width, int height, float time) {
    instances_.clear();
    for (const Shape& s : shapes_) {
      // The shift of at most 0.01 follows time, so the matrices are rebuilt and sent again each
      // frame.
      glm::mat4 m = glm::translate(glm::mat4(1), s.position + glm::vec3(0, 0, std::sin(time) * 0.01f));
      // Scaling is applied to the right of the translation, so the size stretches the box but not
      // its position.
      instances_.push_back({glm::scale(m, s.size), glm::vec4(0.8f, 0.7f, 0.5f, 1)});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    // One scene draw is set aside for the sky and the rest is halved, with the odd one going to
    // the shadow pass: 8 gives 3 lit and 4 shadow. The lit pass keeps at least one draw, even when
    // sceneDraws is 0.
    const int lit = std::max(1, (load_.sceneDraws - 1) / 2);
    const int shadow = std::max(0, load_.sceneDraws - 1 - lit);
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 8, 12), glm::vec3(0, 0, -10), glm::vec3(0, 1, 0));
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), static_cast<float>(width) / height, 0.3f, 1000.0f);
    const glm::mat4 sun = glm::ortho(-42.f, 42.f, -42.f, 42.f, 1.f, 320.f) *
                          glm::lookAt(glm::vec3(30, 100, 30), glm::vec3(0), glm::vec3(0, 1, 0));

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(depth_);
    glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(sun));
    glBindVertexArray(boxVao_);
    DrawSlices(shadow);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // The viewport is not part of the framebuffer binding, so it has to go back from the shadow
    // map's size to the window's.
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The sky sits at depth 1, equal to the cleared value, and would fail the default less-than
    // test. With the test off it also writes no depth, so the boxes draw over it.
    glDisable(GL_DEPTH_TEST);
    glUseProgram(sky_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    glUseProgram(lit_);
    glUniformMatrix4fv(litViewProj_, 1, GL_FALSE, glm::value_ptr(proj * view));
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glBindVertexArray(boxVao_);
    DrawSlices(lit);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);

    // The UI: quads in one streamed buffer, one draw per run of them.
    ui.clear();
    // Six vertices make a quad, any remainder is dropped, and at least one quad is drawn.
    const size_t quads = std::max<size_t>(load_.uiVertices / 6, 1);
    for (size_t q = 0; q < quads; ++q) {
      // Quads fill rows of 80 from the top left in clip coordinates. Quad 85 is column 5 of row 1,
      // at (-0.8, 0.78).
      const float x = -0.9f + 0.02f * static_cast<float>(q % 80), y = 0.8f - 0.02f * static_cast<float>(q / 80);
      const float c[4] = {1, 1, 1, 0.5f};
      for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) {
        ui.insert(ui.end(), {x + 0.015f * dx, y + 0.015f * dy, c[0], c[1], c[2], c[3]});
      }
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.size() * sizeof(float)), ui.data(), GL_STREAM_DRAW);
    const int runs = std::max(load_.uiDraws, 1);
    // Rounding up this way lets the runs cover every quad: 10 quads in 4 runs gives 3, 3, 3 and 1.
    // The clamps below keep later runs inside the buffer, and an empty one is skipped.
    const size_t perRun = quads / static_cast<size_t>(runs) + 1;
    for (int r = 0; r < runs; ++r) {
      const size_t first = std::min(quads, perRun * static_cast<size_t>(r));
      const size_t count = std::min(quads, first + perRun) - first;
      if (count) glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6), static_cast<GLsizei>(count * 6));
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
  }

 private:
  static constexpr int kShadowSize = 2048;
  struct Shape {
    glm::vec3 position, size;
  };
  // Uploaded as is: the matrix's four columns and the colour form five vec4 of 16 bytes, matching
  // attributes 2 to 6.
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
  };

  // The instances split over `draws` instanced draws.
  void DrawSlices(int draws) {
    if (draws <= 0 || instances_.empty()) return;
    const size_t per = instances_.size() / static_cast<size_t>(draws) + 1;
    for (int d = 0; d < draws; ++d) {
      const size_t first = std::min(instances_.size(), per * static_cast<size_t>(d));
      const size_t count = std::min(instances_.size(), first + per) - first;
      if (count == 0) continue;
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
      // GL 3.3 instanced draws have no base instance, so each slice starts at its first instance
      // by moving the attribute offsets. With 80-byte instances, slice start 3 puts the colour at
      // 3 * 80 + 64 = 304.
      for (int c = 0; c < 5; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(first * sizeof(Instance) + c * 16));
      glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    }
  }

  // Makes a unit cube centred on the origin, so an instance's scale is its size. Each face has its
  // own four vertices because corners shared between faces would need different normals; that
  // gives 24 vertices and the 36 indices DrawSlices asks for.
  void BuildBox() {
    std::vector<float> v;
    std::vector<unsigned> idx;
    for (int face = 0; face < 6; ++face) {
      // Faces come in pairs per axis, negative side first: face 3 is axis 1 with sign +1, so its
      // normal is +y and its corners spread along z and x.
      const int axis = face / 2;
      const float sign = face % 2 ? 1.0f : -1.0f;
      glm::vec3 n(0), u(0), w(0);
      n[axis] = sign;
      u[(axis + 1) % 3] = 1;
      w[(axis + 2) % 3] = 1;
      const unsigned base = static_cast<unsigned>(v.size() / 6);
      for (const auto& [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        const glm::vec3 p = (n + u * static_cast<float>(a) + w * static_cast<float>(b)) * 0.5f;
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
      }
      idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glGenVertexArrays(1, &boxVao_);
    glBindVertexArray(boxVao_);
    glGenBuffers(1, &boxVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, boxVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glGenBuffers(1, &boxIbo_);
    // The index buffer binding is stored in the vertex array, so this must happen while boxVao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, boxIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &instanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (int c = 0; c < 5; ++c) {
      glEnableVertexAttribArray(2 + c);
      // A divisor of 1 advances these attributes once per instance instead of once per vertex.
      // Their pointers are left to DrawSlices.
      glVertexAttribDivisor(2 + c, 1);
    }
  }

  static GLuint Program(const char* vertex, const char* fragment) {
    auto stage = [](GLenum type, const char* body) {
      const GLuint s = glCreateShader(type);
      // The version line must come first in the source, so it is passed as a separate string ahead
      // of the body.
      const char* parts[] = {"#version 330 core\n", body};
      glShaderSource(s, 2, parts, nullptr);
      glCompileShader(s);
      return s;
    };
    const GLuint p = glCreateProgram();
    const GLuint vs = stage(GL_VERTEX_SHADER, vertex), fs = stage(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return p;
  }

  // The box's normals lie along its axes, so the uneven scale changes their length but not their
  // direction, and normalizing is enough. An upward face gets 0.5 + 0.5 * 0.8 = 0.9 of its colour.
  static constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vColor = vec4(aColor.rgb * (0.5 + 0.5 * max(dot(normalize(mat3(model) * aNormal), vec3(0.3, 0.8, 0.4)), 0.0)), 1);
  gl_Position = uViewProj * model * vec4(aPosition, 1);
})";
  // The shadow lookup uses one fixed coordinate, so its factor, between 0.7 and 1, is the same
  // across the whole pass.
  static constexpr const char* kLitFragment = R"(
uniform sampler2DShadow uShadowMap;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * (0.7 + 0.3 * texture(uShadowMap, vec3(0.5, 0.5, 0.5))); })";
  static constexpr const char* kDepthFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; })";
  // Vertex numbers 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one triangle that covers the
  // whole screen without a vertex buffer.
  static constexpr const char* kSkyVertex = R"(
out vec4 vColor;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vColor = vec4(0.5, 0.7, 0.9, 1);
  gl_Position = vec4(p, 1, 1);
})";
  static constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = vec4(aPosition, 0, 1); })";
  static constexpr const char* kFlatFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; })";

  DrawLoad load_;
  std::vector<Shape> shapes_;
  // Cleared and refilled by Draw, like ui, so the storage is reused between frames.
  std::vector<Instance> instances_;
  std::vector<float> ui;
  GLuint lit_ = 0, depth_ = 0, sky_ = 0, ui_ = 0;
  GLint litViewProj_ = -1, depthViewProj_ = -1;
  GLuint boxVao_ = 0, boxVbo_ = 0, boxIbo_ = 0, instanceVbo_ = 0, uiVao_ = 0, uiVbo_ = 0, emptyVao_ = 0;
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
};

}  // namespace fw::bench
