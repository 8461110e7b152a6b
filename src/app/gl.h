#pragma once

// The OpenGL entry points, linked straight from the system's GL library.
// Only calls that OpenGL ES 3.0 also has are used, so the renderer can move
// to phones.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
