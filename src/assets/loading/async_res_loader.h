#pragma once

#include <string>
#include <vector>

namespace vyr {

class WWWLoaderBatch;
namespace lua {
class Function;
}

/// The scripts' way to load shared textures, each from a bundle of its own.
class AsyncResLoader {
public:
    /// Calls back with one argument for each name, nil where a bundle holds no texture: at once when all are in
    /// `CommonTextures`, and never when a bundle fails or a name names none (one that ends in "/", for one).
    static void AsyncLoadCommTexFromLua(const std::vector<std::string>& resList, const lua::Function& loadCallBack);
    static void AssetLoadingCommTexComplete(WWWLoaderBatch& batch);
};

}  // namespace vyr
