/*
 * Keeps two records in step: a map from each owned key to its rented flag, and a stack of idle
 * keys. Renting pops the stack or asks the subclass for a new object; giving back clears the flag,
 * lets the subclass reset the object and then stacks the key. Removal erases the key before the
 * object is destroyed, so a callback that gives the same key back finds it unknown.
 */
#include "assets/pools/i_object_pool.h"

#include <algorithm>
#include <utility>

namespace vyr {

void IObjectPool::Fill(int minNum, int maxNum) {
    inited = true;
    minObjCount = std::max(minNum, 1);
    shrinkPoint = std::max(maxNum, 1);
    for (int i = 0; i < minObjCount; ++i) {
        if (const auto key = CreateOneObject()) {
            mIsRented[*key] = false;
            idleKeyStack.push_back(*key);
        }
    }
}

std::optional<int32_t> IObjectPool::RentKey() {
    std::optional<int32_t> key;
    while (!key && !idleKeyStack.empty()) {
        const int32_t idle = idleKeyStack.back();
        idleKeyStack.pop_back();
        if (DropIfDestroyed(idle)) {
            mIsRented.erase(idle);
        } else {
            key = idle;
        }
    }
    if (!key && inited) key = CreateOneObject();
    if (key) mIsRented[*key] = true;
    return key;
}

void IObjectPool::GiveBackObject(int32_t objHashCode) {
    const auto found = mIsRented.find(objHashCode);
    // The flag is cleared in the same step that tests it, so a second give-back, even one made
    // during the reset, stops here.
    if (found == mIsRented.end() || !std::exchange(found->second, false)) return;

    // Stacked only afterwards: the reset may call out, and must not have its own object rented from under it.
    OnGivenBack(objHashCode);
    // The reset may have disposed of the pool; stacking the key then would leave an idle key
    // without an object.
    if (!mIsRented.contains(objHashCode)) return;
    idleKeyStack.push_back(objHashCode);
    if (CanShrink()) Shrink();
}

bool IObjectPool::IsRented(int32_t objHashCode) const {
    const auto found = mIsRented.find(objHashCode);
    return found != mIsRented.end() && found->second;
}

void IObjectPool::Shrink() {
    while (!idleKeyStack.empty()) {
        const int32_t key = idleKeyStack.back();
        idleKeyStack.pop_back();
        Remove(key);
        // With a shrink point of 10 and a minimum of 2, the 11th idle object starts a run that
        // stops at 4 idle, the first count below 5, or earlier once 2 objects are left in all.
        if (idleObjCount() < shrinkPoint / 2 || curObjCount() <= minObjCount) break;
    }
    PoolShrinked();
    OnShrunk();
}

void IObjectPool::Dispose() {
    std::vector<int32_t> keys;
    for (const auto& [key, rented] : mIsRented) keys.push_back(key);
    // The map has no fixed order; sorting makes the objects go in key order.
    std::sort(keys.begin(), keys.end());
    idleKeyStack.clear();
    for (const int32_t key : keys) Remove(key);
    // An object that went may have given others back.
    std::erase_if(idleKeyStack, [this](int32_t key) { return !mIsRented.contains(key); });
}

void IObjectPool::Forget(int32_t key) {
    mIsRented.erase(key);
    std::erase(idleKeyStack, key);
}

void IObjectPool::Remove(int32_t key) {
    if (mIsRented.erase(key)) DestroyOneObject(key);
}

}  // namespace vyr
