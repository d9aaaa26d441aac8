/*
 * Runs the feedback form from the star tap to the server's answer. On_ClickSend checks the rating
 * and the comment's length, BuildForm cuts the fields to the receiver's limits, PostDataToServer
 * hands them to the HTTP client, and OnPosted shows the outcome. m_sending is set before the post
 * and cleared in OnPosted, and while it is set further clicks on send are ignored. The endpoint
 * and time-outs are process-wide settings shared by every dialog.
 */
#include "game/shell/FeedbackDialog.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/services/device/Device.h"
#include "game/content/LocManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/FloatText.h"
#include "game/foundation/ui/UISound.h"
#include "game/shell/AppConfigConst.h"

namespace Tessaro {

namespace {

// Built from the build setting on first use and kept for the rest of the process, so SetEndpoint
// affects dialogs already open as well as later ones.
std::string& EndpointSetting() {
    static std::string url(AppConfigConst::FeedbackUrl);
    return url;
}

engine::HttpClient::Timeouts& TimeoutSetting() {
    static engine::HttpClient::Timeouts t;
    return t;
}

// UTF-8 continuation bytes have the form 10xxxxxx, so the two top bits decide: 0xA9 & 0xC0 is 0x80
// (inside a character), while 0xC3 & 0xC0 is 0xC0 (the start of one).
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

void FeedbackDialog::SetEndpoint(std::string url) {
    EndpointSetting() = std::move(url);
}
void FeedbackDialog::SetTimeouts(engine::HttpClient::Timeouts timeouts) {
    TimeoutSetting() = timeouts;
}
const std::string& FeedbackDialog::Endpoint() {
    return EndpointSetting();
}

// Counts the bytes that start a character, so the two bytes C3 A9 count as one.
std::size_t FeedbackDialog::CharCount(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if (!IsContinuation(c))
            ++n;
    return n;
}

// Cuts just before the start byte of character n + 1, so no character is split. For the bytes 61
// C3 A9 62 and n = 2, seen reaches 2 at C3, A9 is skipped, and the cut falls at index 3. A text
// with n characters or fewer comes back whole.
std::string FeedbackDialog::FirstChars(const std::string& utf8, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(utf8[i]))) {
            if (seen == n)
                return utf8.substr(0, i);
            ++seen;
        }
    }
    return utf8;
}

std::string FeedbackDialog::FirstBytes(const std::string& utf8, std::size_t n) {
    if (utf8.size() <= n)
        return utf8;
    // utf8[end] is the first byte dropped; while it is a continuation byte, the cut lies inside a
    // character and moves back. For 61 C3 A9 and n = 2 it moves from 2 to 1 and leaves only 61.
    std::size_t end = n;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(utf8[end])))
        --end;
    return utf8.substr(0, end);
}

void FeedbackDialog::Awake() {
    if (m_input)
        m_input->SetCharacterLimit(static_cast<int>(kMaxCommentChars));
}

// Undoes what a successful post left on the form: message colour, hidden send button and sent
// label. The rating and the typed comment are not touched.
void FeedbackDialog::OnEnable() {
    UIDialog::OnEnable();
    if (m_imgMsg)
        m_imgMsg->color = engine::Color{1, 1, 1, 1};
    SetMessage(KEY_WELCOME_FEEDBACK);
    if (m_btnSend)
        m_btnSend->SetActive(true);
    if (m_textSent)
        m_textSent->SetActive(false);
}

void FeedbackDialog::SetMessage(int key) {
    if (m_text)
        m_text->SetText(LocManager::T(key));
}

// index counts from 0 and the rating from 1: a tap on index 2 gives rating 3, lights stars 0 to 2
// and greys the rest.
void FeedbackDialog::On_ClickStar(int index) {
    UISound::Click();
    if (index < 0 || index > 4)
        return;
    m_rating = index + 1;
    for (std::size_t i = 0; i < m_stars.size(); ++i)
        if (engine::Image* star = m_stars[i].get())
            star->color = static_cast<int>(i) <= index ? engine::Color{1, 1, 1, 1} : m_disableColor;
}

void FeedbackDialog::On_ClickSend() {
    UISound::Click();
    if (m_sending)
        return;
    if (m_rating == 0) {
        SetMessage(KEY_FEEDBACK_RATE);
        return;
    }
    const std::string comment = m_input ? m_input->text() : std::string();
    // The limit itself is still too short: with kMinCommentChars at 9, the shortest comment
    // accepted has 10 characters.
    if (CharCount(comment) <= kMinCommentChars) {
        SetMessage(KEY_FEEDBACK_TOOSHORT);
        return;
    }
    // Must be set before the post: when the post cannot start, OnPosted runs inside this call and
    // clears the flag, and setting it afterwards would block sending.
    m_sending = true;
    PostDataToServer();
}

