// Dear ImGui's OpenGL 3 backend, built here with epoxy as its loader: the copy inside
// libimgui.a loads GL its own way, which finds nothing under the offscreen EGL driver.
#include <epoxy/gl.h>
#define IMGUI_IMPL_OPENGL_LOADER_CUSTOM
#include "imgui_impl_opengl3.cpp"  // from IMGUI_BACKEND_SOURCES_DIR, found at configure time
