# Every library comes from Debian's packages (scripts/bootstrap.sh installs them).
# Each module links only what it needs: only engine/physics sees Bullet, only engine/navigation
# sees Recast/Detour, only the GL backend sees GL.

# The web build (the web preset) takes the same targets from the prefix of scripts/web-deps.sh.
if(EMSCRIPTEN)
  include(${PROJECT_SOURCE_DIR}/web/Dependencies.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED CONFIG)
find_package(nlohmann_json 3 REQUIRED CONFIG)
find_package(Threads REQUIRED)

# Bullet: Debian's CMake config has broken relative paths; pkg-config is sound.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ship neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib DetourTileCache DetourCrowd Detour Recast)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(recast_navigation INTERFACE)
target_include_directories(recast_navigation SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
# Link order matters: tile cache, crowd, detour, recast.
target_link_libraries(recast_navigation INTERFACE
  ${RECAST_DetourTileCache_LIBRARY} ${RECAST_DetourCrowd_LIBRARY}
  ${RECAST_Detour_LIBRARY} ${RECAST_Recast_LIBRARY})

find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# libstb is precompiled: link it, never define the *_IMPLEMENTATION macros.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# libimgui.a already holds the backend objects; the backend headers live in backends/.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_path(IMGUI_BACKENDS_DIR imgui_impl_sdl.h
  HINTS ${IMGUI_INCLUDE_DIRS} PATH_SUFFIXES backends imgui/backends)
if(NOT IMGUI_BACKENDS_DIR)
  message(FATAL_ERROR "Dear ImGui's SDL backend header (imgui_impl_sdl.h) was not found next to "
          "the imgui headers (${IMGUI_INCLUDE_DIRS}); install libimgui-dev "
          "(scripts/bootstrap.sh) or set IMGUI_BACKENDS_DIR")
endif()
# The OpenGL 3 backend's source, built with epoxy as its loader (engine/platform/window).
find_path(IMGUI_BACKEND_SOURCES_DIR imgui_impl_opengl3.cpp
  PATHS /usr/share/doc/libimgui-dev/examples/backends ${IMGUI_BACKENDS_DIR})
if(NOT IMGUI_BACKEND_SOURCES_DIR)
  message(FATAL_ERROR "Dear ImGui's OpenGL 3 backend source (imgui_impl_opengl3.cpp) was not "
          "found; Debian's libimgui-dev ships it under /usr/share/doc/libimgui-dev/examples/"
          "backends (scripts/bootstrap.sh), or set IMGUI_BACKEND_SOURCES_DIR")
endif()
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)

if(STICKFLING_TESTS)
  find_package(GTest REQUIRED CONFIG)
endif()
if(STICKFLING_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()
