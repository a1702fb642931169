#pragma once
// A linked GLSL program with cached uniform locations.

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links (replacing any program built before); false with the
  // driver's log in `error`. The sources start below the version line, which
  // the back-end's GLSL preamble supplies.
  bool build(const char* vertexSource, const char* fragmentSource, std::string* error);
  void use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  // Looked up once per name; `name` must outlive the program (a string literal).
  GLint location(const char* name);
  void set(const char* name, int v) { glUniform1i(location(name), v); }
  void set(const char* name, float v) { glUniform1f(location(name), v); }
  void set(const char* name, const Vec2& v) { glUniform2fv(location(name), 1, &v.x); }
  void set(const char* name, const Vec3& v) { glUniform3fv(location(name), 1, &v.x); }
  void set(const char* name, const Vec4& v) { glUniform4fv(location(name), 1, &v.x); }
  void set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, &m[0][0]);
  }
  void set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(location(name), 1, GL_FALSE, &m[0][0]);
  }

 private:
  GLuint id_ = 0;
  std::unordered_map<const char*, GLint> locations_;
};

}  // namespace engine
