#pragma once

#include <memory>
#include <vector>

namespace vyr {

class SceneFx;

/// The scene effects that are updated every frame, in the order of their listing. An update may list and unlist any.
class SceneFxList {
public:
    /// Also when it is listed already.
    void Add(SceneFx& fx);
    /// Ends its oldest listing, if it has one.
    void Remove(SceneFx& fx);
    /// Those listed meanwhile get their first update in the next call.
    void UpdateAll();

private:
    struct Entry {
        std::shared_ptr<SceneFx> fx;
        bool removed = false;
    };

    void DropRemoved();

    /// A removed entry stays, and keeps its effect alive, until the end of the next update.
    std::vector<Entry> mEntries;
};

}  // namespace vyr
