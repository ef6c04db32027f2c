// A linked GLSL program. Shader bodies are written once in the subset that GLSL
// 3.30 core and GLSL ES 3.00 share; only the header differs, so the same sources
// serve a desktop GL 3.3 context and a GLES 3 one.
#pragma once

#include <string>
#include <string_view>

namespace fw {

enum class GlslDialect { Core330, Es300 };

// The version line and, for ES, the default precisions the shared bodies rely on.
std::string GlslHeader(GlslDialect dialect);

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure the reason (stage and driver log) and no program.
  bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
             GlslDialect dialect, std::string& error);
  unsigned Id() const { return program_; }
  int Uniform(const char* name) const;
  void Use() const;

 private:
  unsigned program_ = 0;
};

}  // namespace fw
