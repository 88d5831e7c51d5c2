# The web configuration's libraries: static wasm builds made by scripts/web-deps.sh from Debian's
# source packages, in a prefix outside the repo. Each gets the target name the native lookups
# give, so the modules link the same names in both builds.
if(DEFINED ENV{XDG_CACHE_HOME})
  set(_web_default "$ENV{XDG_CACHE_HOME}/stickfling/web-prefix")
else()
  set(_web_default "$ENV{HOME}/.cache/stickfling/web-prefix")
endif()
set(STICKFLING_WEB_PREFIX "${_web_default}" CACHE PATH "Prefix built by scripts/web-deps.sh")
if(NOT EXISTS "${STICKFLING_WEB_PREFIX}/.stickfling-key")
  message(FATAL_ERROR "No web prefix at ${STICKFLING_WEB_PREFIX}: run scripts/web-deps.sh and "
                      "pass -DSTICKFLING_WEB_PREFIX=<the folder it prints>")
endif()
set(_web_inc "${STICKFLING_WEB_PREFIX}/include")
set(_web_lib "${STICKFLING_WEB_PREFIX}/lib")

# nlohmann/json reports parse errors by throwing; exceptions must be on everywhere or nowhere.
string(APPEND CMAKE_CXX_FLAGS " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fexceptions")

function(_stickfling_web_target name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  foreach(lib ${arg_LIBS})
    if(NOT EXISTS "${lib}")
      message(FATAL_ERROR "${name}: ${lib} missing from the web prefix; rerun scripts/web-deps.sh")
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}")
endfunction()

_stickfling_web_target(glm::glm INCLUDES ${_web_inc})
_stickfling_web_target(nlohmann_json::nlohmann_json INCLUDES ${_web_inc})
# Single-threaded on the web; the target exists so the modules link the same names.
_stickfling_web_target(Threads::Threads)

_stickfling_web_target(PkgConfig::BULLET INCLUDES ${_web_inc}/bullet
  LIBS ${_web_lib}/libBulletSoftBody.a ${_web_lib}/libBulletDynamics.a
       ${_web_lib}/libBulletCollision.a ${_web_lib}/libLinearMath.a)
# Link order matters: tile cache, crowd, detour, recast.
_stickfling_web_target(recast_navigation INCLUDES ${_web_inc}/recastnavigation
  LIBS ${_web_lib}/libDetourTileCache.a ${_web_lib}/libDetourCrowd.a
       ${_web_lib}/libDetour.a ${_web_lib}/libRecast.a)
_stickfling_web_target(SDL2::SDL2 INCLUDES ${_web_inc}/SDL2 ${_web_inc}
  LIBS ${_web_lib}/libSDL2.a)
_stickfling_web_target(Freetype::Freetype INCLUDES ${_web_inc}/freetype2
  LIBS ${_web_lib}/libfreetype.a)
# WebGL2 is the browser's: <epoxy/gl.h> is answered by a header that includes <GLES3/gl3.h>.
_stickfling_web_target(PkgConfig::EPOXY INCLUDES ${PROJECT_SOURCE_DIR}/web/include)
# No font configuration in a browser: the page packs its font; web/ answers the lookups.
_stickfling_web_target(Fontconfig::Fontconfig INCLUDES ${PROJECT_SOURCE_DIR}/web/include)
set_property(TARGET Fontconfig::Fontconfig PROPERTY INTERFACE_LINK_LIBRARIES web_fontconfig)
# Precompiled like Debian's: link them, never define the *_IMPLEMENTATION macros.
_stickfling_web_target(PkgConfig::STB INCLUDES ${_web_inc}/stb ${_web_inc}
  LIBS ${_web_lib}/libstb.a)
# Holds the SDL2 and OpenGL ES 3 backends; their headers are in backends/.
_stickfling_web_target(PkgConfig::IMGUI INCLUDES ${_web_inc}/imgui ${_web_inc}/imgui/backends
  LIBS ${_web_lib}/libimgui.a ${_web_lib}/libstb.a)
