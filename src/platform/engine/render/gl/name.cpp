/*
 * Maps each `Kind` to the OpenGL calls that make and delete one such object, on behalf of `Name`.
 */
#include "platform/engine/render/gl/name.h"

#include <GLES3/gl3.h>

#include "platform/engine/render/display/display.h"

namespace vyr::gl {

uint32_t Generate(Kind kind) {
    GLuint name = 0;
    switch (kind) {
        case Kind::Texture: glGenTextures(1, &name); break;
        case Kind::Buffer: glGenBuffers(1, &name); break;
        case Kind::VertexArray: glGenVertexArrays(1, &name); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &name); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &name); break;
        case Kind::Program: name = glCreateProgram(); break;
    }
    return name;
}

void Delete(Kind kind, uint32_t name) {
    // A `Name` can outlive the context. `Display` clears its window pointer before the context is
    // deleted, so from then on this returns early; the objects go with their context, and calling
    // OpenGL without one is not allowed.
    if (!Display::IsOpen()) return;
    switch (kind) {
        case Kind::Texture: glDeleteTextures(1, &name); break;
        case Kind::Buffer: glDeleteBuffers(1, &name); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &name); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
        case Kind::Program: glDeleteProgram(name); break;
    }
}

}  // namespace vyr::gl
