#pragma once

#include "platform/engine/scene/component.h"

namespace vyr {

/// A developer's check of the protocol-buffer library. When it starts, it saves a sample record as `kFile` in the
/// application's data folder, reads it back, and writes it to the engine's log.
class ProtolBufTest final : public Component {
    VYR_CLASS(ProtolBufTest, Component);

public:
    static constexpr char kFile[] = "/_Resource/_effect_info.bytes";

private:
    void OnStart() override;
};

}  // namespace vyr
