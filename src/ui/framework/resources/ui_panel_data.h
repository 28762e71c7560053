#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/framework/resources/release_table.h"

namespace vyr {

struct DependsData {
    /// An atlas, or a folder of icons.
    std::string name;
    ResourceType type = ResourceType::Type_Atlas;
};

struct UIResourceData {
    /// The layout's source.
    std::string Path;
    std::vector<DependsData> Dependence;
};

/// What each layout needs before it is shown: the content of "PanelSetting.txt".
class UIPanelData {
public:
    /// Reads the file's current copy, or the packaged one when that is malformed. Throws `Error` when the file cannot
    /// be read or the packaged copy is malformed too. JSON of some other kind is logged and gives nothing.
    static std::optional<UIPanelData> Read();

    /// Null for a layout that is not listed.
    const UIResourceData* GetData(const std::string& layout) const;

private:
    static std::optional<UIPanelData> InitSetting(std::string_view text);

    std::unordered_map<std::string, UIResourceData> PanelInfos;
};

}  // namespace vyr
