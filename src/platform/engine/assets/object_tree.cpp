/*
 * Builds trees of scene objects from their JSON description in two passes. The first walks the
 * nodes, making children and components and setting names, poses and the like. The second fills in
 * the component fields, which may refer to any object of the tree. A scene takes the same path as
 * a template, and its top objects are then released into the world. Any failure leaves as an
 * exception that names the object it happened in.
 */
#include "platform/engine/assets/object_tree.h"

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/engine/assets/asset_source.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/object/field_codec.h"
#include "platform/engine/scene/layers.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

/// Templates that hold templates multiply, so a small file could otherwise ask for any number of objects.
constexpr size_t kMaxCopiedObjects = 50'000;

// Returns the list itself and not a copy, because the builder keeps pointers to its elements.
const Json::array_t& ListOf(const Json& json) {
    if (!json.is_array()) throw Error("expected a list, not {0}", json.type_name());
    return json.get_ref<const Json::array_t&>();
}

const Json::object_t& MembersOf(const Json& json) {
    if (!json.is_object()) throw Error("expected an object, not {0}", json.type_name());
    return json.get_ref<const Json::object_t&>();
}

int LayerOf(const Value& value) {
    // Names and numbers share the range check below. It runs on 64 bits, before the cast, so
    // 4294967296 is refused and does not wrap to layer 0.
    const int64_t layer = value.GetKind() == Value::Kind::Text ? Layers::Find(value.AsText()) : value.AsInteger();
    if (layer < 0 || layer >= Layers::kCount) throw Error("there is no such layer");
    return static_cast<int>(layer);
}

Quaternion RotationOf(const Value& value) {
    // Three numbers are Euler angles. Anything else is read as a quaternion and normalized, so
    // hand-written or rounded numbers still give a pure rotation.
    return value.AsList().size() == 3 ? FromEuler(value.AsVector()) : Normalized(DecodeField<Quaternion>(value));
}

/// Makes all objects and components first and sets the fields afterwards, so that a field can point anywhere.
class TreeBuilder {
public:
    TreeBuilder(AssetSource& source, SceneObject& root) : mSource(source), mRoot(root) {}

    void Build(const Json& description) {
        if (MembersOf(description).count("template")) throw Error("the root cannot be a copy of a template");
        // A list of work in place of recursion: a child may load further trees.
        mNodes.push_back({&mRoot, &description});
        // Goes by index because Shape appends to mNodes, which can move its elements. Parents come
        // before their children, level by level: a root with A and B, where A holds C, runs as
        // root, A, B, C.
        for (size_t next = 0; next < mNodes.size(); ++next) Run(mNodes[next], &TreeBuilder::Shape);
        for (const auto& component : mComponents) Run(component, &TreeBuilder::Fill);
    }

private:
    template <class T>
    struct Work {
        T* target;
        const Json* description;
    };

    // Takes the work by value, since the step may grow the vector it came from. The name in the
    // message is the one the object has when the step fails.
    template <class T>
    void Run(Work<T> work, void (TreeBuilder::*step)(T&, const Json&)) {
        try {
            (this->*step)(*work.target, *work.description);
        } catch (const std::exception& failure) {
            throw Error("object '{0}': {1}", work.target->Name(), failure.what());
        }
    }

    void Shape(SceneObject& object, const Json& description) {
        for (const auto& [key, member] : MembersOf(description)) {
            if (key == "children") {
                for (const Json& child : ListOf(member)) mNodes.push_back({&MakeChild(object, child), &child});
            } else if (key == "components") {
                // An object copied from a template may already have the component, so its entry
                // can adjust that one.
                for (const Json& component : ListOf(member))
                    AddComponent(object, component, description.contains("template"));
            } else if (key != "template") {
                SetAttribute(object, key, mSource.ToValue(member));
            }
        }
    }

