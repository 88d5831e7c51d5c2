/*
 * Draws one flat-coloured square from a four-corner vertex buffer that is filled once. Init builds
 * the shader and the buffer; Draw then reads the shared drag figures and the viewport size each
 * frame, and places and scales the square through uniforms alone. Until Init succeeds, Draw does
 * nothing.
 */
#include "web/touch_marker.h"

#include <cstdio>
#include <string>

#include "web/drag_probe.h"

namespace web {

namespace {

// Bodies only: the program adds the version and precision lines.
const char* kVertex = R"(
layout(location = 0) in vec2 corner;
uniform vec2 centre;    // clip space
uniform vec2 halfSize;  // clip space
void main() { gl_Position = vec4(centre + corner * halfSize, 0.0, 1.0); }
)";

const char* kFragment = R"(
uniform vec4 colour;
out vec4 fragColour;
void main() { fragColour = colour; }
)";

}  // namespace

TouchMarker::~TouchMarker() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool TouchMarker::Init() {
  std::string error;
  if (!program_.Build("touch marker", kVertex, kFragment, true, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  centreLoc_ = program_.Uniform("centre");
  halfSizeLoc_ = program_.Uniform("halfSize");
  colourLoc_ = program_.Uniform("colour");

  // Strip order, bottom pair then top pair, so four vertices make both triangles.
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // Slot 0 matches the layout location in kVertex. The vertex array remembers this setup, so Draw
  // only has to bind vao_.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  return true;
}

void TouchMarker::Draw() {
  if (!figures_.held || !vao_) return;  // no square while the finger is up or without a shader
  glViewport(0, 0, width_, height_);
  // The renderer leaves its own state behind.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);

  // A square 12% of the width across.
  float w = static_cast<float>(width_), h = static_cast<float>(height_);
  engine::Vec2 at = figures_.position;
  float half = 0.06f * w;
  program_.Use();
  // Maps pixels to clip space, 0..w onto -1..1; both have y pointing up, so nothing is flipped.
  glUniform2f(centreLoc_, at.x / w * 2.0f - 1.0f, at.y / h * 2.0f - 1.0f);
  // Each axis is divided by its own size to keep the shape square: on 400x800, half is 24 px,
  // giving 0.12 and 0.06.
  glUniform2f(halfSizeLoc_, half / w * 2.0f, half / h * 2.0f);
  glUniform4f(colourLoc_, 1.0f, 0.85f, 0.2f, 1.0f);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

}  // namespace web
