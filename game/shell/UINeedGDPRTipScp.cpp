/*
 * Shows, hides and queries the single reminder page. UIGDPRScp opens it when the consent pages
 * close, and a tap leads back to them through Close, while Hide removes it without that return.
 * Asking or hiding uses the instance only if there is one, so neither creates the page.
 */
#include "game/shell/UINeedGDPRTipScp.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/foundation/ui/UISound.h"
#include "game/shell/PrivacyFlags.h"
#include "game/shell/UIGDPRScp.h"

namespace Tessaro {

void UINeedGDPRTipScp::Open() {
    if (PrivacyFlags::AllAccepted())
        return;
    // The template is needed only to make the page, so it is not looked for once an instance
    // exists.
    if (!GetInstanceWithoutCreate() && !engine::Resources::Exists(kPrefab)) {
        engine::Log::Error(
            fmt::format("UINeedGDPRTipScp: no template '{}'; the reminder is not shown", kPrefab));
        return;
    }
    if (UINeedGDPRTipScp* tip = GetInstance(kPrefab))
        tip->gameObject()->SetActive(true);
}

bool UINeedGDPRTipScp::IsShowing() {
    UINeedGDPRTipScp* tip = GetInstanceWithoutCreate();
    return tip && tip->gameObject()->activeSelf();
}

void UINeedGDPRTipScp::Hide() {
    if (UINeedGDPRTipScp* tip = GetInstanceWithoutCreate())
        tip->gameObject()->SetActive(false);
}

void UINeedGDPRTipScp::Close() {
    if (UINeedGDPRTipScp* tip = GetInstanceWithoutCreate())
        tip->gameObject()->SetActive(false);
    // Passing false skips the login conditions, so the tap opens the pages even if no consent
    // rules were reported.
    UIGDPRScp::Open(false);
}

void UINeedGDPRTipScp::OnTapClick() {
    UISound::Click();
    Close();
}

void UINeedGDPRTipScp::RegisterComponent() {
    engine::ComponentRegistry::Register<UINeedGDPRTipScp>("UINeedGDPRTipScp")
        .Handler("OnTapClick", &UINeedGDPRTipScp::OnTapClick);
}

}  // namespace Tessaro
