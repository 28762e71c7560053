#pragma once

// The parts of the performance report that list what is loaded. They write to the log's performance channel.

namespace vyr::StatManager {

/// All but the small textures, largest first. Returns the kilobytes of all of them.
float WriteTextureList();
/// The largest shaders.
void WriteShaderList();
/// The commonest classes and object names. A component counts under its class as itself, once more for its object and
/// for each ancestor, and also, unless it is a transform, under its object's name.
void WriteObjectMonitor();
/// The number of components of each class, and of the main kinds of object.
void WriteClassCounts();

}  // namespace vyr::StatManager
