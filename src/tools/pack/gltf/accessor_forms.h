#pragma once

#include <string_view>

namespace tinygltf {
class Model;
}

namespace vyr::pack {

/// Refuses an accessor that holds `use` in a form that the importer would misread, naming the accessor and the use.
/// `use` is a vertex attribute such as "TEXCOORD_1", or "indices", "times", "translation", "rotation", "scale" or
/// "inverseBindMatrices". The forms are those that glTF allows without extensions; an attribute of another name is
/// left alone. Throws `Error`.
void CheckForm(const tinygltf::Model& model, int accessor, std::string_view use);

}  // namespace vyr::pack
