#pragma once

#include <vector>

#include "foundation/common/void_delegate.h"
#include "platform/engine/render/scene/render_events.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/reference.h"

namespace vyr {

class Collider;

/// Forwards its object's lifecycle, trigger and visibility events to scripts.
///
/// Functions are called on every event, in the order of their registration, and released when the component is
/// destroyed. Events that have passed are not replayed.
class CompoHelper : public Component, public RendererListener {
    VYR_CLASS(CompoHelper, Component);

public:
    using sceneObjectDelegate = Event<SceneObject*>;

    // For the client's own code; each gets this object. At the lowest smoothness level, coming into view calls the
    // second in place of the first.
    sceneObjectDelegate OnBecameVisibleDelete;
    sceneObjectDelegate OnBecameInvisibleDelete;

    // An absent function is ignored.
    void RigisterStartCall(const lua::Function& function) { Register(mOnStart, function); }
    void RigisterUpdateCall(const lua::Function& function) { Register(mOnUpdate, function); }
    void RigisterOnDestroy(const lua::Function& function) { Register(mOnDestroy, function); }
    void RigisterBecameVisibleCall(const lua::Function& function) { Register(mOnVisible, function); }
    void RigisterBecameInVisibleCall(const lua::Function& function) { Register(mOnInvisible, function); }
    // These get the other collider's object.
    void RigisterTriggerEnter(const lua::Function& function) { Register(mOnTriggerEnter, function); }
    void RigisterTriggerStay(const lua::Function& function) { Register(mOnTriggerStay, function); }
    void RigisterTriggerExit(const lua::Function& function) { Register(mOnTriggerExit, function); }

    /// As last reported. It changes only after the callbacks have run.
    bool IsVisible() const { return mIsVisible; }
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    template <class... Args>
    void Register(Event<Args...>& event, const lua::Function& function) {
        if (!function) return;
        event.Add(function);
        luaCallBackList.push_back(function);
    }

    void OnStart() override { mOnStart(); }
    void OnUpdate() override { mOnUpdate(); }
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other);
    void OnTriggerStay(Collider* other);
    void OnTriggerExit(Collider* other);

    voidDelegate mOnVisible;
    voidDelegate mOnInvisible;
    voidDelegate mOnUpdate;
    voidDelegate mOnStart;
    voidDelegate mOnDestroy;
    sceneObjectDelegate mOnTriggerEnter;
    sceneObjectDelegate mOnTriggerStay;
    sceneObjectDelegate mOnTriggerExit;
    std::vector<lua::Function> luaCallBackList;
    bool mIsVisible = false;
};

}  // namespace vyr
