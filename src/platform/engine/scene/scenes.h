#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/frame/operation.h"

namespace vyr {

/// Scene switching. The empty scene "Loading" is built in.
class Scenes {
public:
    /// `Replace` first destroys every root that is not kept across scenes; `Add` leaves the scene and its name.
    enum class Mode { Replace, Add };
    /// Creates a scene's objects.
    using Builder = std::function<void()>;

    /// Makes a scene loadable by name, whatever its case, in place of any other of that name.
    static void Register(const std::string& name, Builder builder);
    static void Unregister(const std::string& name);
    static bool CanLoad(const std::string& name);

    /// Loads the scene at the start of the next frame, even if it is unregistered meanwhile.
    /// For an unknown name it logs an error and returns null.
    static std::shared_ptr<Operation> Load(const std::string& name, Mode mode = Mode::Replace);
    /// Whether a load is waiting for its frame.
    static bool IsLoading();
    static const std::string& CurrentName();

private:
    friend class FrameLoop;
    static void RunPendingLoads();
};

}  // namespace vyr
