/*
 * Turns shader bodies into a linked GL program, putting the dialect's header before each. Build
 * compiles both stages, links them, and takes over the new program only when everything worked;
 * Uniform and Use then act on the program held. The calls need a current GL context, and so does
 * the destructor once a program exists.
 */
#include "engine/desktop/gl_program.h"

#include <epoxy/gl.h>

#include <vector>

namespace fw {

namespace {

// Returns the shader, which the caller must delete, or 0 with the driver's message in log.
GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so the text is terminated even when the driver has no message.
  std::vector<char> info(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
  log = info.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

// The version must come before any other code in the source, so bodies must not carry their own.
std::string GlslHeader(GlslDialect dialect) {
  if (dialect == GlslDialect::Core330) return "#version 330 core\n";
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
         "precision mediump sampler2D;\nprecision mediump sampler2DShadow;\n";
}

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                      GlslDialect dialect, std::string& error) {
  const std::string header = GlslHeader(dialect);
  std::string log;
  const GLuint vs = Compile(GL_VERTEX_SHADER, header + std::string(vertexBody), log);
  if (!vs) {
    error = std::string(name) + " vertex shader: " + log;
    return false;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + std::string(fragmentBody), log);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string(name) + " fragment shader: " + log;
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL keeps attached shaders alive until the program goes, so on success these calls only drop
  // our hold on them.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    error = std::string(name) + " program: " + text.data();
    glDeleteProgram(program);
    return false;
  }
  // The old program goes only now, so a failed rebuild leaves the previous one usable.
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

// Gives -1 for a name the linked program does not use, and GL ignores values set at that location.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

void GlProgram::Use() const { glUseProgram(program_); }

}  // namespace fw
