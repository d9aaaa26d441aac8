#pragma once
// The privacy page ("UIPrefab/UIPrivacyPolicyPage"), opened from the settings dialog: the
// do-not-sell choice with its confirmations, the terms of service and the privacy policy,
// and the deletion of all data (two confirmations, then the application quits). Made once
// on first use and kept for the life of the process; closing hides it.
//
// Its layout, under "root_adapt/root/": the main page "Page1" (label "Page1/LabelSaleInfo"),
// the titled question page "YesNoPage2" (LabelDes, LabelTitle, LabelTitle2, LabelCancel,
// LabelOk) and the untitled one "YesNoPage3" (LabelDes, LabelCancel, LabelOk, LabelOk2). The
// label "LabelX" lies over its button "BtnX" on the same page; they are shown and hidden together.

#include <functional>
#include <string>
#include <vector>

#include "game/foundation/core/QelSingleton.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Tessaro {

class UIPrivacyPolicyScp : public QelSingleton<UIPrivacyPolicyScp> {
public:
    enum enClickType { enType_NO = 0, enType_YES = 1 };
    enum enMessageBoxType {
        enType_YES_NO = 0,
        enType_OK_CANCEL = 1,
        enType_OK = 2,
        enType_CANCEL = 3,
        enType_COST_CANCEL = 4
    };
    using Callback = std::function<void(enClickType)>;

    static constexpr const char* kPrefab = "UIPrefab/UIPrivacyPolicyPage";

    std::string TermsOfServiceURL;
    std::string PrivacyPolicyURL;
    // The action waiting for the answer of the question page shown now.
    Callback mOnEventCallBack;

    // Opens the page ("normal" shows its main page; any other mode only makes it visible).
    // Nothing happens when its template cannot be loaded.
    static void Open(const std::string& strMessageBox);

    void OnSaleInfoClick();
    void OnTermsOfServiceClick();
    void OnPrivacyPolicyClick();
    void OnDeleteAccountClick();
    void OnCloseClick();
    void OnClosePage2Click();
    void OnClosePage3Click();
    void OnInputLeftBtnClick();    // NO
    void OnInputMiddleBtnClick();  // YES
    void OnInputRightBtnClick();   // YES

    void RefreshPage1();
    void HiddenAllPage();
    void OpenPage2(const std::string& title1, const std::string& title2, const std::string& text,
                   const std::vector<std::string>& buttons, enMessageBoxType type,
                   Callback callBack);
    void OpenPage3(const std::string& text, const std::vector<std::string>& buttons,
                   enMessageBoxType type, Callback callBack);

    // Back key: a question page returns to the main page, the main page closes, and after the
    // data were deleted the application quits.
    void OnBack();
    // Opens the consent pages at the clauses, to change them.
    void OnConsentChoicesClick();
    // The data are gone and the farewell page shows: every way out quits.
    bool m_deleted = false;

    void Awake() override;
    static void RegisterComponent();

private:
    engine::SceneObject* Node(const std::string& path) const;
    engine::Text* Label(const std::string& path) const;
    void SetLabel(const std::string& path, const std::string& text) const;
    // Shows or hides the button holding the label at `path`.
    void ShowButton(const std::string& path, bool shown) const;
    void Answer(enClickType answer);
    void DeleteEverything();
    void LeaveAfterDeletion();
    void OpenDocument(const std::string& url, const std::string& document, int titleKey);
};

}  // namespace Tessaro
