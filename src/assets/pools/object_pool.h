#pragma once

#include <concepts>
#include <string>

#include "assets/pools/i_object_pool.h"
#include "platform/base/shared_object.h"

namespace vyr {

/// A pool key for life, taken from a counter when it is first asked for.
class PoolKey {
public:
    int32_t Get() const;

private:
    mutable int32_t myHashIndex = -1;
};

/// The part of `ObjectPool` that does not depend on the class.
class ObjectPoolBase : public IObjectPool {
public:
    void PrintPoolStatus() const;

protected:
    struct Made {
        std::shared_ptr<SharedObject> object;
        int32_t key = 0;
    };

    explicit ObjectPoolBase(std::string class_name) : destType(std::move(class_name)) {}
    ~ObjectPoolBase() = default;

    std::shared_ptr<SharedObject> Rent();
    virtual Made Construct() = 0;
    virtual void ResetObject(SharedObject& object) = 0;
    virtual void DisposeObject(SharedObject& object) = 0;

private:
    std::optional<int32_t> CreateOneObject() final;
    void OnGivenBack(int32_t key) final;
    void DestroyOneObject(int32_t key) final;
    void OnShrunk() final;

    std::string destType;
    std::unordered_map<int32_t, std::shared_ptr<SharedObject>> objMap;
};

/// A pool of shared objects. `T` has `int32_t GetHashCode() const`, usually from a `PoolKey`. It is reset when given
/// back if it is an `IPooledObjSupporter`, and its `Dispose`, if it has one, is called when the pool lets go of it.
template <class T>
class ObjectPool final : public ObjectPoolBase {
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    /// `class_name` is for the log.
    explicit ObjectPool(std::string class_name) : ObjectPoolBase(std::move(class_name)) {}

    /// Only the first call acts; later ones return false.
    bool Initialize(
        int minNum, int maxNum, Factory factory = [] { return std::make_shared<T>(); }) {
        if (IsInitialized()) return false;
        mFactory = std::move(factory);
        Fill(minNum, maxNum);
        return true;
    }

    /// Null when no object could be created.
    std::shared_ptr<T> RentObject() { return std::static_pointer_cast<T>(Rent()); }

private:
    Made Construct() override {
        const std::shared_ptr<T> object = mFactory();
        return {object, object ? object->GetHashCode() : 0};
    }
    void ResetObject(SharedObject& object) override {
        if constexpr (std::derived_from<T, IPooledObjSupporter>) static_cast<T&>(object).Reset();
    }
    void DisposeObject(SharedObject& object) override {
        if constexpr (requires(T & t) { t.Dispose(); }) static_cast<T&>(object).Dispose();
    }

    Factory mFactory;
};

}  // namespace vyr
