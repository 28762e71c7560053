/*
 * Turns a `RenderState` into GL calls and remembers the last one applied, so that asking for the
 * same state again costs one comparison. `InitializeState` makes the context-wide settings that
 * `Apply` does not touch. Code that changes blending, depth, culling, write masks or polygon
 * offset by other means leaves the remembered state untrue.
 */
#include "platform/engine/render/gl/state.h"

#include <optional>

#include <GLES3/gl3.h>

#include "platform/engine/render/gl/mesh_buffers.h"

namespace vyr::gl {
namespace {

// Empty until the first `Apply`, which therefore sends everything.
std::optional<RenderState> sApplied;

// The enumerator's number is the index, so the table must keep the order of `BlendFactor`.
GLenum ToGl(BlendFactor factor) {
    constexpr GLenum kFactors[] = {GL_ZERO,      GL_ONE,
                                   GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                   GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
                                   GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                   GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};
    return kFactors[static_cast<int>(factor)];
}

GLenum ToGl(DepthTest test) {
    constexpr GLenum kTests[] = {GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return kTests[static_cast<int>(test)];
}

void Switch(GLenum feature, bool on) {
    on ? glEnable(feature) : glDisable(feature);
}

}  // namespace

void InitializeState() {
    // Rows are packed without padding. With GL's default of 4, a row of 9 bytes would be taken to
    // fill 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    glFrontFace(GL_CW);
    MeshBuffers::SetDefaultAttributes();
}

void Apply(const RenderState& state) {
    if (sApplied == state) return;
    sApplied = state;

    constexpr RenderState::Blend kOverwrite;
    Switch(GL_BLEND, state.color_blend != kOverwrite || state.alpha_blend != kOverwrite);
    glBlendFuncSeparate(ToGl(state.color_blend.source), ToGl(state.color_blend.destination),
                        ToGl(state.alpha_blend.source), ToGl(state.alpha_blend.destination));
    // GL writes no depth while the test is off, so `Always` with `depth_write` still needs it on.
    Switch(GL_DEPTH_TEST, state.depth_test != DepthTest::Always || state.depth_write);
    glDepthFunc(ToGl(state.depth_test));
    glDepthMask(state.depth_write);
    Switch(GL_CULL_FACE, state.cull != CullMode::Off);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    glColorMask(state.write_color, state.write_color, state.write_color, state.write_alpha);
    Switch(GL_POLYGON_OFFSET_FILL, state.offset_factor != 0 || state.offset_units != 0);
    glPolygonOffset(state.offset_factor, state.offset_units);
}

}  // namespace vyr::gl
