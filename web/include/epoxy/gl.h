#pragma once
// The web build's stand-in for libepoxy: WebGL2 through emscripten's OpenGL ES 3.0 headers.
// Code written to the common subset of GL 3.3 core and GLES 3.0 compiles against it unchanged.
#include <GLES3/gl3.h>
