#pragma once

#include <memory>
#include <string_view>

namespace vyr {

class Transform;
namespace proto {
class CameraPathList;
}

/// The camera paths of a scene, as its data bundle describes them; "camera_path_records.proto" has the encoding.
class CameraPathRecords {
public:
    /// Throws `Error` for damaged data.
    static CameraPathRecords Decode(std::string_view data);

    /// Makes an object under `root` for each record, named by it, with a `CameraPath` and its animator. The objects
    /// that records name are looked up now. Throws `Error` at a record with an unknown enumeration name, and leaves
    /// the later paths unmade.
    void Build(Transform& root) const;

private:
    CameraPathRecords() = default;

    std::shared_ptr<const proto::CameraPathList> mList;
};

}  // namespace vyr
