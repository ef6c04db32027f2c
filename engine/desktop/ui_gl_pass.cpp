/*
 * Draws a UiDrawList into the current framebuffer with a single shader program. Init has to
 * succeed first, with a GL context current; it builds the program, a white texel and a vertex
 * array describing UiVertex. Draw then sets the blend state, uploads the whole list into two
 * buffers and walks the commands in order, changing scissor and texture where needed.
 */
#include "engine/desktop/ui_gl_pass.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/desktop/ui_texture_cache.h"

namespace fw {

namespace {

// Turns pixels with y down into clip space with y up: on an 800 by 600 screen, (400, 150) becomes
// (0, 0.5).
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in vec3 aStyle;
uniform vec2 uScreen;
uniform vec2 uOffset;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out vec3 vStyle;
void main() {
  vec2 p = aPosition + uOffset;
  gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalfSize = aHalfSize;
  vStyle = aStyle;
}
)";

// Radius 0 with softness up to 1 skips the edge code. A softness above 1 fades inward: at 14, a
// point 7 pixels inside has half the alpha. Otherwise the edge is smoothed over one pixel. Shading
// 0.07 multiplies the colour by 1.07 at the top and 0.93 at the bottom.
constexpr const char* kFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in vec3 vStyle;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  float radius = vStyle.x;
  float soft = vStyle.y;
  if (radius > 0.0 || soft > 1.0) {
    // Distance to the rounded plate's edge: negative inside.
    vec2 q = abs(vLocal) - vHalfSize + vec2(radius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    c.a *= soft > 1.0 ? smoothstep(0.0, soft, -d) : clamp(0.5 - d, 0.0, 1.0);
  }
  if (vStyle.z != 0.0) c.rgb *= 1.0 + vStyle.z * clamp(vLocal.y / max(vHalfSize.y, 1.0), -1.0, 1.0);
  fragColor = c;
}
)";

}  // namespace

UiGlPass::~UiGlPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  DeleteTexture(white_);
}

bool UiGlPass::Init(GlslDialect dialect, std::string& error) {
  if (!program_.Build("ui", kVertex, kFragment, dialect, error)) return false;
  screenLoc_ = program_.Uniform("uScreen");
  offsetLoc_ = program_.Uniform("uOffset");
  textureLoc_ = program_.Uniform("uTexture");

  // Commands with texture 0 sample this texel, so plain colours need no shader of their own.
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = UploadTexture(1, 1, white);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array records the index buffer and the attributes but not the GL_ARRAY_BUFFER
  // binding, so Draw binds vbo_ again and not ibo_.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  auto attrib = [&](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  // Indices and sizes must match the layout locations in kVertex.
  attrib(0, 2, offsetof(UiVertex, position));
  attrib(1, 2, offsetof(UiVertex, uv));
  attrib(2, 4, offsetof(UiVertex, color));
  attrib(3, 2, offsetof(UiVertex, local));
  attrib(4, 2, offsetof(UiVertex, halfSize));
  attrib(5, 3, offsetof(UiVertex, style));
  glBindVertexArray(0);
  return true;
}

void UiGlPass::Draw(const UiDrawList& list, Vector2 viewport, Vector2 offset) {
  drawCalls_ = 0;
  if (list.Empty() || viewport.x <= 0 || viewport.y <= 0) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
  // where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));

  program_.Use();
  glUniform2f(screenLoc_, viewport.x, viewport.y);
  glUniform2f(offsetLoc_, offset.x, offset.y);
  glUniform1i(textureLoc_, 0);
  glActiveTexture(GL_TEXTURE0);

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Orphan last frame's storage so the driver need not wait for it.
  const auto vbytes = static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UiVertex));
  glBufferData(GL_ARRAY_BUFFER, vbytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, list.Vertices().data());
  const auto ibytes = static_cast<GLsizeiptr>(list.Indices().size() * sizeof(uint32_t));
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, ibytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, list.Indices().data());

  bool scissor = false;
  uint32_t bound = ~0u;
  for (const UiDrawCommand& cmd : list.Commands()) {
    if (cmd.indexCount == 0) continue;
    if (cmd.clip) {
      // An empty clip shows nothing, and glScissor rejects negative sizes.
      if (cmd.clip->width <= 0 || cmd.clip->height <= 0) continue;
      if (!scissor) glEnable(GL_SCISSOR_TEST);
      scissor = true;
      // glScissor counts from the bottom: in a 600 pixel viewport, a clip from y 100 to 150 starts
      // at 450. The offset moves it along with the vertices.
      glScissor(static_cast<GLint>(cmd.clip->x + offset.x),
                static_cast<GLint>(viewport.y - (cmd.clip->YMax() + offset.y)),
                static_cast<GLsizei>(cmd.clip->width + 0.5f), static_cast<GLsizei>(cmd.clip->height + 0.5f));
    } else if (scissor) {
      glDisable(GL_SCISSOR_TEST);
      scissor = false;
    }
    const uint32_t texture = cmd.texture ? cmd.texture : white_;
    if (texture != bound) {
      glBindTexture(GL_TEXTURE_2D, texture);
      bound = texture;
    }
    // The last argument is a byte offset: index 6 is byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
    ++drawCalls_;
  }
  // Left on, the scissor would also cut later clears and draws.
  if (scissor) glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace fw
