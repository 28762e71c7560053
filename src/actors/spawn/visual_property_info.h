#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/ordered_map.h"
#include "platform/base/shared_object.h"

namespace vyr {

/// What an entity looks like: the names of the bundles that its model is built from. Scripts fill it and may go on
/// changing it, while the model and its builder share it.
class VisualPropertyInfo final : public SharedObject {
public:
    /// The part's name is kept in lower case. From the third part on, the raw role type is worked out again.
    void addPartElement(const std::string& part_name, std::string mesh_name, std::string material_name);
    int partCount() const { return static_cast<int>(m_partNameList.size()); }
    // One item for each part.
    const std::vector<std::string>& partName() const { return m_partNameList; }
    const std::vector<std::string>& meshName() const { return m_meshList; }
    const std::vector<std::string>& materialName() const { return m_materialList; }

    const std::string& boneName() const { return m_BoneName; }
    const std::string& animName() const { return m_AnimName; }
    const std::string& prefabName() const { return m_prefabName; }
    void setBoneName(std::string bone_name) { m_BoneName = std::move(bone_name); }
    void setBoneAndAnim(std::string bone_name, std::string anim_name);
    void setPrefabName(std::string prefab_name) { m_prefabName = std::move(prefab_name); }

    /// Whether the names are bundle paths, rather than names in the entity type's folder.
    bool getUseAbsolutePath() const { return m_useAbsolutePath; }
    void setUseAbsolutePath(bool flag) { m_useAbsolutePath = flag; }
    /// Whether a single-part model takes only the clips of `GetSubAnimNameList`.
    bool getUseSubAnimRes() const { return m_useSubAnimRes; }
    void setUseSubAnimRes() { m_useSubAnimRes = true; }

    /// The stock look that all the parts belong to, or "". Players of one stock look are copies of one template.
    const std::string& GetRawRoleType() const { return m_rawRoleType; }
    void SetRawRoleType(std::string type) { m_rawRoleType = std::move(type); }

    /// One line for the log.
    std::string GetInfo() const;

    /// The stock looks and the clips of single-part models, which scripts set for the process.
    struct LookTables {
        /// From a part's name to its mesh and material.
        using Parts = std::unordered_map<std::string, std::pair<std::string, std::string>>;

        static Parts StockLook(const std::string& stem) {
            const std::string material = stem + "_1_mat";
            return {{"head", {stem + "_t_1_mesh", material}},
                    {"body", {stem + "_s_1_mesh", material}},
                    {"weapon", {stem + "_w_1_mesh", material}}};
        }

        /// In the order in which they are tried.
        OrderedMap<std::string, Parts> m_rawRoleRes{{"nanzhanshi", StockLook("nan_zhanshi")},
                                                    {"nvgongjianshou", StockLook("nv_gongjianshou")},
                                                    {"nanfashi", StockLook("nan_fashi")},
                                                    {"nvmushi", StockLook("nv_mushi")}};
        std::vector<std::string> m_subAnimNameList{"stat", "stat2", "idle", "idle1", "idle2", "idle3", "idle4"};
    };
    static LookTables& Tables();
    /// Adds a part to a stock look, or replaces it. `part` must be in lower case to match anything.
    static void SetRawRoleRes(const std::string& role_type, const std::string& part, std::string mesh, std::string mat);
    /// Gives `new_info` the skeleton and the parts that only `old_info` names. Nothing if either is null.
    static void MergeVisualInfo(VisualPropertyInfo* new_info, const VisualPropertyInfo* old_info);
    static const std::vector<std::string>& GetSubAnimNameList();
    static void SetSubAnimNameList(std::vector<std::string> names);

private:
    std::string MatchRawRole() const;

    std::vector<std::string> m_partNameList;
    std::vector<std::string> m_meshList;
    std::vector<std::string> m_materialList;
    std::string m_BoneName;
    std::string m_AnimName;
    std::string m_prefabName;
    bool m_useAbsolutePath = false;
    std::string m_rawRoleType;
    bool m_useSubAnimRes = false;
};

}  // namespace vyr
