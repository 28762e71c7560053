#pragma once

#include <string>

#include "tools/pack/release.h"

namespace vyr::pack {

// Both return the number of the release's files that they wrote anew, and throw `Error`. They change their folder
// only once all is written, so a failure leaves it as it was, new or not; the last line of its message says so.

/// Throws `Error` for a folder that no run may write: a file, or a folder that lies inside a content folder or holds
/// one, since the run would pack its own output or overwrite its sources.
void CheckOutput(const std::string& folder, const PackContext& context);

/// Makes `folder` the package that a client is installed with. Files that an earlier run put there and that the
/// release no longer has are removed; anything else is left alone.
int WritePackage(const Release& release, const std::string& folder);

struct UpdateOptions {
    /// What the update server serves. Use the same folder for every update: it gathers what older clients need.
    std::string folder;
    /// The oldest package in use. It is read for the first update only; without one, every file counts as changed.
    std::string base_package;
    /// Whether to write the changed files as a zip pack too, and each resource level as another.
    bool zip = false;
};

/// Adds to the folder the files that changed since the last update, those that packages leave out, and the lists.
/// A file keeps the version in which it last changed.
int WriteUpdate(const Release& release, const UpdateOptions& options);

}  // namespace vyr::pack
