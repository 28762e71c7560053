/*
 * Attaches pooled effects to a model, updates them and returns them to their manager. AttachFx
 * checks the request, takes an effect from the manager and files it in one of four lists by kind,
 * under a rising serial. Updates and removals work on those lists, and an effect is cleared
 * whenever it is given back. Since an update may run callbacks that change the lists, the update
 * loop relies on serials and never holds an iterator across a callback.
 */
#include "actors/model/model_attached_fx.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "actors/model/model_data.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/log/ylog.h"
#include "fx/effects/attached_fx.h"
#include "platform/base/immortal.h"

namespace vyr {
namespace {

/// The names of the effects that were refused for want of a stick mode, in the whole process.
struct UnplacedEffectNames : std::unordered_set<std::string> {};

// Callers must give an effect back once only: after this the manager may hand the same object out
// for another attachment.
void GiveBack(AttachedFX& fx) {
    fx.Clear();
    CAttachedFxManager::Instance().DestroyAttachedFx(&fx);
}

}  // namespace

bool ModelAttachedFx::AreEffectsHidden() const {
    const StatHelper& switches = StatHelper::Instance();
    // The global switch hides effects on every model; the other two count only for the role they
    // name.
    return switches.GetHideAllEffect() || (mModel.IsMainRole() && switches.GetHideMainRoleEffect()) ||
           (mModel.IsOtherRole() && switches.GetHideOtherRoleEffect());
}

ModelAttachedFx::List* ModelAttachedFx::ListFor(const AttachFxBuildInfo& info) {
    switch (info.FxType) {
        case AttachedFX::TAttachedFxType::AnimFx: return &mAttachedFXListForCurrentAnim;
        case AttachedFX::TAttachedFxType::StaticFx: return &mStaticFx;
        case AttachedFX::TAttachedFxType::DynamicFx: return &mDynamicFx;
        case AttachedFX::TAttachedFxType::PlayOnceFx: return &mPlayOnceFx;
        default: return nullptr;
    }
}

std::shared_ptr<AttachedFX> ModelAttachedFx::AttachFx(AttachFxBuildInfo* buildInfo) {
    if (!buildInfo || buildInfo->PSName.empty()) return nullptr;
    // A script's mistake, so it is told even while a diagnostics switch hides the effects. Once for each effect
    // name, since a script may make the same call every frame.
    if (!buildInfo->StickMode) {
        // `insert` reports true only for a name not seen before, so the warning appears once per
        // name across all models.
        if (Immortal<UnplacedEffectNames>().insert(buildInfo->PSName).second) {
            YLog::LogWarning("AttachFx: the build info has no StickMode, so nothing is attached, fxName={0}",
                             buildInfo->PSName);
        }
        return nullptr;
    }
    if (AreEffectsHidden()) return nullptr;
    std::shared_ptr<AttachedFX> fx = CAttachedFxManager::Instance().CreateAttachedFx();
    if (!fx) return nullptr;
    // This writes into the caller's build info, and must precede Create, which receives it. The
    // flag is only raised here, never lowered.
    if (mModel.IsMainRole()) buildInfo->IsMainRole = true;
    if (!fx->Create(mModel, *buildInfo)) {
        GiveBack(*fx);
        return nullptr;
    }
    if (List* list = ListFor(*buildInfo)) {
        // Appending with a rising serial keeps each list sorted, which the binary search in Update
        // depends on.
        list->push_back({fx, mNextSerial++});
    } else {
        YLog::LogWarning("Unknown FxType to Attach, fxName={0}", buildInfo->PSName);
    }
    return fx;
}

void ModelAttachedFx::UpdateAttachedFX() {
    // Taken once for all four lists, so effects attached during this pass wait for the next one.
    // If it is 7, serials up to 6 are updated, and an effect that a callback attaches gets 7 and
    // is left out.
    const uint64_t end = mNextSerial;
    for (List* list : {&mAttachedFXListForCurrentAnim, &mStaticFx, &mDynamicFx, &mPlayOnceFx}) Update(*list, end);
}

void ModelAttachedFx::Update(List& list, uint64_t end) {
    // The place is looked up by serial at each step, since any update may have changed the list.
    const auto place_of = [&](uint64_t serial) { return std::ranges::lower_bound(list, serial, {}, &Entry::serial); };
    // With serials 2, 5, 6 and `end` 7, the loop takes 6, sets `end` to 6, then finds 5 and then
    // 2. This holds even if an update removes some of them, as the search needs only the order.
    for (auto after = place_of(end); after != list.begin(); after = place_of(end)) {
        // A copy, so the shared pointer keeps the effect alive if its own update removes the
        // entry.
        const Entry entry = *std::prev(after);
        end = entry.serial;
        entry.fx->Update(&mModel);
        if (&list != &mPlayOnceFx || !entry.fx->IsTimeOut()) continue;
        const auto place = place_of(entry.serial);
        // If the entry has gone, its removal already gave the effect back, and doing so again
        // could clear one that is in use elsewhere.
        if (place == list.end() || place->serial != entry.serial) continue;
        list.erase(place);
        GiveBack(*entry.fx);
    }
}

bool ModelAttachedFx::Remove(List& list, AttachedFX* fx) {
    const auto place = std::ranges::find_if(list, [fx](const Entry& entry) { return entry.fx.get() == fx; });
    if (place == list.end()) return false;
    // Holds the effect past the erase, which destroys the list's own pointer. Erasing first means
    // that the list no longer contains the effect while it is being cleared.
    const std::shared_ptr<AttachedFX> removed = place->fx;
    list.erase(place);
    GiveBack(*removed);
    return true;
}

void ModelAttachedFx::RemoveAnimFx() {
    List& list = mAttachedFXListForCurrentAnim;
    for (; !list.empty(); list.pop_back()) GiveBack(*list.back().fx);
}

void ModelAttachedFx::RemoveAllAttachedFX() {
    for (List* list : {&mAttachedFXListForCurrentAnim, &mPlayOnceFx, &mStaticFx, &mDynamicFx}) {
        for (const Entry& entry : *list) GiveBack(*entry.fx);
        list->clear();
    }
}

void ModelAttachedFx::HideAllAttachedFx(bool hide) {
    for (const List* list : {&mAttachedFXListForCurrentAnim, &mPlayOnceFx, &mStaticFx, &mDynamicFx}) {
        for (const Entry& entry : *list) entry.fx->SetHideObject(hide);
    }
}

}  // namespace vyr
