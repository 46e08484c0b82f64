/*
 * Opens a window with a current OpenGL 3.3 core context and tears both down again. Open goes from
 * attributes to window to context to version check; a failure sets the error text and leaves
 * nothing open.
 */
#include "frontends/desktop/GLWindow.h"

#include <SDL.h>

#include "frontends/desktop/GL.h"

bool GLWindow::Open(const char* title, int width, int height, std::string& error)
{
    // SDL reads these attributes when the window and context are created, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Multisampling is the renderer's own off-screen buffer, chosen once the GPU is known.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    // epoxy reports ten times the major version plus the minor, so 33 is 3.3. It needs a current
    // context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, this display offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        Close();
        return false;
    }
    return true;
}

void GLWindow::Close()
{
    // The context goes before its window. Clearing both pointers below lets the destructor call
    // Close again.
    if (context)
        SDL_GL_DeleteContext(context);
    if (window)
        SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
}
