#pragma once

#include <string>
#include <vector>

#include "platform/base/immortal.h"
#include "platform/engine/render/material/shader.h"
#include "platform/engine/scene/scene_object.h"
#include "tools/pack/converter.h"
#include "ui/toolkit/core/ui_objects.h"

namespace vyr {

inline const std::string kSampleShaderFolder = VYR_SAMPLE_CONTENT "/assetbundle/android/shader/shaderex.abnd";

/// The sample's shaders for widgets. They stay alive, so `Shader::Find` and materials find them by name.
inline const std::vector<Ref<Shader>>& LoadWidgetShaders() {
    struct Loaded : std::vector<Ref<Shader>> {};
    Loaded& loaded = Immortal<Loaded>();
    if (!loaded.empty()) return loaded;
    for (const std::string name :
         {"Transparent Colored", "Transparent_Colored_ETC_Alpha_using_R_channel", "Text", "Text shadow", "Bitmap Font",
          "Premultiplied Colored", "UIHeadMask", "Blur Behind"}) {
        const auto assets =
            pack::AssetConverter::Convert({kSampleShaderFolder + "/" + name + ".shader", name + ".shader"});
        for (const Ref<Shader>& shader : Shader::Parse(assets.at(0).data)) loaded.push_back(shader);
    }
    return loaded;
}

/// A new child of `parent` with a `T`, at a place in the parent's space.
template <class T>
T& AddChildWith(const Component& parent, Vector2 position = {}) {
    SceneObject& object = CreateUiObject(std::string(T::StaticClass().Name()), &parent.GetSceneObject());
    object.GetTransform().SetLocalPosition({position, 0});
    return *object.AddComponent<T>();
}

}  // namespace vyr
