/*
 * Builds a download request; `OutputPath` is derived from `Path`, which is initialised before it.
 */
#include "online/download/down_res_info.h"

#include "foundation/common/util.h"

namespace vyr {

DownResInfo::DownResInfo(std::string path, const DataInfo& file)
    : DataInfo(file), Path(std::move(path)), OutputPath(Util::GetWritablePath(Path)) {}

}  // namespace vyr