    void SetAttribute(SceneObject& object, const std::string& key, const Value& value) {
        if (key == "name") return object.SetName(value.AsText());
        if (key == "tag") return object.SetTag(value.AsText());
        if (key == "layer") return object.SetLayer(LayerOf(value));
        if (key == "active") return object.SetActive(value.AsBool());
        if (key == "position") return object.GetTransform().SetLocalPosition(value.AsVector());
        if (key == "rotation") return object.GetTransform().SetLocalRotation(RotationOf(value));
        if (key == "scale") return object.GetTransform().SetLocalScale(value.AsVector(Vector4(1)));
        // A misspelt key stops the load and is not passed over.
        throw Error("unknown key '{0}'", key);
    }

    // Gives the new child only its starting state. Its own description is applied when its turn
    // comes in mNodes, so a "name" there replaces "Object" or the template's name.
    SceneObject& MakeChild(SceneObject& parent, const Json& description) {
        if (!MembersOf(description).count("template")) return *SceneObject::Create("Object", &parent.GetTransform());
        const auto* original = DecodeField<ObjectTemplate*>(mSource.ToValue(description["template"]));
        if (!original) throw Error("a child's template is missing");
        // The template being built can be reached through its own description. Cloning it now
        // would copy a half-made tree.
        if (&original->Root() == &mRoot) throw Error("a template cannot hold a copy of itself");
        // Counts the whole tree of the original, inactive objects included, before the copy is
        // made. Copies add up over one builder: with a template of 20,000 objects, the second copy
        // reaches 40,000 and the third throws at 60,000.
        mCopiedObjects += original->Root().GetComponentsInChildren<Transform>(Inactive::Include).size();
        if (mCopiedObjects > kMaxCopiedObjects) throw Error("too many objects");
        SceneObject& copy = *original->Instantiate(&parent.GetTransform());
        copy.SetName(original->Name());
        return copy;
    }

    void AddComponent(SceneObject& object, const Json& description, bool may_exist) {
        if (!MembersOf(description).count("class")) throw Error("a component has no \"class\"");
        const std::string class_name = description["class"];
        Component* component = may_exist ? object.GetComponent(class_name) : nullptr;
        // On a plain object each entry adds a new component, so the same class may be listed
        // twice.
        if (!component) component = object.AddComponent(class_name);
        if (!component) throw Error("there is no component class '{0}'", class_name);
        mComponents.push_back({component, &description});
    }

    // The root goes along to ToValue so that members can refer to objects of this tree, all of
    // which exist by now.
    void Fill(Component& component, const Json& description) {
        Value::Record fields;
        for (const auto& [name, member] : MembersOf(description)) {
            if (name != "class") fields.emplace_back(name, mSource.ToValue(member, &mRoot));
        }
        SetFields(component, std::move(fields));
    }

    AssetSource& mSource;
    SceneObject& mRoot;
    // The descriptions point into the JSON document, which must outlive the builder's work.
    std::vector<Work<SceneObject>> mNodes;
    std::vector<Work<Component>> mComponents;
    size_t mCopiedObjects = 0;
};

}  // namespace

void BuildObjectTree(AssetSource& source, SceneObject& root) {
    // The parsed document is a temporary that lives until the end of this statement, and so for
    // the whole of Build.
    TreeBuilder(source, root).Build(ParseJson(source.Data()));
}

void BuildSceneObjects(AssetSource& source) {
    // A scene is described as one object, whose children become the roots. They wake as they leave it.
    const Ref<ObjectTemplate> scene = ObjectTemplate::Load(source);
    // Works on a copy of the list, because SetParent takes each object out of the original. An
    // object that wakes may destroy a later one, hence the test. A failed load has thrown before
    // this, with nothing released.
    for (Transform* root : std::vector(scene->Root().GetTransform().Children())) {
        if (root->IsAlive()) root->SetParent(nullptr, Keep::Local);
    }
    // Destroys the emptied root along with the template.
    DestroyNow(scene);
}

}  // namespace vyr
