#pragma once

namespace vyr {

/// Wires the layers together and makes what the game starts from: the main camera and the object "GameMain".
void BuildFirstScene();

}  // namespace vyr
