#pragma once

#include <functional>
#include <string>

namespace vyr {

/// Draws a mask into a text file, a line for each y. A file that cannot be written is logged.
void DumpMask(const std::string& path, int width, int height, const std::function<char(int x, int y)>& character);

}  // namespace vyr
