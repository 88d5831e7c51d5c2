/*
 * Runs Dear ImGui around each game frame. SDL events enter through ProcessEvent, BeginFrame opens
 * the ImGui frame and builds the panel, and EndFrame renders the result, so the two must be called
 * in pairs.
 */
#include "engine/platform/window/imgui_layer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/platform/window/window.h"

namespace engine {

ImGuiLayer::ImGuiLayer(Window& window, bool gles) : window_(window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the panel keeps no layout file in the working folder
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
  ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core");
}

// Both backends shut down before the context is destroyed, because their shutdown still reads it.
ImGuiLayer::~ImGuiLayer() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ImGuiLayer::ProcessEvent(const void* sdlEvent) {
  const auto* e = static_cast<const SDL_Event*>(sdlEvent);
  // ImGui sees every event passed in, keys included, but only the four mouse types below can be
  // claimed from the game.
  ImGui_ImplSDL2_ProcessEvent(e);
  ImGuiIO& io = ImGui::GetIO();
  bool pointer = e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP ||
                 e->type == SDL_MOUSEMOTION || e->type == SDL_MOUSEWHEEL;
  return pointer && io.WantCaptureMouse;
}

void ImGuiLayer::BeginFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (window_.panelToggled()) panelVisible = !panelVisible;
  if (panelVisible) {
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300, 200), ImGuiCond_FirstUseEver);
    // The panel's close button clears panelVisible through this pointer. ImGui needs End after
    // Begin even when Begin returns false, as for a collapsed panel, so End stays outside this
    // branch.
    if (ImGui::Begin("Tuning", &panelVisible)) {
      if (panel) {
        panel();
      } else {
        ImGui::TextUnformatted("Nothing to tune yet.");
      }
    }
    ImGui::End();
  }
}

void ImGuiLayer::EndFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
