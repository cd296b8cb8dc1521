#pragma once

// The OpenGL functions the renderer uses: the desktop's through libepoxy, the browser's WebGL 2 as
// OpenGL ES 3.0. The renderer keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
