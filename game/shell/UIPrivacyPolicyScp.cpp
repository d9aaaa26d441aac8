/*
 * Runs the privacy page, which switches between a main page and two question pages. OpenPage2 and
 * OpenPage3 show a question and store a callback; the answer buttons end in Answer, which calls
 * it, and the callback opens the next question, acts, or returns through RefreshPage1. Deleting
 * the data asks twice, wipes the stores and sets m_deleted, after which the back key and the
 * farewell's buttons wipe once more and quit. The two documents open at their web address if there
 * is one, otherwise inside the game.
 */
#include "game/shell/UIPrivacyPolicyScp.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/analytics/AnalyticsRecorder.h"
#include "engine/services/app/Application.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/ui/UISound.h"
#include "game/shell/AppConfigConst.h"
#include "game/shell/DocumentDialog.h"
#include "game/shell/OverlayPageEntry.h"
#include "game/shell/PrivacyFlags.h"
#include "game/shell/UIGDPRScp.h"
#include "game/shell/ShellText.h"

namespace Tessaro {

namespace {
// Node puts this before each path, so the other methods name nodes relative to the page's root.
const std::string kRoot = "root_adapt/root/";
}  // namespace

void UIPrivacyPolicyScp::Open(const std::string& strMessageBox) {
    if (!GetInstanceWithoutCreate() && !engine::Resources::Exists(kPrefab)) {
        engine::Log::Error(
            fmt::format("UIPrivacyPolicyScp: no template '{}'; the page is not opened", kPrefab));
        return;
    }
    UIPrivacyPolicyScp* page = GetInstance(kPrefab);
    if (!page)
        return;
    page->gameObject()->SetActive(true);
    // With any other string the page comes up as it was last left, since closing only hides it.
    if (strMessageBox == "normal")
        page->RefreshPage1();
}

void UIPrivacyPolicyScp::Awake() {
    TermsOfServiceURL = std::string(AppConfigConst::TermsOfServiceUrl);
    PrivacyPolicyURL = std::string(AppConfigConst::PrivacyPolicyUrl);
    auto* entry = gameObject()->AddComponent<OverlayPageEntry>();
    entry->onBack = [this] { OnBack(); };
}

void UIPrivacyPolicyScp::LeaveAfterDeletion() {
    // whatever was written since (a record saved while the message showed) goes too
    DeleteEverything();
    engine::Application::Quit();
}

void UIPrivacyPolicyScp::OnBack() {
    // This has to come before the page test: the farewell is itself a question page, and the back
    // key would otherwise return from it to page 1.
    if (m_deleted) {
        LeaveAfterDeletion();
        return;
    }
    engine::SceneObject* page1 = Node("Page1");
    if (page1 && !page1->activeSelf()) {
        // The open question is dropped unanswered, so a later button tap cannot run its callback.
        mOnEventCallBack = nullptr;
        RefreshPage1();
        return;
    }
    // Reached when page 1 is showing, or when the template has no such node.
    OnCloseClick();
}

void UIPrivacyPolicyScp::OnConsentChoicesClick() {
    UISound::Click();
    UIGDPRScp::Open(false);
    // Open starts at page 1 and this jumps on to the clauses. If the template was missing there is
    // no instance, and the tap has no further effect.
    if (UIGDPRScp* consent = UIGDPRScp::GetInstanceWithoutCreate())
        consent->ShowPage3();
}

engine::SceneObject* UIPrivacyPolicyScp::Node(const std::string& path) const {
    return gameObject()->FindChild(kRoot + path);
}

engine::Text* UIPrivacyPolicyScp::Label(const std::string& path) const {
    engine::SceneObject* obj = Node(path);
    return obj ? obj->GetComponent<engine::Text>() : nullptr;
}

// A path that is missing or carries no text component is skipped silently, so a misspelt path
// shows up only as an unchanged label.
void UIPrivacyPolicyScp::SetLabel(const std::string& path, const std::string& text) const {
    if (engine::Text* label = Label(path))
        label->SetText(text);
}

void UIPrivacyPolicyScp::ShowButton(const std::string& path, bool shown) const {
    // "YesNoPage2/LabelOk" goes with the button "YesNoPage2/BtnOk".
    const std::size_t slash = path.rfind('/');
    // "YesNoPage2/LabelOk" splits into "YesNoPage2/" and "LabelOk"; dropping the five letters of
    // "Label" then gives "BtnOk". For a path without a slash, npos + 1 wraps to 0, so the page
    // part is empty and the whole path is the name.
    const std::string page = path.substr(0, slash + 1);
    std::string name = path.substr(slash + 1);
    if (name.rfind("Label", 0) == 0)
        name = "Btn" + name.substr(5);
    // Caption and button are separate nodes; switching just one would leave a blank button or a
    // caption with no button.
    if (engine::SceneObject* label = Node(path))
        label->SetActive(shown);
    if (engine::SceneObject* button = Node(page + name))
        button->SetActive(shown);
}

void UIPrivacyPolicyScp::HiddenAllPage() {
    for (const char* page : {"Page1", "YesNoPage2", "YesNoPage3"})
        if (engine::SceneObject* obj = Node(page))
            obj->SetActive(false);
}

void UIPrivacyPolicyScp::RefreshPage1() {
    HiddenAllPage();
    // The stored flag is read on each call, so a caller that changes it must do so before
    // refreshing.
    const bool limited = PrivacyFlags::DoNotSell();
    SetLabel("Page1/LabelSaleInfo", ShellText::T(limited ? KEY_DONT_SELL_MYINFO : KEY_LIMIT_SHARE));
    if (engine::SceneObject* page = Node("Page1"))
        page->SetActive(true);
    // the note says which way the choice stands now (after the page's own texts are set)
    SetLabel("Page1/Note", ShellText::T(limited ? KEY_STR_3338 : KEY_PRIVACY_SHARING_ON));
}

void UIPrivacyPolicyScp::OpenPage2(const std::string& title1, const std::string& title2,
                                   const std::string& text, const std::vector<std::string>& buttons,
                                   enMessageBoxType type, Callback callBack) {
    // This replaces the callback of the question before it, possibly while that callback is still
    // running; see Answer.
    mOnEventCallBack = std::move(callBack);
    HiddenAllPage();
    SetLabel("YesNoPage2/LabelDes", text);
    SetLabel("YesNoPage2/LabelTitle", title1);
    SetLabel("YesNoPage2/LabelTitle2", title2);
    // A caption missing from the list becomes an empty text instead of a read past the end.
    auto button = [&](std::size_t i) { return i < buttons.size() ? buttons[i] : std::string(); };
    // The type decides what the captions mean: for a yes-no question entry 0 is cancel and entry 1
    // is OK, while for a single button entry 0 is OK.
    if (type == enType_YES_NO) {
        ShowButton("YesNoPage2/LabelCancel", true);
        ShowButton("YesNoPage2/LabelOk", true);
        SetLabel("YesNoPage2/LabelCancel", button(0));
        SetLabel("YesNoPage2/LabelOk", button(1));
    } else if (type == enType_OK) {
        ShowButton("YesNoPage2/LabelCancel", false);
        ShowButton("YesNoPage2/LabelOk", true);
        SetLabel("YesNoPage2/LabelOk", button(0));
    }
    if (engine::SceneObject* page = Node("YesNoPage2"))
        page->SetActive(true);
}

void UIPrivacyPolicyScp::OpenPage3(const std::string& text, const std::vector<std::string>& buttons,
                                   enMessageBoxType type, Callback callBack) {
    mOnEventCallBack = std::move(callBack);
    HiddenAllPage();
    SetLabel("YesNoPage3/LabelDes", text);
    auto button = [&](std::size_t i) { return i < buttons.size() ? buttons[i] : std::string(); };
    if (type == enType_YES_NO) {
        ShowButton("YesNoPage3/LabelCancel", true);
        ShowButton("YesNoPage3/LabelOk", true);
        // This page has a button of its own for the single-answer form, so LabelOk and LabelOk2
        // have to be switched in opposite ways in both branches.
        ShowButton("YesNoPage3/LabelOk2", false);
        SetLabel("YesNoPage3/LabelCancel", button(0));
        SetLabel("YesNoPage3/LabelOk", button(1));
    } else if (type == enType_OK) {
        ShowButton("YesNoPage3/LabelCancel", false);
        ShowButton("YesNoPage3/LabelOk", false);
        ShowButton("YesNoPage3/LabelOk2", true);
        SetLabel("YesNoPage3/LabelOk2", button(0));
    }
    if (engine::SceneObject* page = Node("YesNoPage3"))
        page->SetActive(true);
}

void UIPrivacyPolicyScp::Answer(enClickType answer) {
    UISound::Click();
    // A tap with no question pending makes the click sound and does nothing else.
    if (!mOnEventCallBack)
        return;
    // A copy: the answer usually opens the next question with a callback of its own.
    Callback callback = mOnEventCallBack;
    // Calling the member directly would let OpenPage2 or OpenPage3 destroy the running closure,
    // with its captured values, in the middle of its own code.
    callback(answer);
}

void UIPrivacyPolicyScp::OnInputLeftBtnClick() {
    Answer(enType_NO);
}
// Middle and right both mean yes, so a callback cannot tell which OK button was tapped.
void UIPrivacyPolicyScp::OnInputMiddleBtnClick() {
    Answer(enType_YES);
}
void UIPrivacyPolicyScp::OnInputRightBtnClick() {
    Answer(enType_YES);
}

void UIPrivacyPolicyScp::OnClosePage2Click() {
    UISound::Click();
    // The farewell is shown on this page, so its close button has to quit too; going back to page
    // 1 would let the player carry on after the wipe.
    if (m_deleted) {
        LeaveAfterDeletion();
        return;
    }
    RefreshPage1();
}
void UIPrivacyPolicyScp::OnClosePage3Click() {
    UISound::Click();
    // The farewell does not use page 3, so there is no deletion check here.
    RefreshPage1();
}

void UIPrivacyPolicyScp::OnCloseClick() {
    UISound::Click();
    gameObject()->SetActive(false);
}

void UIPrivacyPolicyScp::OnSaleInfoClick() {
    UISound::Click();
    // Limiting the sharing takes one tap. Lifting the limit goes through two questions, and the
    // flag is cleared only by a yes to the second.
    if (!PrivacyFlags::DoNotSell()) {
        PrivacyFlags::SetDoNotSell(true);
        RefreshPage1();
        return;
    }
    OpenPage3(ShellText::Lines(KEY_AHY_WE_NEED_AD), {ShellText::T(KEY_UNLINK_AD)}, enType_OK,
              [this](enClickType answer) {
                  if (answer == enType_NO) {
                      RefreshPage1();
                      return;
                  }
                  OpenPage3(ShellText::T(KEY_IF_UNLINK_AD),
                            {ShellText::T(KEY_CANCEL), ShellText::T(KEY_OK)}, enType_YES_NO,
                            [this](enClickType confirm) {
                                if (confirm == enType_YES)
                                    PrivacyFlags::SetDoNotSell(false);
                                // Runs after either answer: page 1 shows the new choice after a
                                // yes and the unchanged one after a no.
                                RefreshPage1();
                            });
              });
}

void UIPrivacyPolicyScp::OnTermsOfServiceClick() {
    UISound::Click();
    OpenDocument(TermsOfServiceURL, "Terms", KEY_TERM_OF_SERVICE);
}

void UIPrivacyPolicyScp::OnPrivacyPolicyClick() {
    UISound::Click();
    OpenDocument(PrivacyPolicyURL, "Privacy", KEY_PRIVACY_POLICY);
}

void UIPrivacyPolicyScp::OpenDocument(const std::string& url, const std::string& document,
                                      int titleKey) {
    // the maker's page when the build names one, else the text shipped with the game
    if (!url.empty() && engine::Application::OpenURL(url))
        return;
    // Also reached when an address is set but could not be opened, so the player still gets to
    // read something.
    DocumentDialog::Open(document, titleKey, nullptr, gameObject());
}

void UIPrivacyPolicyScp::OnDeleteAccountClick() {
    UISound::Click();
    // The first callback captures this list by value, because it runs long after this method has
    // returned.
    const std::vector<std::string> cancelOk{ShellText::T(KEY_CANCEL), ShellText::T(KEY_OK)};
    OpenPage2(ShellText::T(KEY_DELETE_MYDATA), ShellText::T(KEY_CONFIRM_DELETE),
              ShellText::T(KEY_DELETE_LOSS), cancelOk, enType_YES_NO,
              [this, cancelOk](enClickType first) {
                  if (first == enType_NO) {
                      RefreshPage1();
                      return;
                  }
                  // Nothing has been deleted yet at this point; a no to either question just
                  // returns to page 1.
                  OpenPage2(ShellText::T(KEY_DELETE_CANT_UNDO), ShellText::T(KEY_ARE_YOU_SURE),
                            ShellText::T(KEY_DELETE_RESTART), cancelOk, enType_YES_NO,
                            [this](enClickType second) {
                                if (second == enType_NO) {
                                    RefreshPage1();
                                    return;
                                }
                                // delete first, then say so; every way out of the farewell
                                // page quits
                                const std::string title = ShellText::T(KEY_SORRY_YOU_LEAVE);
                                // The texts are fetched before the wipe, so the farewell does not
                                // depend on what is left of the stored settings.
                                const std::string text = ShellText::T(KEY_DELETE_QUEUED);
                                const std::string ok = ShellText::T(KEY_OK);
                                DeleteEverything();
                                // A single button, as there is nothing left to refuse.
                                OpenPage2(title, "", text, {ok}, enType_OK,
                                          [this](enClickType) { LeaveAfterDeletion(); });
                            });
              });
}

void UIPrivacyPolicyScp::DeleteEverything() {
    // A completed deletion comes through here twice, before the farewell and again on leaving, so
    // each step must cope with stores that are already empty. The flag makes the back key and the
    // close button of page 2 quit from now on.
    m_deleted = true;
    // This also removes the key that UIGDPRScp sets on closing, so OpenAtFirstStart treats the
    // next start as a first one.
    engine::PlayerPrefs::DeleteAll();
    if (DataManager* data = DataManager::NotNull() ? DataManager::Instance() : nullptr) {
        // Records changed this frame would be written back by the store's next update and
        // bring files back: write them now, then delete every file.
        data->Update();
        data->DeleteAll();
    } else {
        // With no store alive there are no changed records to write first; a temporary one is
        // enough to delete the files.
        DataManager().DeleteAll();
    }
    engine::AnalyticsRecorder::DeleteRecord();
}

void UIPrivacyPolicyScp::RegisterComponent() {
    engine::ComponentRegistry::Register<UIPrivacyPolicyScp>("UIPrivacyPolicyScp")
        .Field("TermsOfServiceURL", &UIPrivacyPolicyScp::TermsOfServiceURL)
        .Field("PrivacyPolicyURL", &UIPrivacyPolicyScp::PrivacyPolicyURL)
        .Handler("OnSaleInfoClick", &UIPrivacyPolicyScp::OnSaleInfoClick)
        .Handler("OnTermsOfServiceClick", &UIPrivacyPolicyScp::OnTermsOfServiceClick)
        .Handler("OnPrivacyPolicyClick", &UIPrivacyPolicyScp::OnPrivacyPolicyClick)
        .Handler("OnDeleteAccountClick", &UIPrivacyPolicyScp::OnDeleteAccountClick)
        .Handler("OnConsentChoicesClick", &UIPrivacyPolicyScp::OnConsentChoicesClick)
        .Handler("OnCloseClick", &UIPrivacyPolicyScp::OnCloseClick)
        .Handler("OnClosePage2Click", &UIPrivacyPolicyScp::OnClosePage2Click)
        .Handler("OnClosePage3Click", &UIPrivacyPolicyScp::OnClosePage3Click)
        .Handler("OnInputLeftBtnClick", &UIPrivacyPolicyScp::OnInputLeftBtnClick)
        .Handler("OnInputMiddleBtnClick", &UIPrivacyPolicyScp::OnInputMiddleBtnClick)
        .Handler("OnInputRightBtnClick", &UIPrivacyPolicyScp::OnInputRightBtnClick);
}

}  // namespace Tessaro
