#pragma once

// OpenGL ES 3.0, the one graphics interface of the renderer, in a window and off-screen
// alike. Only the render library includes it.
#include <GLES3/gl3.h>
