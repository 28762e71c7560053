#pragma once

#include <utility>

#include "platform/engine/object/handle.h"

namespace vyr {

/// Base of meshes, materials, textures, clips and the like: data that scene objects share. Make one with `MakeAsset`.
///
/// An asset lives while a `Ref` holds it, and to the end of that frame. It can also be destroyed outright, after which
/// every reference to it tests false.
class Asset : public Object {
    VYR_CLASS(Asset, Object);

public:
    const std::string& Name() const final { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    int RefCount() const { return mRefCount; }

protected:
    Asset() = default;
    /// Lets go of the asset's data and of what it refers to. The destructor may run much later.
    virtual void OnDestroy() {}

private:
    template <class T>
    friend class Ref;
    friend class ObjectRegistry;

    void AddRef() { ++mRefCount; }
    void Release() {
        if (--mRefCount == 0) OnUnreferenced();
    }
    void OnUnreferenced();
    /// False when there were none.
    static bool DestroyUnreferenced();
    void Dismantle() final;
    bool IsPinned() const final { return mRefCount > 0; }

    std::string mName;
    int mRefCount = 0;
    bool mListedAsUnreferenced = false;
};

/// A counted reference to an asset. It converts to a pointer, which is null once the asset is destroyed.
/// `T` may be incomplete where a `Ref` is only stored, copied or dropped. Main thread only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* asset) : mAsset(asset) { Acquire(); }
    Ref(const Ref& other) : mAsset(other.mAsset) { Acquire(); }
    Ref(Ref&& other) noexcept : mAsset(std::exchange(other.mAsset, nullptr)) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : Ref(other.Get()) {}
    ~Ref() {
        if (mAsset) mAsset->Release();
    }
    Ref& operator=(Ref other) noexcept {
        std::swap(mAsset, other.mAsset);
        return *this;
    }

    T* Get() const { return IsLive() ? static_cast<T*>(mAsset) : nullptr; }
    operator T*() const { return Get(); }
    /// Throws `Error` when the reference is empty or its asset destroyed.
    T* operator->() const {
        if (!IsLive()) ThrowDeadObject(mAsset != nullptr);
        return static_cast<T*>(mAsset);
    }
    T& operator*() const { return *operator->(); }

    /// 0 for an empty reference; unchanged by the asset's death.
    ObjectId Id() const { return mAsset ? mAsset->Id() : 0; }

    bool operator==(const Ref& other) const { return mAsset == other.mAsset; }
    bool operator==(std::nullptr_t) const { return !IsLive(); }
    template <class U>
    bool operator==(U* asset) const {
        return Get() == asset;
    }

private:
    bool IsLive() const { return mAsset && mAsset->IsAlive(); }
    void Acquire() {
        if (mAsset) mAsset->AddRef();
    }

    Asset* mAsset = nullptr;
};

template <class T, class... Args>
Ref<T> MakeAsset(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace vyr
