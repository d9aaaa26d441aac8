/*
 * Runs the four consent pages: opens them, moves between them, stores the three clauses and lists
 * the privacy links. Opening reuses one kept instance, clears the record of what the player has
 * set, and starts at page 1. The clause switches write to PrivacyFlags on each tap, so closing has
 * no clauses left to save; it records that the question was asked and hands over to the reminder.
 * The back key takes its own path, because on an unanswered first start it must turn off what the
 * player did not choose before that record is written.
 */
#include "game/shell/UIGDPRScp.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/services/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/ui/UISound.h"
#include "game/shell/AppConfigConst.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/content/LocManager.h"
#include "game/shell/DocumentDialog.h"
#include "game/shell/OverlayPageEntry.h"
#include "game/shell/PrivacyFlags.h"
#include "game/shell/ShellText.h"
#include "game/shell/UINeedGDPRTipScp.h"

namespace Tessaro {

// Fills the link list only when it is empty, so addresses set beforehand replace the partner list
// instead of being added to it.
void UIGDPRScp::Awake() {
    if (mStrPrivacyPolicyHttps.empty())
        for (std::string_view url : AppConfigConst::PartnerPrivacyUrls)
            mStrPrivacyPolicyHttps.emplace_back(url);
    // on the page stack while shown: the back key closes the consent pages first
    auto* entry = gameObject()->AddComponent<OverlayPageEntry>();
    entry->onBack = [this] { OnBackKey(); };
}

// kAskedKey is written when the pages close, not when they open, so a game ended with the pages
// still up asks again at the next start.
bool UIGDPRScp::OpenAtFirstStart() {
    if (engine::PlayerPrefs::HasKey(kAskedKey))
        return false;
    Open(false);
    // Open reports nothing itself; without a template no instance is made, and this answers false.
    return GetInstanceWithoutCreate() != nullptr;
}

// With isLogin true the pages open only where consent rules apply and some clause is still not
// accepted; with false they open regardless of both.
void UIGDPRScp::Open(bool isLogin) {
    if (isLogin) {
        if (PrivacyFlags::AllAccepted() || !IsShowGDPRTip)
            return;
        if (UINeedGDPRTipScp::IsShowing()) {
            // Closing the reminder opens the consent pages itself.
            UINeedGDPRTipScp::Close();
            return;
        }
    }
    // The template matters only for the first opening; a kept instance is shown again without
    // looking for it.
    if (!GetInstanceWithoutCreate() && !engine::Resources::Exists(kPrefab)) {
        engine::Log::Error(
            fmt::format("UIGDPRScp: no template '{}'; the consent pages are not opened", kPrefab));
        return;
    }
    UIGDPRScp* pages = GetInstance(kPrefab);
    if (!pages)
        return;
    pages->gameObject()->SetActive(true);
    // The instance outlives each opening, so choices from an earlier visit would otherwise count
    // as made in this one.
    for (bool& set : pages->m_set)
        set = false;
    // The lines are counted from the container's children, so a build that made none is tried
    // again at the next opening.
    if (pages->UrlLineCount() == 0)
        pages->BuildLinks();
    pages->ShowPage1();
}

int UIGDPRScp::UrlLineCount() const {
    return m_urlItemRoot ? static_cast<int>(m_urlItemRoot->gameObject()->children().size()) : 0;
}

void UIGDPRScp::BuildLinks() {
    if (!m_urlItemRoot)
        return;
    engine::SceneObject* root = m_urlItemRoot->gameObject();
    for (std::size_t i = 0; i < mStrPrivacyPolicyHttps.size(); ++i) {
        engine::SceneObject* line = engine::Instantiate(m_urlItemPrefab, root);
        if (!line) {
            engine::Log::Error(
                fmt::format("UIGDPRScp: cannot make a link line from '{}'", m_urlItemPrefab));
            // Every line comes from the same template, so one failure ends the loop; the container
            // is then sized for the lines that were made.
            break;
        }
        // Lines go downwards 30 apart: the first at y = -15, the second at -45, the third at -75,
        // in a container 90 high for three.
        if (auto* rt = line->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({-149.2f, -15.f - kUrlLineHeight * static_cast<float>(i)});
        line->transform().localScale = {1, 1, 1};
        line->transform().localRotation = {};
        engine::Text* label = nullptr;
        if (engine::SceneObject* child = line->FindChild("Text"))
            label = child->GetComponent<engine::Text>();
        if (!label)
            label = line->GetComponentInChildren<engine::Text>();
        if (label) {
            // the maker's own policy without an address: the text shipped with the game
            const std::string& url = mStrPrivacyPolicyHttps[i];
            // OnUrlClick reads the address back from this label, so the text must stay the whole
            // address; that is why a long one is shrunk and not cut.
            label->SetText(url.empty() ? LocManager::T(KEY_PRIVACY_POLICY) : url);
            // A long address gets a smaller font until it fits its line (not below 12).
            if (auto* lrt = label->gameObject()->GetComponent<engine::RectTransform>()) {
                // The width is read right after the line is made, so its layout has to be brought
                // up to date first.
                lrt->EnsureLayout();
                while (label->fontSize() > 12 && label->preferredWidth() > lrt->rect().width)
                    label->SetFontSize(label->fontSize() - 1);
            }
        }
        if (auto* button = line->GetComponent<engine::Button>()) {
            // The label may be null here; OnUrlClick checks for that.
            engine::Ref<engine::Text> ref(label);
            button->AddListener([this, ref] { OnUrlClick(ref.get()); });
        }
    }
    m_urlItemRoot->SetSizeDelta(
        {m_urlItemRoot->sizeDelta().x, kUrlLineHeight * static_cast<float>(UrlLineCount())});
}

void UIGDPRScp::HideAll() {
    for (auto* page : {mPage1Obj.get(), mPage2Obj.get(), mPage3Obj.get(), mPage4Obj.get()})
        if (page)
            page->SetActive(false);
}

void UIGDPRScp::ShowPage1() {
    HideAll();
    if (m_TextWelcome)
        m_TextWelcome->SetText(ShellText::Lines(KEY_STR_3186));
    if (mPage1Obj)
        mPage1Obj->SetActive(true);
}

void UIGDPRScp::ShowPage2() {
    HideAll();
    if (mPage2Obj)
        mPage2Obj->SetActive(true);
}

void UIGDPRScp::ShowClause(const char* name, bool on) {
    if (!mPage3Obj)
        return;
    if (engine::SceneObject* img = mPage3Obj->FindChild(fmt::format("{}/image_on", name)))
        img->SetActive(on);
    if (engine::SceneObject* img = mPage3Obj->FindChild(fmt::format("{}/image_off", name)))
        img->SetActive(!on);
}

// Reads the stored flags on each visit, so the switches show what is in force and not what the
// members last held.
void UIGDPRScp::ShowPage3() {
    HideAll();
    clause1 = PrivacyFlags::Consent();
    clause2 = PrivacyFlags::AgeRestricted();
    clause3 = PrivacyFlags::DoNotSell();
    ShowClause("Clause1", clause1);
    ShowClause("Clause2", clause2);
    ShowClause("Clause3", clause3);
    if (mPage3Obj)
        mPage3Obj->SetActive(true);
}

// With all three clauses accepted there is nothing left to ask, so this page is skipped and the
// pages close as with the close button.
void UIGDPRScp::ShowPage4() {
    if (PrivacyFlags::AllAccepted()) {
        OnCloseClick();
        return;
    }
    HideAll();
    if (mPage4Obj)
        mPage4Obj->SetActive(true);
}

// Marks the clause as chosen even when a second tap brings it back to its old state; OnBackKey
// then keeps it. The other two switches work the same way.
void UIGDPRScp::OnClause1Click() {
    UISound::Click();
    clause1 = !clause1;
    m_set[0] = true;
    PrivacyFlags::SetConsent(clause1);
    ShowClause("Clause1", clause1);
}

void UIGDPRScp::OnClause2Click() {
    UISound::Click();
    clause2 = !clause2;
    m_set[1] = true;
    PrivacyFlags::SetAgeRestricted(clause2);
    ShowClause("Clause2", clause2);
}

void UIGDPRScp::OnClause3Click() {
    UISound::Click();
    clause3 = !clause3;
    m_set[2] = true;
    PrivacyFlags::SetDoNotSell(clause3);
    ShowClause("Clause3", clause3);
}

// Leaves m_set alone, since it closes through OnCloseClick directly and never reaches the check in
// OnBackKey.
void UIGDPRScp::AcceptAllClause() {
    UISound::Click();
    clause1 = clause2 = clause3 = true;
    PrivacyFlags::SetConsent(true);
    PrivacyFlags::SetAgeRestricted(true);
    PrivacyFlags::SetDoNotSell(true);
    OnCloseClick();
}

void UIGDPRScp::OnCloseClick() {
    engine::PlayerPrefs::SetInt(kAskedKey, 1);
    gameObject()->SetActive(false);
    UINeedGDPRTipScp::Open();
}

void UIGDPRScp::OnBackKey() {
    // Must be tested before OnCloseClick, which writes this key. Example: clause 2 tapped twice
    // from on is on and marked as set, the others are untouched, so the answer stored is off, on,
    // off.
    if (!engine::PlayerPrefs::HasKey(kAskedKey)) {
        // The question of the first start: where the player did not choose, the flags still
        // hold the network's first-start defaults (all on), or get them once it has started.
        // Backing out of the question is no consent.
        for (int i = 0; i < 3; ++i)
            if (!m_set[i])
                (i == 0 ? clause1 : i == 1 ? clause2 : clause3) = false;
        PrivacyFlags::SetAnswer(clause1, clause2, clause3);
        engine::Log::Info("UIGDPRScp: consent pages left with the back key; the clauses not set "
                          "are off");
    }
    OnCloseClick();
}

void UIGDPRScp::OnUrlClick(engine::Text* label) {
    UISound::Click();
    if (!label || label->text().empty())
        return;
    // A line without an address carries the policy title, which is no openable address, so the
    // text shipped with the game is shown instead.
    if (!engine::Application::IsOpenableUrl(label->text())) {
        DocumentDialog::Open("Privacy", KEY_PRIVACY_POLICY, nullptr, gameObject());
        return;
    }
    engine::Application::OpenURL(label->text());
}

void UIGDPRScp::RegisterComponent() {
    // The strings are the names by which templates refer to these members, so renaming one here
    // breaks its link. OnBackKey and OnUrlClick are absent because Awake and BuildLinks connect
    // them in code.
    engine::ComponentRegistry::Register<UIGDPRScp>("UIGDPRScp")
        .Field("mPage1Obj", &UIGDPRScp::mPage1Obj)
        .Field("mPage2Obj", &UIGDPRScp::mPage2Obj)
        .Field("mPage3Obj", &UIGDPRScp::mPage3Obj)
        .Field("mPage4Obj", &UIGDPRScp::mPage4Obj)
        .Field("m_TextWelcome", &UIGDPRScp::m_TextWelcome)
        .Field("m_urlItemPrefab", &UIGDPRScp::m_urlItemPrefab)
        .Field("m_urlItemRoot", &UIGDPRScp::m_urlItemRoot)
        .Handler("ShowPage1", &UIGDPRScp::ShowPage1)
        .Handler("ShowPage2", &UIGDPRScp::ShowPage2)
        .Handler("ShowPage3", &UIGDPRScp::ShowPage3)
        .Handler("ShowPage4", &UIGDPRScp::ShowPage4)
        .Handler("OnClause1Click", &UIGDPRScp::OnClause1Click)
        .Handler("OnClause2Click", &UIGDPRScp::OnClause2Click)
        .Handler("OnClause3Click", &UIGDPRScp::OnClause3Click)
        .Handler("AcceptAllClause", &UIGDPRScp::AcceptAllClause)
        .Handler("OnCloseClick", &UIGDPRScp::OnCloseClick);
}

}  // namespace Tessaro
