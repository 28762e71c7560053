#pragma once

#include <cstdint>
#include <utility>

namespace vyr::gl {

enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program };

uint32_t Generate(Kind kind);
/// Does nothing once the context is gone.
void Delete(Kind kind, uint32_t name);

/// Owns one object of the graphics context, or none.
template <Kind kKind>
class Name {
public:
    Name() = default;
    Name(Name&& other) noexcept : mName(std::exchange(other.mName, 0)) {}
    Name& operator=(Name other) noexcept {
        std::swap(mName, other.mName);
        return *this;
    }
    ~Name() {
        if (mName) Delete(kKind, mName);
    }

    /// Makes the object on first use.
    uint32_t Get() { return mName ? mName : mName = Generate(kKind); }
    /// 0 while there is none.
    uint32_t Peek() const { return mName; }
    explicit operator bool() const { return mName != 0; }

private:
    uint32_t mName = 0;
};

}  // namespace vyr::gl
