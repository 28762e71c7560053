/*
 * Loads a text or binary glTF file and turns its nodes and accessors into engine values, refusing
 * bad input with an `Error`. The constructor checks the JSON or binary framing first, lets
 * tinygltf parse it into `mModel`, then checks extensions and buffer views, and last walks the
 * scene with `Place` to fill `mNodes`, which runs parallel to `mModel.nodes`. A node that the walk
 * doesn't reach keeps an empty path. Node poses are mirrored in x on the way in, while the
 * accessor readers return the numbers as stored. Those readers all go through `Numbers` and
 * `ReadView`, which rely on the view check made at construction.
 */
#include "tools/pack/gltf/gltf_file.h"

#include <algorithm>
#include <cstring>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "platform/base/file.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "tools/pack/converter.h"

namespace vyr::pack {
namespace {

// Bounds the recursion of `Place`, so that a deep chain of nodes ends in a message and not in an
// exhausted stack. Roots are at depth 0, so depth 200 is still accepted.
constexpr int kMaxNodeDepth = 200;
/// How much of a reader's complaint a message quotes.
constexpr size_t kMaxComplaint = 160;
/// How much of a data URI's payload it quotes.
constexpr size_t kMaxDataExcerpt = 8;
// Magic, version and total length, four bytes each; the length is the word at byte 8.
constexpr size_t kGlbHeader = 12;
// Length and type of a chunk, four bytes each. The JSON text therefore begins at byte 20.
constexpr size_t kChunkHeader = 8;
/// An accessor without data may claim any count.
constexpr size_t kMaxNumbers = size_t{1} << 26;

// Copies the bytes out, since `at` need not be aligned for `T`. A normalized integer is divided by
// its type's maximum: an unsigned byte of 255 gives 1, and a signed byte of -128 gives -128 / 127,
// which is clamped to -1. Floats ignore the flag.
template <class T>
double ReadAs(const unsigned char* at, bool normalized) {
    T value;
    std::memcpy(&value, at, sizeof value);
    if (!normalized || std::is_floating_point_v<T>) return value;
    return std::max(-1.0, static_cast<double>(value) / std::numeric_limits<T>::max());
}

// Picks the reader once per view, so that the loop over the elements has no switch. All instances
// share one signature, which lets `auto` deduce a single pointer type.
auto ReaderFor(int component_type) {
    switch (component_type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: return &ReadAs<int8_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return &ReadAs<uint8_t>;
        case TINYGLTF_COMPONENT_TYPE_SHORT: return &ReadAs<int16_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return &ReadAs<uint16_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return &ReadAs<uint32_t>;
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return &ReadAs<float>;
        default: throw Error("unknown component type {0}", component_type);
    }
}

// The numbers come column by column, and the first index of `matrix` is the column: numbers 12 to
// 14 land in `matrix[3]`, which `Decompose` takes as the position.
Matrix4x4 MatrixAt(const double* numbers) {
    Matrix4x4 matrix;
    for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = static_cast<float>(numbers[i]);
    return matrix;
}

// Splits a matrix into position, scale and rotation: the lengths of the three axes are the scale,
// and the axes divided by it give the turn. Shear has no place in these three parts and is lost.
void Decompose(const Matrix4x4& matrix, GltfFile::Node& node) {
    glm::mat3 axes(matrix);
    node.position = matrix[3];
    node.scale = {Length(axes[0]), Length(axes[1]), Length(axes[2])};
    // A negative determinant means that the matrix mirrors, which no rotation can express, so x
    // takes the sign. For a diagonal of 2, 2, -2 the scale becomes -2, 2, 2 and the rotation a
    // half turn about y.
    if (Dot(Cross(axes[0], axes[1]), axes[2]) < 0) node.scale.x = -node.scale.x;
    for (int i = 0; i < 3; ++i) {
        if (node.scale[i] != 0) axes[i] /= node.scale[i];
    }
    // An axis scaled to nothing says nothing of the turn: the others do, or else there is none.
    for (int i = 0; i < 3; ++i) {
        if (node.scale[i] == 0) axes[i] = Normalized(Cross(axes[(i + 1) % 3], axes[(i + 2) % 3]));
        if (Length(axes[i]) == 0) axes[i] = glm::mat3(1)[i];
    }
    node.rotation = Normalized(glm::quat_cast(axes));
}

bool IsFinite(const Matrix4x4& matrix) {
    for (int i = 0; i < 16; ++i) {
        if (!std::isfinite(matrix[i / 4][i % 4])) return false;
    }
    return true;
}

/// Refuses a number of the node's pose that the engine's floats cannot hold.
void CheckPose(const tinygltf::Node& from, int index, const std::string& name) {
    const std::pair<const char*, const std::vector<double>*> parts[] = {{"translation", &from.translation},
                                                                        {"rotation", &from.rotation},
                                                                        {"scale", &from.scale},
                                                                        {"matrix", &from.matrix}};
    for (const auto& [part, numbers] : parts) {
        for (const double number : *numbers) {
            // Tested after the cast, because a double such as 1e39 is finite but becomes infinite
            // as a float.
            if (!std::isfinite(static_cast<float>(number)))
                throw Error("node {0} ({1}): its {2} holds {3}, which is not a finite float", index, name, part,
                            number);
        }
    }
}

// A matrix takes precedence over the separate parts. A part that the file leaves out keeps the
// value that `node` already has. Scale needs no mirroring: flipping x on both sides of a diagonal
// matrix leaves it unchanged.
void ReadPose(const tinygltf::Node& from, GltfFile::Node& node) {
    if (from.matrix.size() == 16) return Decompose(Mirrored(MatrixAt(from.matrix.data())), node);
    if (const auto& t = from.translation; t.size() == 3) node.position = Mirrored(Vector3(t[0], t[1], t[2]));
    if (const auto& r = from.rotation; r.size() == 4)
        node.rotation = Normalized(Mirrored(Quaternion(r[3], r[0], r[1], r[2])));
    if (const auto& s = from.scale; s.size() == 3) node.scale = Vector3(s[0], s[1], s[2]);
}

/// Whether JSON text stops inside a string, or before it has closed all that it opened.
bool EndsEarly(std::string_view text) {
    // Counts open braces and brackets outside strings: `{"a": [1` ends at depth 2 and so is cut
    // off. Surplus closers make the depth negative, which isn't an early end; `ParseJson` gets to
    // judge such text.
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            // Skips the escaped character, so that `\"` doesn't close the string.
            if (c == '\\') ++i;
            in_string = c != '"';
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return in_string || depth > 0 || Trim(text).empty();
}

// The caller must have checked that four bytes exist at `at`. The bytes are taken in the machine's
// own order, which has to be little-endian as in the format.
uint32_t WordAt(const Bytes& bytes, size_t at) {
    uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

/// Refuses JSON text that is cut off or malformed, in the words of a content author.
void CheckJson(std::string_view text) {
    if (EndsEarly(text)) throw Error("ends early: its JSON stops after {0} bytes, before it is complete", text.size());
    // Parsed for its complaint alone; the result is dropped and tinygltf parses the text again.
    try {
        ParseJson(text);
    } catch (const Error& failure) {
        throw Error("is not JSON: {0}", ReplaceAll(failure.what(), "Malformed JSON: ", ""));
    }
}

/// Refuses a binary file that does not hold what its header promises.
void CheckGlb(const Bytes& file) {
    if (!file.starts_with("glTF")) throw Error("is not a binary glTF file: it does not begin with \"glTF\"");
    if (file.size() < kGlbHeader) throw Error("ends early: it has {0} bytes, fewer than its header", file.size());
    // The order of these checks matters: each word is read after the size is known to cover it,
    // and the subtraction below can't wrap once the file has at least 20 bytes.
    const size_t length = WordAt(file, 8);
    if (file.size() < length) throw Error("ends early: it has {0} of its {1} bytes", file.size(), length);
    if (file.size() < kGlbHeader + kChunkHeader) throw Error("ends early: its header promises a JSON chunk");
    const size_t json_length = WordAt(file, kGlbHeader);
    if (file.size() - kGlbHeader - kChunkHeader < json_length) {
        throw Error("ends early: its JSON chunk of {0} bytes does not fit in the file", json_length);
    }
    CheckJson(std::string_view(file).substr(kGlbHeader + kChunkHeader, json_length));
}

/// A reader's complaint, on one line and short. The reader quotes a data URI that it cannot decode whole, and a
/// content author needs only its beginning.
std::string Shortened(const std::string& complaint) {
    std::string line = ReplaceAll(std::string(Trim(complaint)), "\n", " ");
    constexpr std::string_view kData = ";base64,";
    // Each payload is cut where a space or quote ends it, or at the end of the line. One of 20
    // characters keeps its first 8, and "..." replaces the other 12.
    for (size_t data = line.find(kData); data != std::string::npos; data = line.find(kData, data + 1)) {
        const size_t from = data + kData.size();
        const size_t end = std::min(line.find_first_of(" '\"", from), line.size());
        if (end > from + kMaxDataExcerpt) line.replace(from + kMaxDataExcerpt, end - from - kMaxDataExcerpt, "...");
    }
    return line.size() > kMaxComplaint ? line.substr(0, kMaxComplaint) + "..." : line;
}

/// Whether a file that requires the extension still gives what is imported, because the extension changes only what
/// is not: materials, pictures and lights. Any other, such as a compressed or quantized mesh, would be misread.
bool IsIgnorable(std::string_view extension) {
    return extension.starts_with("KHR_materials_") || extension == "KHR_texture_basisu" ||
           extension == "EXT_texture_webp" || extension == "EXT_texture_avif" || extension == "KHR_lights_punctual";
}

std::vector<int> RootsOf(const tinygltf::Model& model) {
    // `defaultScene` is negative when the file names none; the first scene then serves.
    if (!model.scenes.empty()) return At(model.scenes, std::max(model.defaultScene, 0), "scene").nodes;
    // Without scenes, the roots are the nodes that no other node lists as a child, in ascending
    // order of index.
    std::set<int> roots;
    for (int i = 0; i < std::ssize(model.nodes); ++i) roots.insert(i);
    for (const auto& node : model.nodes) {
        for (const int child : node.children) roots.erase(child);
    }
    return {roots.begin(), roots.end()};
}

}  // namespace

// Negates x, which changes the handedness of the coordinates: (1, 2, 3) becomes (-1, 2, 3). The
// three overloads must agree, or positions, turns and matrices would no longer fit together.
Vector3 Mirrored(Vector3 vector) {
    return {-vector.x, vector.y, vector.z};
}

// Mirroring in x keeps the turn about x and reverses those about y and z. The constructor takes w
// first.
Quaternion Mirrored(Quaternion rotation) {
    return {rotation.w, rotation.x, -rotation.y, -rotation.z};
}

// Mirrors on both sides, so that the result maps a mirrored point to the mirror image of where
// `matrix` maps the original.
Matrix4x4 Mirrored(const Matrix4x4& matrix) {
    Matrix4x4 mirror(1);
    mirror[0][0] = -1;
    return mirror * matrix * mirror;
}

GltfFile::GltfFile(const std::string& path) {
    // The image callback reports success without decoding, so a picture's content can't make the
    // load fail.
    tinygltf::TinyGLTF loader;
    // Pictures are assets of their own.
    loader.SetImageLoader([](tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int,
                             void*) { return true; },
                          nullptr);
    const Bytes file = Source{path}.Read();
    // Where the loader looks for external buffers. For a path without a slash, `npos` + 1 wraps to
    // 0 and the folder is empty.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const auto size = static_cast<unsigned>(file.size());
    std::string error;
    std::string warning;
    bool loaded = false;
    if (ToLower(path).ends_with(".glb")) {
        CheckGlb(file);
        loaded = loader.LoadBinaryFromMemory(&mModel, &error, &warning,
                                             reinterpret_cast<const unsigned char*>(file.data()), size, folder);
    } else {
        CheckJson(file);
        loaded = loader.LoadASCIIFromString(&mModel, &error, &warning, file.data(), size, folder);
    }
    if (!loaded) throw Error("is not a glTF file that can be read: {0}", Shortened(error));
    // Looks at required extensions alone; one that the file merely uses doesn't stop the import.
    for (const std::string& extension : mModel.extensionsRequired) {
        if (!IsIgnorable(extension)) throw Error("{0} is not supported: export without it", extension);
    }
    // Must come before any accessor is read, since `ReadView` checks an accessor against its view
    // but not the view against its buffer.
    CheckViews();
    mRoots = RootsOf(mModel);
    // Sized once, before the walk: `Place` holds references into `mNodes` across its recursion,
    // and growth would leave them dangling.
    mNodes.resize(mModel.nodes.size());
    Place(mRoots, Node(), 0);
}

void GltfFile::CheckViews() const {
    for (int index = 0; index < std::ssize(mModel.bufferViews); ++index) {
        const tinygltf::BufferView& view = mModel.bufferViews[index];
        const size_t length = At(mModel.buffers, view.buffer, "buffer").data.size();
        // The offset is tested first so that the subtraction can't wrap. With 100 bytes, an offset
        // of 60 and a length of 50, 50 exceeds the remaining 40 and the view is refused.
        if (view.byteOffset > length || view.byteLength > length - view.byteOffset) {
            throw Error("buffer view {0} takes bytes {1} to {2} of buffer {3}, which has only {4} bytes", index,
                        view.byteOffset, view.byteOffset + view.byteLength, view.buffer, length);
        }
    }
}

// Fills the nodes of one sibling list, each before its children, because a child builds its path
// and `to_root` on its parent's.
void GltfFile::Place(const std::vector<int>& siblings, const Node& parent, int depth) {
    if (depth > kMaxNodeDepth) throw Error("the nodes nest more than {0} deep", kMaxNodeDepth);
    // One set per sibling list: names need to differ only among siblings for paths to be unique.
    UniqueNames names;
    for (const int index : siblings) {
        const tinygltf::Node& from = At(mModel.nodes, index, "node");
        Node& node = mNodes[index];
        // A path is set before the children are visited, so a filled one marks a node already
        // reached. This stops cycles as well as shared children.
        if (!node.path.empty()) throw Error("node {0} has two parents", index);
        // A slash separates the steps of a path, so one inside a name would read as an extra
        // level: "A/B" becomes "A_B".
        node.name = names.Take(from.name.empty() ? Format("node{0}", index) : ReplaceAll(from.name, "/", "_"));
        node.path = parent.path.empty() ? node.name : parent.path + '/' + node.name;
        CheckPose(from, index, node.name);
        ReadPose(from, node);
        // Composed from the stored parts and not from the file's matrix, so that `to_root` matches
        // the pose that the node records.
        node.to_root = parent.to_root * Compose(node.position, node.rotation, node.scale);
        // Finite poses can still overflow when multiplied: a scale of 1e30 under another of 1e30
        // exceeds a float.
        if (!IsFinite(node.to_root))
            throw Error("node {0} ({1}) is placed so far out that its place is not a finite float", index, node.name);
        Place(from.children, node, depth + 1);
    }
}

// Also vouches for the index: `Numbers` calls this before it indexes the accessors directly. The
// result is at least 1, so callers may divide by it.
int GltfFile::WidthOf(int accessor) const {
    const int width = tinygltf::GetNumComponentsInType(At(mModel.accessors, accessor, "accessor").type);
    if (width < 1) throw Error("accessor {0} has an unknown type", accessor);
    return width;
}

void GltfFile::ReadView(int accessor, int view_index, size_t offset, size_t count, int width, int component_type,
                        bool normalized, std::vector<double>& out) const {
    // Besides saving work, this keeps `count - 1` below from wrapping.
    if (count == 0) return;
    const auto& view = At(mModel.bufferViews, view_index, "buffer view");
    const auto& buffer = At(mModel.buffers, view.buffer, "buffer").data;
    const auto read = ReaderFor(component_type);
    const size_t size = tinygltf::GetComponentSizeInBytes(component_type);
    // A stride of 0 means that elements are tightly packed.
    const size_t stride = view.byteStride ? view.byteStride : size * width;
    // The view lies within its buffer: `CheckViews` has seen to that.
    if (offset > view.byteLength || (count - 1) * stride + size * width > view.byteLength - offset) {
        throw Error("accessor {0} reaches beyond buffer view {1}, which has {2} bytes", accessor, view_index,
                    view.byteLength);
    }
    const unsigned char* const first = buffer.data() + view.byteOffset + offset;
    for (size_t element = 0; element < count; ++element) {
        for (int i = 0; i < width; ++i) {
            out.push_back(read(first + element * stride + i * size, normalized));
            if (!std::isfinite(out.back()))
                throw Error("buffer view {0} holds a number that is not finite", view_index);
        }
    }
}

// Returns the accessor flat, `width` numbers per element, with its sparse replacements applied.
std::vector<double> GltfFile::Numbers(int index) const {
    const int width = WidthOf(index);
    const tinygltf::Accessor& accessor = mModel.accessors[index];
    // Dividing the limit avoids overflow in `count * width`. For three components it allows
    // 22,369,621 elements.
    if (accessor.count > kMaxNumbers / width) throw Error("accessor {0} is too large", index);
    std::vector<double> numbers;
    // An accessor without a view starts as zeros, which sparse values may then overwrite.
    if (accessor.bufferView < 0) {
        numbers.resize(accessor.count * width);
    } else {
        ReadView(index, accessor.bufferView, accessor.byteOffset, accessor.count, width, accessor.componentType,
                 accessor.normalized, numbers);
    }
    const auto& sparse = accessor.sparse;
    if (!sparse.isSparse || sparse.count <= 0) return numbers;

    // The indices are read as doubles too, which hold any 32-bit integer exactly.
    std::vector<double> places;
    std::vector<double> values;
    ReadView(index, sparse.indices.bufferView, sparse.indices.byteOffset, sparse.count, 1, sparse.indices.componentType,
             false, places);
    ReadView(index, sparse.values.bufferView, sparse.values.byteOffset, sparse.count, width, accessor.componentType,
             accessor.normalized, values);
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i] < 0 || places[i] >= accessor.count)
            throw Error("accessor {0} has a sparse index out of range", index);
        // With a width of 3, a second index of 5 copies values 3 to 5 over numbers 15 to 17.
        std::copy_n(&values[i * width], width, &numbers[static_cast<size_t>(places[i]) * width]);
    }
    return numbers;
}

