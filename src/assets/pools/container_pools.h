#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/immortal.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace Engine::Utils {

/// A stack of reusable elements.
template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    ObjectPool(Action actionOnGet, Action actionOnRelease)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    /// How many elements the pool has created.
    int Count() const { return mCount; }

    std::shared_ptr<T> Get() {
        if (m_Stack.empty()) m_Stack.push_back(std::make_shared<T>()), ++mCount;
        std::shared_ptr<T> element = std::move(m_Stack.back());
        m_Stack.pop_back();
        if (m_ActionOnGet) m_ActionOnGet(*element);
        return element;
    }

    /// Releasing the element that was released last is an error, and does not stack it again.
    void Release(std::shared_ptr<T> element) {
        if (!element) return;
        if (!m_Stack.empty() && m_Stack.back() == element) {
            return EngineLog::Error("Internal error. Trying to destroy object that is already released to pool.");
        }
        if (m_ActionOnRelease) m_ActionOnRelease(*element);
        m_Stack.push_back(std::move(element));
    }

private:
    std::vector<std::shared_ptr<T>> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    int mCount = 0;
};

}  // namespace Engine::Utils

/// The process's pool of one kind of container. What `Get` gives is empty.
template <class Container>
class ContainerPool {
public:
    static std::shared_ptr<Container> Get() { return Immortal<Pool>().Get(); }
    static void Release(std::shared_ptr<Container> container) { Immortal<Pool>().Release(std::move(container)); }

private:
    struct Pool : Engine::Utils::ObjectPool<Container> {
        Pool() : Engine::Utils::ObjectPool<Container>({}, [](Container& container) { container.clear(); }) {}
    };
};

template <class T>
using ListPool = ContainerPool<std::vector<T>>;
template <class K, class V>
using DictionarysPool = ContainerPool<OrderedMap<K, V>>;

}  // namespace vyr
