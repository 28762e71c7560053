/*
 * Holds the bundle names of one entity's look and works out which stock look its parts make up.
 * The three part lists share an index, so `addPartElement` grows them together and then matches
 * them against the tables that all objects share. `MergeVisualInfo` adds through it too, so the
 * stock look follows a merge. Changing the tables does not touch looks already worked out.
 */
#include "actors/spawn/visual_property_info.h"

#include <algorithm>

#include "platform/base/immortal.h"
#include "platform/base/ordered_map.h"
#include "platform/base/text.h"

namespace vyr {
namespace {

constexpr int kFewestStockParts = 3;

}  // namespace

void VisualPropertyInfo::addPartElement(const std::string& part_name, std::string mesh_name,
                                        std::string material_name) {
    m_partNameList.push_back(ToLower(part_name));
    m_meshList.push_back(std::move(mesh_name));
    m_materialList.push_back(std::move(material_name));
    // The result replaces a type given through `SetRawRoleType`; with one or two parts the type
    // stays as it was.
    if (partCount() >= kFewestStockParts) m_rawRoleType = MatchRawRole();
}

/// The first role that has the first part decides.
std::string VisualPropertyInfo::MatchRawRole() const {
    for (const auto& [role, parts] : Tables().m_rawRoleRes) {
        int matching = 0;
        for (; matching < partCount(); ++matching) {
            const auto part = parts.find(m_partNameList[matching]);
            if (part == parts.end() || part->second != std::pair(m_meshList[matching], m_materialList[matching])) break;
        }
        // The stock head, body and weapon of "nanfashi" give 3 of 3 and so the role. A fourth part
        // that the look lacks gives 3 of 4 and so "", without trying later roles.
        if (matching > 0) return matching == partCount() ? role : "";
    }
    return "";
}

void VisualPropertyInfo::setBoneAndAnim(std::string bone_name, std::string anim_name) {
    m_BoneName = std::move(bone_name);
    m_AnimName = std::move(anim_name);
}

std::string VisualPropertyInfo::GetInfo() const {
    if (!m_BoneName.empty()) return "BoneName = " + m_BoneName;
    if (!m_meshList.empty()) return "MeshName = " + m_meshList.front();
    return m_prefabName.empty() ? "NullVisualInfo" : "PrefabName = " + m_prefabName;
}

VisualPropertyInfo::LookTables& VisualPropertyInfo::Tables() {
    return Immortal<LookTables>();
}

void VisualPropertyInfo::SetRawRoleRes(const std::string& role_type, const std::string& part, std::string mesh,
                                       std::string mat) {
    Tables().m_rawRoleRes[role_type][part] = {std::move(mesh), std::move(mat)};
}

void VisualPropertyInfo::MergeVisualInfo(VisualPropertyInfo* new_info, const VisualPropertyInfo* old_info) {
    if (!new_info || !old_info) return;
    // Both names move together, so an animation name that `new_info` had without a skeleton is
    // replaced.
    if (new_info->m_BoneName.empty() && !old_info->m_BoneName.empty()) {
        new_info->setBoneAndAnim(old_info->m_BoneName, old_info->m_AnimName);
    }
    for (int i = 0; i < old_info->partCount(); ++i) {
        const std::string& part = old_info->m_partNameList[i];
        // On a clash the part of `new_info` stays. Both lists are in lower case, so a plain
        // comparison will do.
        if (std::ranges::count(new_info->m_partNameList, part) > 0) continue;
        new_info->addPartElement(part, old_info->m_meshList[i], old_info->m_materialList[i]);
    }
}

const std::vector<std::string>& VisualPropertyInfo::GetSubAnimNameList() {
    return Tables().m_subAnimNameList;
}

void VisualPropertyInfo::SetSubAnimNameList(std::vector<std::string> names) {
    Tables().m_subAnimNameList = std::move(names);
}

}  // namespace vyr