std::vector<engine::FormField> FeedbackDialog::BuildForm() const {
    std::string lang;
    if (LocManager* loc = LocManager::Instance()) {
        std::string_view name = ToString(static_cast<enLocalization>(loc->GetLanguage()));
        // A language the enumeration does not name is sent as English, the texts it shows.
        if (name.empty())
            name = ToString(KEY_EN);
        // The enumeration names carry a prefix the form leaves out: KEY_EN is sent as EN.
        if (name.substr(0, 4) == "KEY_")
            name.remove_prefix(4);
        lang = std::string(name);
    }
    const LocalSettings* settings = LocalSettings::Instance();
    const std::string comment = m_input ? m_input->text() : std::string();
    // Within what the receiver stores: a longer field would have the whole message refused.
    auto field = [](const std::string& text) {
        return FirstBytes(text, FeedbackLimits::kFieldBytes);
    };
    // The comment is cut by characters first and by bytes second. Valid UTF-8 has at most 4 bytes
    // a character, so the byte cut shortens only malformed text.
    return {
        {"lang", field(lang)},
        {"rate", std::to_string(m_rating)},
        {"comment", FirstBytes(FirstChars(comment, kMaxCommentChars), FeedbackLimits::kCommentBytes)},
        {"ticketid", field(settings ? settings->TicketId() : std::string())},
        {"os", field(engine::Device::OperatingSystem())},
        {"model", field(engine::Device::Model())},
        {"package", field(std::string(AppConfigConst::PackageId))},
        {"version", field(std::string(AppConfigConst::Version))},
    };
}

void FeedbackDialog::PostDataToServer() {
    if (!m_http)
        m_http = std::make_unique<engine::HttpClient>(TimeoutSetting());
    // The client is reused between posts, so the time-outs are set again each time to pick up a
    // later SetTimeouts.
    m_http->SetTimeouts(TimeoutSetting());
    const bool started = m_http->Post(
        Endpoint(), BuildForm(), [this](const engine::HttpResult& result) { OnPosted(result); });
    // A post that could not start is reported as a failed result, so the player sees the same
    // message and m_sending is cleared.
    if (!started) {
        engine::HttpResult refused;
        refused.error = "the post could not start";
        OnPosted(refused);
    }
}

// On failure the send button, rating and comment stay as they are, so the player can send again at
// once.
void FeedbackDialog::OnPosted(const engine::HttpResult& result) {
    m_sending = false;
    if (result.ok) {
        if (m_btnSend)
            m_btnSend->SetActive(false);
        if (m_textSent)
            m_textSent->SetActive(true);
        if (m_imgMsg)
            m_imgMsg->color = m_sentColor;
        SetMessage(KEY_FEEDBACK_RECEIVED);
        return;
    }
    FloatText::Show(LocManager::T(KEY_FEEDBACK_FAILED), engine::Color{1, 1, 1, 1}, 3.f, 200.f);
}

// The handlers are bound without an argument, which is why each star has its own wrapper around
// On_ClickStar.
void FeedbackDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<FeedbackDialog>("FeedbackDialog");
    RegisterDialogFields(reg);
    reg.Field("m_input", &FeedbackDialog::m_input)
        .Field("m_stars", &FeedbackDialog::m_stars)
        .Field("m_disableColor", &FeedbackDialog::m_disableColor)
        .Field("m_sentColor", &FeedbackDialog::m_sentColor)
        .Field("m_imgMsg", &FeedbackDialog::m_imgMsg)
        .Field("m_btnSend", &FeedbackDialog::m_btnSend)
        .Field("m_textSent", &FeedbackDialog::m_textSent)
        .Handler("On_ClickStar0", &FeedbackDialog::On_ClickStar0)
        .Handler("On_ClickStar1", &FeedbackDialog::On_ClickStar1)
        .Handler("On_ClickStar2", &FeedbackDialog::On_ClickStar2)
        .Handler("On_ClickStar3", &FeedbackDialog::On_ClickStar3)
        .Handler("On_ClickStar4", &FeedbackDialog::On_ClickStar4)
        .Handler("On_ClickSend", &FeedbackDialog::On_ClickSend);
}

}  // namespace Tessaro
