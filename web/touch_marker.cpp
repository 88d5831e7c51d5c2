#include "web/touch_marker.h"

#include <cstdio>

#include "web/drag_probe.h"

namespace web {

namespace {

const char* kVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 corner;
uniform vec2 centre;    // clip space
uniform vec2 halfSize;  // clip space
void main() { gl_Position = vec4(centre + corner * halfSize, 0.0, 1.0); }
)";

const char* kFragment = R"(#version 300 es
precision highp float;
uniform vec4 colour;
out vec4 fragColour;
void main() { fragColour = colour; }
)";

GLuint Compile(GLenum stage, const char* text) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    std::fprintf(stderr, "touch marker: shader failed: %s\n", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

TouchMarker::~TouchMarker() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

bool TouchMarker::Init() {
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertex);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragment);
  if (!vs || !fs) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::fprintf(stderr, "touch marker: program failed to link\n");
    return false;
  }
  centreLoc_ = glGetUniformLocation(program_, "centre");
  halfSizeLoc_ = glGetUniformLocation(program_, "halfSize");
  colourLoc_ = glGetUniformLocation(program_, "colour");

  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  return true;
}

void TouchMarker::Draw() {
  if (!probe_.held()) return;
  glViewport(0, 0, width_, height_);
  // The renderer leaves its own state behind.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);

  // A square 12% of the width across.
  float w = static_cast<float>(width_), h = static_cast<float>(height_);
  engine::Vec2 at = probe_.position();
  float half = 0.06f * w;
  glUseProgram(program_);
  glUniform2f(centreLoc_, at.x / w * 2.0f - 1.0f, at.y / h * 2.0f - 1.0f);
  glUniform2f(halfSizeLoc_, half / w * 2.0f, half / h * 2.0f);
  glUniform4f(colourLoc_, 1.0f, 0.85f, 0.2f, 1.0f);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

}  // namespace web
