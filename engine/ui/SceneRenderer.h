#pragma once

namespace engine {

class Renderer;

// Draws a frame of the current scene: the main camera's background, the world sprites
// through the camera (by sorting order, then creation order), then every canvas (by sorting
// order) in hierarchy order, children over parents, scroll views clipping their content.
class SceneRenderer {
public:
    static void Draw(Renderer& renderer);
    // Draws the frame only when it would differ from the one this renderer drew last (its
    // signature differs, or Invalidate was called); true when it drew, and then the caller
    // presents it. An unchanged frame costs a walk of the scene and no drawing.
    static bool DrawIfChanged(Renderer& renderer);
    // The next DrawIfChanged draws whatever the signature says (the window's contents were
    // lost or the renderer changed).
    static void Invalidate();
};

}  // namespace engine
