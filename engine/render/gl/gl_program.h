#pragma once
// GL program objects from the shader sources of shaders.cpp. Include after <epoxy/gl.h>.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::gl {

// Every shader body is written in the common subset of GLSL 330 core and GLSL ES 300; this is
// the first line(s) put in front of it.
std::string ShaderPrefix(bool es);

class Program {
 public:
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  // False with `error` set when a stage fails to compile or the program fails to link.
  bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
             bool es, std::string* error);
  void Use() const { glUseProgram(id_); }
  // -1 for a uniform the compiler dropped; glUniform* ignores that.
  GLint Uniform(const char* name);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

namespace shaders {
extern const char* kLitVertex;
extern const char* kLitFragment;
extern const char* kOutlineVertex;
extern const char* kFlatFragment;
extern const char* kDepthVertex;
extern const char* kDepthFragment;
extern const char* kTextOutlineVertex;
extern const char* kTextOutlineFragment;
extern const char* kSkyVertex;
extern const char* kSkyFragment;
extern const char* kSpriteVertex;
extern const char* kSpriteFragment;
extern const char* kOverlayVertex;
extern const char* kOverlayFragment;
}  // namespace shaders

}  // namespace engine::gl
