#pragma once

#include <string>

#include "platform/base/ordered_map.h"
#include "platform/engine/object/asset.h"

namespace vyr {

class Texture2D;

/// The textures that are shared by name. The loaders fill it, and the actors' caches purge it at a scene change.
class CommonTextures {
public:
    /// Null when there is none, or it has been destroyed.
    static Texture2D* Get(const std::string& name);
    /// The first live texture under a name stays. Null is ignored.
    static void Add(const std::string& name, Texture2D* texture);
    /// Destroys them at once, whoever still uses them.
    static void DestroyAll();
    static const OrderedMap<std::string, Ref<Texture2D>>& All();
};

}  // namespace vyr
