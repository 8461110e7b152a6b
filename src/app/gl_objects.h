/*
 * Five small classes each generate one GL object name in the constructor and delete it in the
 * destructor, so a name lives exactly as long as its C++ object. Code that binds or fills an
 * object borrows the raw name through id() and must not delete it.
 */
#pragma once

#include "app/gl.h"

namespace dt {

// Owners of GL object names: made with a current context, deleted with the
// owner. The context must outlive them.

class GlBuffer {
public:
    GlBuffer() { glGenBuffers(1, &id_); }
    ~GlBuffer() { glDeleteBuffers(1, &id_); }
    // A copy would hold the same name, and the second destructor would delete it again. Declaring
    // these also suppresses the implicit moves, so an owner stays where it was built; hold it
    // through a unique_ptr where ownership has to travel.
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

class GlVertexArray {
public:
    GlVertexArray() { glGenVertexArrays(1, &id_); }
    ~GlVertexArray() { glDeleteVertexArrays(1, &id_); }
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

class GlTexture {
public:
    GlTexture() { glGenTextures(1, &id_); }
    ~GlTexture() { glDeleteTextures(1, &id_); }
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

class GlRenderbuffer {
public:
    GlRenderbuffer() { glGenRenderbuffers(1, &id_); }
    ~GlRenderbuffer() { glDeleteRenderbuffers(1, &id_); }
    GlRenderbuffer(const GlRenderbuffer&) = delete;
    GlRenderbuffer& operator=(const GlRenderbuffer&) = delete;
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

class GlFramebuffer {
public:
    GlFramebuffer() { glGenFramebuffers(1, &id_); }
    ~GlFramebuffer() { glDeleteFramebuffers(1, &id_); }
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

} // namespace dt
