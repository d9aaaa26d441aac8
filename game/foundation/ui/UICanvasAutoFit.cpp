/*
 * Sets the reference resolution and match of the canvas scaler from the designed size and the
 * current screen size, every frame, so a resized window is followed at once. Apply chooses between
 * two pure calculations by m_keepWhole: Compute follows the orientation, ComputeWhole keeps the
 * portrait design entire. In the second case HoldChildren also narrows the stretched children to
 * the band just calculated.
 */
#include "game/foundation/ui/UICanvasAutoFit.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "game/foundation/ui/UIFullScreen.h"

namespace Tessaro {

UICanvasAutoFit::Fit UICanvasAutoFit::Compute(int dw, int dh, bool portraitOk, bool landscapeOk,
                                              int w, int h) {
    // Sorted into long and short side, so the designed size may be given either way round.
    int L = std::max(dw, dh), S = std::min(dw, dh);
    engine::Vector2 portrait{static_cast<float>(S), static_cast<float>(L)};
    engine::Vector2 landscape{static_cast<float>(L), static_cast<float>(S)};
    Fit fit;
    // With both orientations allowed a square screen takes the landscape size; with neither
    // allowed the portrait size is used.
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

UICanvasAutoFit::WholeFit UICanvasAutoFit::ComputeWhole(int dw, int dh, int w, int h) {
    int L = std::max(dw, dh), S = std::min(dw, dh);
    WholeFit fit{{static_cast<float>(S), static_cast<float>(L)}, 0.f, 1.f};
    // Without a usable size nothing is divided: the portrait reference, match 0 and the full band
    // are returned.
    if (w <= 0 || h <= 0 || S <= 0)
        return fit;
    // narrower than the design (a tall phone): fit the width; wider: fit the height
    bool wider = static_cast<long long>(w) * L > static_cast<long long>(h) * S;
    // The ratios are compared by cross-multiplying in 64 bits, with no rounding. For a 640 x 1136
    // design, 1080 x 2400 gives 1226880 against 1536000, so the width is matched (0).
    fit.match = wider ? 1.f : 0.f;
    if (w > h) {
        // Here the height is matched, so the canvas is L units high. At 1920 x 1080 it is 1136 *
        // 1920 / 1080, about 2020 units wide, and the band is 640 / 2020, about 0.32.
        float canvasWidth = static_cast<float>(L) * static_cast<float>(w) / static_cast<float>(h);
        fit.band = std::min(1.f, static_cast<float>(S) / canvasWidth);
    }
    return fit;
}

void UICanvasAutoFit::HoldChildren(float band) {
    if (!m_heldFound) {
        // The search runs once, because held children no longer have the 0 to 1 anchors it looks
        // for. Children added later are not picked up.
        m_heldFound = true;
        for (const auto& child : gameObject()->children()) {
            auto* rt = child->GetComponent<engine::RectTransform>();
            // A child with UIFullScreen is to cover the whole canvas, so it is not narrowed.
            if (!rt || child->GetComponent<UIFullScreen>())
                continue;
            if (rt->anchorMin.x == 0.f && rt->anchorMax.x == 1.f)
                m_held.emplace_back(rt);
        }
    }
    // A band of 0.32 gives anchors 0.34 and 0.66; a band of 1 gives 0 and 1, which restores the
    // full stretch when the window turns upright again.
    float lo = 0.5f - band * 0.5f, hi = 0.5f + band * 0.5f;
    for (auto& ref : m_held) {
        engine::RectTransform* rt = ref.get();
        if (!rt || (rt->anchorMin.x == lo && rt->anchorMax.x == hi))
            continue;
        rt->anchorMin.x = lo;
        rt->anchorMax.x = hi;
    }
}

void UICanvasAutoFit::Apply() {
    engine::CanvasScaler* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler)
        return;
    if (m_keepWhole) {
        WholeFit fit = ComputeWhole(m_DesignedWidth, m_DesignedHeight, engine::Screen::width(),
                                    engine::Screen::height());
        scaler->referenceResolution = fit.reference;
        scaler->matchWidthOrHeight = fit.match;
        HoldChildren(fit.band);
        return;
    }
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
        .Field("landscapeOkay", &UICanvasAutoFit::landscapeOkay)
        .Field("m_keepWhole", &UICanvasAutoFit::m_keepWhole);
}

}  // namespace Tessaro
