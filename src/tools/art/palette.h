#pragma once

#include "tools/art/canvas.h"
#include "tools/art/mesh_builder.h"

namespace vyr::art {

/// One small texture for any number of plainly coloured meshes: a column for each colour, running from shadow to
/// light. Meshes then show their colours and their shape through any textured shader, even an unlit one.
class Palette {
public:
    explicit Palette(std::vector<Color> colors) : mColors(std::move(colors)) {}

    /// The mesh with its colours, lit from above, turned into texture coordinates. Throws `Error` for a colour that is
    /// not in the palette.
    MeshBuilder Apply(MeshBuilder mesh) const;
    /// To be used without mipmaps.
    Canvas Picture() const;

private:
    std::vector<Color> mColors;
};

}  // namespace vyr::art
