#include "game/foundation/ui/UICanvasAutoFit.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace Tessaro {

UICanvasAutoFit::Fit UICanvasAutoFit::Compute(int dw, int dh, bool portraitOk, bool landscapeOk,
                                              int w, int h) {
    int L = std::max(dw, dh), S = std::min(dw, dh);
    engine::Vector2 portrait{static_cast<float>(S), static_cast<float>(L)};
    engine::Vector2 landscape{static_cast<float>(L), static_cast<float>(S)};
    Fit fit;
    if (portraitOk && landscapeOk)
        fit.reference = w < h ? portrait : landscape;
    else if (landscapeOk)
        fit.reference = landscape;
    else
        fit.reference = portrait;
    if (w > h) {
        int screenRatio = h > 0 ? w / h : 0;
        int designRatio = S > 0 ? L / S : 0;
        fit.match = screenRatio > designRatio ? 1.f : 0.f;
    } else {
        fit.match = 0.5f;
    }
    return fit;
}

void UICanvasAutoFit::Apply() {
    engine::CanvasScaler* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler)
        return;
    Fit fit = Compute(m_DesignedWidth, m_DesignedHeight, portraitOkay, landscapeOkay,
                      engine::Screen::width(), engine::Screen::height());
    if (fit.reference.x != scaler->referenceResolution.x)
        scaler->referenceResolution = fit.reference;
    scaler->matchWidthOrHeight = fit.match;
}

void UICanvasAutoFit::RegisterComponent() {
    engine::ComponentRegistry::Register<UICanvasAutoFit>("UICanvasAutoFit")
        .Field("m_DesignedWidth", &UICanvasAutoFit::m_DesignedWidth)
        .Field("m_DesignedHeight", &UICanvasAutoFit::m_DesignedHeight)
        .Field("portraitOkay", &UICanvasAutoFit::portraitOkay)
        .Field("landscapeOkay", &UICanvasAutoFit::landscapeOkay);
}

}  // namespace Tessaro
