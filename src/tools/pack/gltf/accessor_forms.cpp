/*
 * Checks that a glTF accessor is stored in a form that the importer can read for a given use, such
 * as "POSITION" or "indices". A constant table lists the element and component types accepted for
 * each use. CheckForm finds the entry, compares the accessor with it, and then checks the stride
 * of the buffer views that hold its values. The first mismatch throws an `Error` that says what
 * was found and what was expected, while a use that the table lacks goes unchecked.
 */
#include "tools/pack/gltf/accessor_forms.h"

#include <algorithm>
#include <vector>

#include <tiny_gltf.h>

#include "platform/base/error.h"
#include "tools/pack/gltf/gltf_file.h"

namespace vyr::pack {
namespace {

// A component type counts together with its normalization, because the same bytes mean different
// values: an unsigned byte of 255 is 1 when normalized and 255 when not.
struct Component {
    int type;
    bool normalized = false;
};

constexpr Component kFloat{TINYGLTF_COMPONENT_TYPE_FLOAT};
constexpr Component kByte{TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE};
constexpr Component kShort{TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT};
constexpr Component kInt{TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT};
constexpr Component kUnitByte{TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, true};
constexpr Component kUnitShort{TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, true};
constexpr Component kSignedUnitByte{TINYGLTF_COMPONENT_TYPE_BYTE, true};
constexpr Component kSignedUnitShort{TINYGLTF_COMPONENT_TYPE_SHORT, true};

/// What the importer reads for one use.
struct Form {
    /// A name, or for a numbered attribute the part before its number.
    std::string_view use;
    /// Names the use in a message.
    std::string_view label;
    // Any of these types may be combined with any of the components, so a use that accepts only
    // certain pairs cannot be described by one entry.
    std::vector<int> types;
    std::vector<Component> components;
    /// All of the above, in a message.
    std::string_view text;
};

// Built on the first call and kept until the program ends, so pointers to its entries stay valid.
// An empty label makes the message show the use itself, with its number, as in "TEXCOORD_1". When
// an entry changes, its text must change with it, since nothing derives one from the other.
const std::vector<Form>& Forms() {
    static const std::vector<Form> forms = {
        {"POSITION", "POSITION", {TINYGLTF_TYPE_VEC3}, {kFloat}, "VEC3 of floats"},
        {"NORMAL", "NORMAL", {TINYGLTF_TYPE_VEC3}, {kFloat}, "VEC3 of floats"},
        {"TANGENT", "TANGENT", {TINYGLTF_TYPE_VEC4}, {kFloat}, "VEC4 of floats"},
        {"TEXCOORD_",
         "",
         {TINYGLTF_TYPE_VEC2},
         {kFloat, kUnitByte, kUnitShort},
         "VEC2 of floats or of normalized unsigned bytes or shorts"},
        {"COLOR_",
         "",
         {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4},
         {kFloat, kUnitByte, kUnitShort},
         "VEC3 or VEC4 of floats or of normalized unsigned bytes or shorts"},
        {"JOINTS_", "", {TINYGLTF_TYPE_VEC4}, {kByte, kShort}, "VEC4 of unsigned bytes or shorts"},
        {"WEIGHTS_",
         "",
         {TINYGLTF_TYPE_VEC4},
         {kFloat, kUnitByte, kUnitShort},
         "VEC4 of floats or of normalized unsigned bytes or shorts"},
        {"indices", "indices", {TINYGLTF_TYPE_SCALAR}, {kByte, kShort, kInt}, "SCALAR of unsigned integers"},
        {"times", "key times", {TINYGLTF_TYPE_SCALAR}, {kFloat}, "SCALAR of floats"},
        {"translation", "translation keys", {TINYGLTF_TYPE_VEC3}, {kFloat}, "VEC3 of floats"},
        {"scale", "scale keys", {TINYGLTF_TYPE_VEC3}, {kFloat}, "VEC3 of floats"},
        {"rotation",
         "rotation keys",
         {TINYGLTF_TYPE_VEC4},
         {kFloat, kUnitByte, kUnitShort, kSignedUnitByte, kSignedUnitShort},
         "VEC4 of floats or of normalized integers"},
        {"inverseBindMatrices", "inverse bind matrices", {TINYGLTF_TYPE_MAT4}, {kFloat}, "MAT4 of floats"},
    };
    return forms;
}

const Form* FormOf(std::string_view use) {
    for (const Form& form : Forms()) {
        // A trailing "_" marks a numbered attribute and matches by prefix, so "JOINTS_0" finds
        // "JOINTS_". Other entries must match in full and with case.
        if (form.use.ends_with('_') ? use.starts_with(form.use) : use == form.use) return &form;
    }
    return nullptr;
}

// Used only for messages, so an unknown value is shown as its number and does not fail.
std::string TypeName(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return "SCALAR";
        case TINYGLTF_TYPE_VEC2: return "VEC2";
        case TINYGLTF_TYPE_VEC3: return "VEC3";
        case TINYGLTF_TYPE_VEC4: return "VEC4";
        case TINYGLTF_TYPE_MAT2: return "MAT2";
        case TINYGLTF_TYPE_MAT3: return "MAT3";
        case TINYGLTF_TYPE_MAT4: return "MAT4";
        default: return Format("type {0}", type);
    }
}

// Names normalization as well, since it can be the only mismatch: "normalized unsigned bytes" for
// JOINTS_ are refused, though plain ones fit.
std::string ComponentName(const tinygltf::Accessor& accessor) {
    const char* name = nullptr;
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: name = "bytes"; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: name = "unsigned bytes"; break;
        case TINYGLTF_COMPONENT_TYPE_SHORT: name = "shorts"; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: name = "unsigned shorts"; break;
        case TINYGLTF_COMPONENT_TYPE_INT: name = "ints"; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: name = "unsigned ints"; break;
        // Normalization means nothing to floats.
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return "floats";
        default: return Format("components of type {0}", accessor.componentType);
    }
    return accessor.normalized ? Format("normalized {0}", name) : name;
}

