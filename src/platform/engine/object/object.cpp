/*
 * Keeps the table of live objects and takes each object from construction to the freeing of its
 * memory. The constructor claims a slot, an id and a key. `DestroyNow` runs `Dismantle`, which
 * ends in `Retire`: that empties the slot, so handles go null, and queues the memory. Deferred
 * destroys wait in `pending` until `FlushDestroys` finds them due, and `Collect` repeats flushing,
 * freeing and destroying unreferenced assets until a round finds no such asset.
 */
#include "platform/engine/object/object.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "platform/base/error.h"
#include "platform/base/immortal.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/object/class_info.h"

namespace vyr {
namespace {

struct PendingDestroy {
    // A handle, so that an entry can safely outlast its object and then reads as null.
    Handle<Object> object;
    float due;
};

/// An id is a serial number above the index of a slot, so testing a handle is one comparison.
struct ObjectTable {
    std::vector<ObjectId> ids;  ///< By slot; 0 for a free one.
    std::vector<Object*> objects;
    std::vector<uint32_t> free_slots;
    uint64_t serial = 0;
    int32_t last_key = 0;
    bool keys_wrapped = false;

    std::vector<PendingDestroy> pending;
    /// The earliest due time of each object in `pending`, so that asking costs the same however many wait.
    std::unordered_map<ObjectId, float> earliest_due;
    std::vector<Object*> dead;

    // Until the counter first wraps every key is new, so the scan over all objects is skipped.
    // After 2147483647 it restarts at 1 and passes over keys that live objects still hold.
    int32_t NextKey() {
        const auto in_use = [this](const Object* object) { return object && object->Key() == last_key; };
        do {
            if (last_key == std::numeric_limits<int32_t>::max()) last_key = 0, keys_wrapped = true;
            ++last_key;
        } while (keys_wrapped && std::any_of(objects.begin(), objects.end(), in_use));
        return last_key;
    }

    void Vacate(size_t slot) {
        // Clearing the id is what turns every handle to the object null. The next object in this
        // slot gets a higher serial, so old ids never match again.
        ids[slot] = 0;
        objects[slot] = nullptr;
        free_slots.push_back(static_cast<uint32_t>(slot));
    }
};

ObjectTable& Table() {
    return Immortal<ObjectTable>();
}

}  // namespace

Object::Object() {
    ObjectTable& table = Table();
    if (table.free_slots.empty()) {
        // Slot indices must fit in 24 bits, so the table stops at 16777216 slots, the last being
        // 16777215.
        if (table.ids.size() > kSlotMask) throw Error("too many objects");
        table.free_slots.push_back(static_cast<uint32_t>(table.ids.size()));
        table.ids.push_back(0);
        table.objects.push_back(nullptr);
        // Growing the vector may have moved its storage, which `IsAlive` reads through this
        // pointer.
        sLiveIds = table.ids.data();
    }
    const uint32_t slot = table.free_slots.back();
    table.free_slots.pop_back();
    // Serial 5 in slot 3 gives 5 * 16777216 + 3 = 83886083. The serial fills the high bits, so ids
    // rise with age whatever slot is reused.
    mId = ++table.serial << kSlotBits | slot;
    mKey = table.NextKey();
    table.ids[slot] = mId;
    table.objects[slot] = this;
}

Object::~Object() {
    // Still alive only when the constructor of a derived class threw.
    if (IsAlive()) Table().Vacate(mId & kSlotMask);
}

const ClassInfo& Object::StaticClass() {
    static const auto* const info = new ClassInfo("Object", nullptr, sizeof(Object));
    return *info;
}

bool Object::IsA(const ClassInfo& type) const {
    return Class().DerivesFrom(type);
}

size_t Object::MemorySize() const {
    return Class().Size();
}

void Object::Retire() {
    if (!IsAlive()) return;
    // Also covers an object retired without `DestroyNow`, which a later destroy must not dismantle
    // again.
    mDying = true;
    Table().Vacate(mId & kSlotMask);
    Unpin();
}

void Object::Unpin() {
    // The flag keeps an object from being queued, and so deleted, twice.
    if (!std::exchange(mAwaitsFree, true)) Table().dead.push_back(this);
}

void Object::EndUse() {
    ++mUse;
    ObjectTable& table = Table();
    // Most objects have no destroy waiting, and they cost one look-up.
    if (table.earliest_due.erase(mId) == 0) return;
    std::erase_if(table.pending, [this](const PendingDestroy& entry) { return entry.object.Id() == mId; });
}

void ThrowDeadObject(bool was_set) {
    throw Error(was_set ? "the object has been destroyed" : "the reference is empty");
}

void Destroy(Object* object) {
    DestroyAfter(object, 0);
}

void DestroyAfter(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    // A negative delay counts as 0.
    const float due = Time::GameTime() + std::max(0.0f, delay);
    ObjectTable& table = Table();
    table.pending.push_back({object, due});
    const auto [earliest, is_first] = table.earliest_due.try_emplace(object->Id(), due);
    // Asked at time 10 with delays of 5 and 2, both entries stay in `pending`, and the earliest
    // becomes 12.
    if (!is_first) earliest->second = std::min(earliest->second, due);
}

void DestroyNow(Object* object) {
    // The flag goes up before `Dismantle` runs, so a callback that destroys the same object again
    // does nothing.
    if (object && !std::exchange(object->mDying, true)) object->Dismantle();
}

bool IsDestroyDue(const Object* object) {
    if (!object || !object->IsAlive()) return true;
    const auto& earliest_due = Table().earliest_due;
    const auto earliest = earliest_due.find(object->Id());
    return earliest != earliest_due.end() && earliest->second <= Time::GameTime();
}

std::vector<Object*> ObjectRegistry::Unordered(const ClassInfo& type) {
    std::vector<Object*> result;
    for (Object* object : Table().objects) {
        if (object && object->IsA(type)) result.push_back(object);
    }
    return result;
}

std::vector<Object*> ObjectRegistry::All(const ClassInfo& type) {
    std::vector<Object*> result = Unordered(type);
    // Slots are reused, so table order says nothing about age, but ids do.
    std::sort(result.begin(), result.end(), [](const Object* a, const Object* b) { return a->Id() < b->Id(); });
    return result;
}

size_t ObjectRegistry::Count(const ClassInfo& type) {
    return Unordered(type).size();
}

void ObjectRegistry::FlushDestroys() {
    ObjectTable& table = Table();
    std::vector<PendingDestroy>& pending = table.pending;
    // By index: a destroy may ask for more.
    for (size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].due <= Time::GameTime()) DestroyNow(pending[i].object);
    }
    // Drops the entries of all dead objects, including those that died before their time came.
    // Live objects with time left keep theirs.
    std::erase_if(pending, [&table](const PendingDestroy& entry) {
        if (entry.object) return false;
        table.earliest_due.erase(entry.object.Id());
        return true;
    });
}

void ObjectRegistry::Collect() {
    std::vector<Object*>& dead = Table().dead;
    // Freeing an object can leave assets unreferenced, and destroying those makes more dead.
    do {
        FlushDestroys();
        // By index, since a destructor may lead to `Unpin` and lengthen the list during the walk.
        for (size_t i = 0; i < dead.size(); ++i) {
            Object* object = dead[i];
            if (object->IsPinned()) {
                // The object leaves the list unfreed, and clearing the flag lets a later `Unpin`
                // queue it again.
                object->mAwaitsFree = false;
            } else {
                delete object;
            }
        }
        dead.clear();
    } while (Asset::DestroyUnreferenced());
}

}  // namespace vyr
