/*
 * Compiles and links a vertex and a fragment body into a GL program, and remembers where its
 * uniforms are. Build puts the version prefix before each body and stops at the first stage that
 * fails. Uniform asks the linked program, so Build has to succeed first.
 */
#include "engine/render/gl/gl_program.h"

#include <vector>

namespace engine::gl {

std::string ShaderPrefix(bool es) {
  if (es) {
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
  }
  return "#version 330 core\n";
}

namespace {

// Returns 0 on failure, with the shader deleted and the log in `error` unless that is null.
GLuint Compile(GLenum stage, const std::string& source, std::string_view name, std::string* error) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zero byte, so an absent log still reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error) {
      *error = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader: " + log.data();
    }
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::Build(std::string_view name, std::string_view vertexBody,
                    std::string_view fragmentBody, bool es, std::string* error) {
  std::string prefix = ShaderPrefix(es);
  GLuint vs = Compile(GL_VERTEX_SHADER, prefix + std::string(vertexBody), name, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, prefix + std::string(fragmentBody), name, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion and go with the program, whether or not it
  // linked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    if (error) *error = std::string(name) + " link: " + log;
    return false;
  }
  return true;
}

// A location of -1 is remembered too, so a dropped uniform asks GL once.
GLint Program::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace engine::gl
