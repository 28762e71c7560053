#pragma once

#include <map>

#include "platform/base/json_fwd.h"
#include "tools/pack/converter.h"

namespace vyr::pack {

using PictureTest = std::function<bool(const std::string& name)>;

/// A material in the form that the client's `MaterialDates` reads. Throws `Error` for a property that is not a number,
/// four numbers or the name of a picture.
Json DescribeMaterial(const std::string& shader, const Json& properties, const PictureTest& has_picture);

/// Derives the bundle "material_datas" of each model folder, which describes the folder's "*_mat" bundles.
class MaterialDatas {
public:
    /// Looks at one file of the package. Throws `Error` for a material bundle with a bad "material.json".
    void Note(const PackedFile& file);
    /// The bundles that the content does not bring itself. None for a package without models.
    std::vector<PackedFile> Bundles() const;

private:
    struct Folder {
        std::vector<PackedAsset> descriptions;
        bool has_its_own = false;
    };

    std::map<std::string, Folder> mFolders;
};

}  // namespace vyr::pack
