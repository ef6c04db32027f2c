// Draws a UiDrawList with OpenGL: one streamed vertex upload, one draw per command,
// blended over whatever is already on screen.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/desktop/gl_program.h"
#include "engine/desktop/ui_draw_list.h"

namespace fw {

class UiGlPass {
 public:
  UiGlPass() = default;
  ~UiGlPass();
  UiGlPass(const UiGlPass&) = delete;
  UiGlPass& operator=(const UiGlPass&) = delete;

  bool Init(GlslDialect dialect, std::string& error);
  // viewport: drawable pixels; offset: pixels the whole list is moved by (a shake).
  void Draw(const UiDrawList& list, Vector2 viewport, Vector2 offset = {0, 0});
  int LastDrawCalls() const { return drawCalls_; }

 private:
  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  int screenLoc_ = -1, offsetLoc_ = -1, textureLoc_ = -1;
  int drawCalls_ = 0;
};

}  // namespace fw
