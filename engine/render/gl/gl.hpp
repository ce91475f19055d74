// The one place the renderer's GL code gets its GL declarations (libepoxy loads desktop GL or GLES).
#pragma once
#include <epoxy/gl.h>
