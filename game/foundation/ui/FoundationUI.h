#pragma once

namespace Tessaro {

// Registers the page framework and the widgets (UIPage, UIDialog, MessageBox, UIPageManager,
// FloatText, SpriteManager, UIOnOff, AnimationBounce, UISafeArea, UIFullScreen,
// UICanvasAutoFit, UGUIAdapt) with the component registry, after the engine's interface
// toolkit. ContentUI::Install (game/content/ui) adds the localized labels. Call once before loading scenes or templates; again does nothing.
class FoundationUI {
public:
    static void Install();
};

}  // namespace Tessaro
