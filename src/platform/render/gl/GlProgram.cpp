/*
 * Compiles two GLSL sources into a program and caches its uniform locations. Both stages compile
 * before the current program is touched, so a compile error leaves the old one usable, while a
 * link error leaves id_ at 0.
 */
#include "platform/render/gl/GlProgram.h"

#include "platform/render/GlslDialect.h"

namespace engine {
namespace {

GLuint compile(GLenum stage, const char* source, std::string* error) {
  GLuint shader = glCreateShader(stage);
  // The preamble comes first because GLSL accepts nothing but comments and blanks before its
  // version line.
  const char* parts[] = {glslPreamble(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error)
      *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string* error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  if (id_) glDeleteProgram(id_);  // rebuilt (another quality level): nothing of the old one stays
  // Locations belong to one linked program; old ones could point at other uniforms.
  locations_.clear();
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

GLint GlProgram::location(const char* name) {
  // Keyed by pointer, not text. A missing uniform's -1 is cached too, and glUniform calls ignore
  // it.
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const GLint loc = glGetUniformLocation(id_, name);
  locations_.emplace(name, loc);
  return loc;
}

}  // namespace engine
