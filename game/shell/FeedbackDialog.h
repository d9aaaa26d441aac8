#pragma once
// The feedback form ("UI/FeedbackDialog"): a star rating and a comment, posted as an
// urlencoded form to the maker's feedback service. One post at a time; the frame never waits
// for it (the completion comes back through the main-thread queue).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/services/http/HttpClient.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/foundation/ui/UIDialog.h"
#include "game/shell/FeedbackLimits.h"

namespace Tessaro {

class FeedbackDialog : public UIDialog {
public:
    // Longest comment posted, in characters (code points); the input stops there too. The
    // receiver takes as many bytes as that many characters can hold (FeedbackLimits).
    static constexpr std::size_t kMaxCommentChars = FeedbackLimits::kCommentChars;
    // A comment needs more characters than this.
    static constexpr std::size_t kMinCommentChars = 9;

    engine::Ref<engine::InputField> m_input;
    std::vector<engine::Ref<engine::Image>> m_stars;  // five
    engine::Color m_disableColor{0.80f, 0.83f, 0.87f, 1.f};
    engine::Color m_sentColor{0.f, 0.62f, 0.45f, 1.f};
    engine::Ref<engine::Image> m_imgMsg;
    engine::Ref<engine::SceneObject> m_btnSend;
    engine::Ref<engine::SceneObject> m_textSent;
    int m_rating = 0;  // 0 = not rated, else 1..5
    bool m_sending = false;

    void On_ClickStar0() { On_ClickStar(0); }
    void On_ClickStar1() { On_ClickStar(1); }
    void On_ClickStar2() { On_ClickStar(2); }
    void On_ClickStar3() { On_ClickStar(3); }
    void On_ClickStar4() { On_ClickStar(4); }
    void On_ClickStar(int index);
    void On_ClickSend();
    void PostDataToServer();

    // The form as posted, in order: lang, rate, comment, ticketid, os, model, package, version.
    std::vector<engine::FormField> BuildForm() const;

    // The endpoint and time-outs every feedback dialog uses (tests point them at a local
    // server and shorten them); the defaults are the build setting and 10 s / 20 s.
    static void SetEndpoint(std::string url);
    static void SetTimeouts(engine::HttpClient::Timeouts timeouts);
    static const std::string& Endpoint();

    // Code points of a UTF-8 text, and its first `n` code points.
    static std::size_t CharCount(const std::string& utf8);
    static std::string FirstChars(const std::string& utf8, std::size_t n);
    // The longest start of a UTF-8 text that is at most `n` bytes and ends on a whole
    // character.
    static std::string FirstBytes(const std::string& utf8, std::size_t n);

    void Awake() override;
    void OnEnable() override;
    static void RegisterComponent();

private:
    void SetMessage(int key);
    void OnPosted(const engine::HttpResult& result);
    std::unique_ptr<engine::HttpClient> m_http;
};

}  // namespace Tessaro
