/*
 * Keeps a shared table of named recipes, which `Recipe` constants fill as they are constructed,
 * and runs the chosen ones one after another on a single `Content`, so two recipes that make the
 * same path collide in `Add`.
 */
#include "tools/art/recipe.h"

#include <algorithm>
#include <map>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/immortal.h"
#include "platform/engine/system/application.h"

namespace vyr::art {
namespace {

// A multimap, so that several constants may share a name; within a name they run in the order they
// were registered.
struct Recipes : std::multimap<std::string, Recipe::Function> {};

}  // namespace

void Content::Add(std::string path, Bytes data) {
    if (std::ranges::count(mFiles, path, &FileList::value_type::first)) throw Error("\"{0}\" is made twice", path);
    mFiles.emplace_back(std::move(path), std::move(data));
}

void Content::AddToBundle(std::string_view bundle, std::string_view file, Bytes data) {
    Add(Format("assetbundle/{0}/{1}/{2}", Application::kPlatformWord, bundle, file), std::move(data));
}

void Content::WriteTo(const std::string& folder) const {
    MakeFolders(folder);
    for (const auto& [path, data] : mFiles) ReplaceFile(folder + '/' + path, data);
}

Recipe::Recipe(std::string name, Function make) {
    Immortal<Recipes>().emplace(std::move(name), make);
}

Content Recipe::Make(const std::vector<std::string>& names) {
    Content content;
    for (const std::string& name : names) {
        // A name given twice runs its recipes twice: with "sky" listed two times, the second `Add`
        // of "_art/sky.png" throws.
        const auto [first, last] = Immortal<Recipes>().equal_range(name);
        if (first == last) throw Error("there is no recipe \"{0}\"", name);
        std::for_each(first, last, [&](const auto& recipe) { recipe.second(content); });
    }
    return content;
}

Content Recipe::MakeAll() {
    Content content;
    for (const auto& [name, make] : Immortal<Recipes>()) make(content);
    return content;
}

}  // namespace vyr::art
