#pragma once

namespace engine {

class Renderer;

// Draws a frame of the current scene: the main camera's background, the world sprites
// through the camera (by sorting order, then creation order), then every canvas (by sorting
// order) in hierarchy order, children over parents, scroll views clipping their content.
class SceneRenderer {
public:
    static void Draw(Renderer& renderer);
};

}  // namespace engine
