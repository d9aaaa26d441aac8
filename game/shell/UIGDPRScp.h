#pragma once
// The consent pages ("UIPrefab/UIGDPRPage"): four pages with the three clauses (consent, age
// restriction, do-not-sell), the privacy links of the advertising partners, and accept-all.
// Closing them shows the reminder (UINeedGDPRTipScp) until all three clauses are accepted.
// Made once on first use and kept for the life of the process; its link lines are made once.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/core/QelSingleton.h"

namespace engine {
class SceneObject;
class Text;
class RectTransform;
}  // namespace engine

namespace Tessaro {

class UIGDPRScp : public QelSingleton<UIGDPRScp> {
public:
    static constexpr const char* kPrefab = "UIPrefab/UIGDPRPage";
    // Height of one link line in the link container.
    static constexpr float kUrlLineHeight = 30.f;

    // Whether consent rules apply to this user, as the advertisement network reported.
    static inline bool IsShowGDPRTip = false;

    engine::Ref<engine::SceneObject> mPage1Obj, mPage2Obj, mPage3Obj, mPage4Obj;
    engine::Ref<engine::Text> m_TextWelcome;
    // The template of one link line (a button with a child label "Text").
    std::string m_urlItemPrefab = "UIPrefab/UrlItem";
    engine::Ref<engine::RectTransform> m_urlItemRoot;
    // The privacy addresses shown as links, in order (the build's partner list, then ours).
    std::vector<std::string> mStrPrivacyPolicyHttps;
    // The clauses as last shown on page 3.
    bool clause1 = true, clause2 = true, clause3 = true;

    static void Open(bool isLogin);
    // At the first start (nothing recorded under kAskedKey): opens the consent pages, before
    // any advertisement can be asked for. Answers whether it opened them.
    static bool OpenAtFirstStart();
    static constexpr const char* kAskedKey = "ConsentAsked";

    void ShowPage1();
    void ShowPage2();
    void ShowPage3();
    void ShowPage4();
    void OnClause1Click();
    void OnClause2Click();
    void OnClause3Click();
    void AcceptAllClause();
    void OnCloseClick();
    // The back key: leaves the pages like the close button, but at the first start (nothing
    // recorded under kAskedKey yet) every clause the player has not set on these pages is
    // turned off first, since leaving is no consent.
    void OnBackKey();
    void OnUrlClick(engine::Text* label);

    // The link lines made (for tests and the diagnostics page).
    int UrlLineCount() const;

    void Awake() override;
    static void RegisterComponent();

private:
    void HideAll();
    void BuildLinks();
    void ShowClause(const char* name, bool on);

    // Clauses (consent, age restriction, do-not-sell) the player set since the pages opened.
    bool m_set[3] = {false, false, false};
};

}  // namespace Tessaro