// Components that the accessor lacks come from `rest`: three-component data with a `rest` of (0,
// 0, 0, 1) keeps w at 1.
std::vector<Vector4> GltfFile::Vectors(int accessor, Vector4 rest) const {
    const int width = WidthOf(accessor);
    if (width > 4) throw Error("accessor {0} does not hold vectors", accessor);
    const std::vector<double> numbers = Numbers(accessor);
    std::vector<Vector4> vectors(numbers.size() / width, rest);
    for (size_t i = 0; i < numbers.size(); ++i) vectors[i / width][i % width] = static_cast<float>(numbers[i]);
    return vectors;
}

std::vector<Matrix4x4> GltfFile::Matrices(int accessor) const {
    if (WidthOf(accessor) != 16) throw Error("accessor {0} does not hold matrices", accessor);
    const std::vector<double> numbers = Numbers(accessor);
    std::vector<Matrix4x4> matrices;
    for (size_t i = 0; i < numbers.size(); i += 16) matrices.push_back(MatrixAt(&numbers[i]));
    return matrices;
}

// Counts uses without regard to case and returns the first as it is. A suffixed name goes through
// `Take` again, since it may be in use itself: after "a" and "a_1", another "a" tries "a_1" and
// ends as "a_1_1".
std::string UniqueNames::Take(const std::string& wanted) {
    const int earlier = mUses[ToLower(wanted)]++;
    return earlier == 0 ? wanted : Take(Format("{0}_{1}", wanted, earlier));
}

}  // namespace vyr::pack
