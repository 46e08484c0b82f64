#pragma once
// OpenGL through libepoxy. Include only from .cpp files of this folder: the GL headers are
// large and nothing outside the desktop front end may see them.
#include <epoxy/gl.h>
