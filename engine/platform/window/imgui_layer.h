#pragma once
// Dear ImGui in the window and the frame: events in, a frame begun before the game's frame and
// drawn over everything after it. The tuning panel fills in later; F1 shows or hides it.
#include <functional>

namespace engine {

class Window;

class ImGuiLayer {
 public:
  // Needs the window's GL context current. `gles` picks the GLSL ES 300 header.
  explicit ImGuiLayer(Window& window, bool gles = false);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // For Window::PollEvents: true when ImGui wants the pointer, so the game does not get it.
  static bool ProcessEvent(const void* sdlEvent);

  void BeginFrame();
  void EndFrame();  // draws into the bound framebuffer

  bool panelVisible = false;
  // Builds the panel's contents while it is visible.
  std::function<void()> panel;

 private:
  Window& window_;
};

}  // namespace engine
