#pragma once

#include <string>
#include <unordered_map>

#include "foundation/common/singleton.h"

namespace vyr {

class ClassInfo;
class Object;

/// A registry of clean-up methods by class. A method is one of the messages that the class describes.
class LuaCollector : public Singleton<LuaCollector> {
public:
    /// Makes the registry, unless it exists.
    static void Init() { CreateInstance(); }
    /// A class that is registered already keeps its method.
    void RegisterCollector(const ClassInfo& type, std::string method);
    /// Calls the method registered for exactly the object's class, whatever the case of its name. A failure is logged.
    void Collector(Object& object);

private:
    std::unordered_map<const ClassInfo*, std::string> mType2DestroyFun;
};

}  // namespace vyr