bool Fits(const Form& form, const tinygltf::Accessor& accessor) {
    const auto matches = [&](Component component) {
        // The flag is ignored for floats and must match exactly for integers, so TEXCOORD_ takes
        // unsigned shorts only when they are normalized.
        return component.type == accessor.componentType &&
               (component.type == TINYGLTF_COMPONENT_TYPE_FLOAT || component.normalized == accessor.normalized);
    };
    return std::ranges::count(form.types, accessor.type) > 0 && std::ranges::any_of(form.components, matches);
}

}  // namespace

void CheckForm(const tinygltf::Model& model, int index, std::string_view use) {
    const tinygltf::Accessor& accessor = At(model.accessors, index, "accessor");
    const Form* form = FormOf(use);
    if (!form) return;
    const std::string_view label = form->label.empty() ? use : form->label;
    // Must come before the element size is worked out: past this point both types are ones from
    // the table, for which tinygltf knows the sizes.
    if (!Fits(*form, accessor)) {
        throw Error("accessor {0} ({1}) holds {2} of {3}, not {4}", index, label, TypeName(accessor.type),
                    ComponentName(accessor), form->text);
    }
    // Elements closer together than their size would overlap, and be read as garbage.
    const size_t element =
        tinygltf::GetComponentSizeInBytes(accessor.componentType) * tinygltf::GetNumComponentsInType(accessor.type);
    // A sparse accessor keeps its replacement values in a view of their own, which is checked too.
    // An index of -1 means that there is no such view.
    for (const int view : {accessor.bufferView, accessor.sparse.isSparse ? accessor.sparse.values.bufferView : -1}) {
        if (view < 0) continue;
        const size_t stride = At(model.bufferViews, view, "buffer view").byteStride;
        // A stride of 0 means that none is given and the elements are tightly packed. A VEC3 of
        // floats takes 3 * 4 = 12 bytes, so a stride of 12 or 16 passes and 8 throws.
        if (stride != 0 && stride < element) {
            throw Error(
                "accessor {0} ({1}) is in buffer view {2}, whose byteStride of {3} is less than the {4} bytes "
                "of its {5} of {6}",
                index, label, view, stride, element, TypeName(accessor.type), ComponentName(accessor));
        }
    }
}

}  // namespace vyr::pack
