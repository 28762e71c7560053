/*
 * Writes lists of loaded objects to the performance log, each from a fresh walk of the registry.
 * The texture and shader lists share LargestFirst, which sorts by size, while the two class
 * reports gather their numbers in a map by name. Totals cover everything found, even where only
 * the top rows are printed. The names are views, so the maps live no longer than the call that
 * fills them.
 */
#include "foundation/diagnostics/reports/object_lists.h"

#include <algorithm>

#include "foundation/log/ylog.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr::StatManager {
namespace {

constexpr size_t kLeastTextureKilobytes = 21;
constexpr size_t kShaderRows = 19;
constexpr size_t kMonitorRows = 49;

/// The names are borrowed from classes and from live objects.
using Counts = OrderedMap<std::string_view, size_t>;

template <class Kind>
std::vector<Kind*> LargestFirst() {
    std::vector<Kind*> objects = ObjectRegistry::All<Kind>();
    // A stable sort keeps objects of equal size in the order in which the registry gave them.
    std::ranges::stable_sort(objects, std::greater<>(), &Object::MemorySize);
    return objects;
}

// Builds the tallies in two passes, one by class and one by object name, into the same map, so a
// class and an object with the same name share a row. A component two levels below its root adds 4
// to its class: 1 as itself and 3 from the searches that start at its object and the two
// ancestors.
Counts CountForMonitor() {
    Counts counts;
    for (Object* object : ObjectRegistry::All<Object>()) {
        if (const auto* root = Cast<SceneObject>(object)) {
            for (const Component* found : root->GetComponentsInChildren<Component>()) ++counts[found->Class().Name()];
        }
        ++counts[object->Class().Name()];
    }
    for (Component* component : ObjectRegistry::All<Component>()) {
        if (!Cast<Transform>(component)) ++counts[component->Name()];
    }
    return counts;
}

}  // namespace

float WriteTextureList() {
    YLog::PerformanceLog("**********texture list**************");
    float total = 0;
    for (Texture* texture : LargestFirst<Texture>()) {
        const size_t kilobytes = texture->MemorySize() / 1024;
        // Added before the size test, so small textures count in the total though they get no row.
        // Each size is already cut to whole kilobytes: 21,503 bytes add 20 and are not listed,
        // 21,504 add 21 and are.
        total += static_cast<float>(kilobytes);
        if (kilobytes < kLeastTextureKilobytes) continue;
        const auto* plain = Cast<Texture2D>(texture);
        YLog::PerformanceLog("{0,30} {1,20}KB  {2,20} ", texture->Name(), kilobytes,
                             plain ? ToText(plain->Format()) : std::string(texture->Class().Name()));
    }
    YLog::PerformanceLog("{0,30} {1,20:F0}Mb", "total_texture", total / 1024);
    return total;
}

void WriteShaderList() {
    constexpr std::string_view kRow = "{0,80} {1,20}kb";
    YLog::PerformanceLog("**********shader monitorr**************");
    float total = 0;
    for (size_t rows = 0; const Shader* shader : LargestFirst<Shader>()) {
        // Only the first rows are printed, but the loop runs on for the total. That sums bytes
        // before dividing, so two shaders of 1,500 bytes show 1 each and a total of 3.
        if (++rows <= kShaderRows) YLog::PerformanceLog(kRow, shader->Name(), shader->MemorySize() / 1000);
        total += static_cast<float>(shader->MemorySize());
    }
    YLog::PerformanceLog(kRow, "Shader Total ", total / 1000);
}

void WriteObjectMonitor() {
    using Row = std::pair<std::string_view, size_t>;
    constexpr std::string_view kRow = "{0,80} {1,20}";
    const Counts counts = CountForMonitor();
    // Copied out of the map because the rows are ordered by count, not by name.
    std::vector<Row> sorted(counts.begin(), counts.end());
    std::ranges::stable_sort(sorted, std::greater<>(), &Row::second);

    YLog::PerformanceLog("**********Object monitorr**************");
    float total = 0;
    for (size_t rows = 0; const auto& [name, count] : sorted) {
        if (++rows <= kMonitorRows) YLog::PerformanceLog(kRow, name, count);
        total += static_cast<float>(count);
    }
    YLog::PerformanceLog(kRow, "Object Count Total ", total);
}

void WriteClassCounts() {
    Counts counts;
    for (const Component* component : ObjectRegistry::All<Component>()) ++counts[component->Class().Name()];
    // These kinds are not components, so the walk above misses them. Assigning creates the entry
    // even for a count of 0, so the five names are part of the number of classes and get a line
    // each.
    counts["SceneObject"] = ObjectRegistry::Count<SceneObject>();
    counts["Material"] = ObjectRegistry::Count<Material>();
    counts["Mesh"] = ObjectRegistry::Count<Mesh>();
    counts["Texture"] = ObjectRegistry::Count<Texture>();
    counts["Shader"] = ObjectRegistry::Count<Shader>();
    size_t sum = 0;
    for (const auto& [name, count] : counts) sum += count;

    YLog::PerformanceLog("PrintEngineClassCount_begin");
    YLog::PerformanceLog("obj count :  {0}", counts.size());
    YLog::PerformanceLog("all obj count sum:  {0}", sum);
    for (const auto& [name, count] : counts) YLog::PerformanceLog("ObjectsTypeCount  {0} : {1}", name, count);
    YLog::PerformanceLog("PrintEngineClassCount_end");
}

}  // namespace vyr::StatManager
