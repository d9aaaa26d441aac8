/*
 * Drives the feedback dialog in a running scene against a local HTTP form server, checking both
 * what the player sees and what is posted. The fixture points the dialog at that server with short
 * timeouts and opens it; tests then rate, type and press Send. A post is out while frames go on,
 * so a test waits for m_sending to clear before it reads the posted bodies or the final message.
 * Endpoint and timeouts are static settings of the dialog and are put back after each test. One
 * test posts to the real receiver instead, and a parameterized suite covers posts that fail.
 */
#include "game/shell/FeedbackDialog.h"

#include <unistd.h>

#include <filesystem>
#include <iterator>

#include "engine/services/device/Device.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/FloatText.h"
#include "game/shell/AppConfigConst.h"
#include "tests/engine/services/http/FormServer.h"
#include "tests/engine/services/http/WaitReal.h"
#include "tests/scenes/shell/ShellTest.h"
#include "tools/feedback-receiver/FeedbackReceiver.h"

namespace {

using namespace Tessaro;
using testing_support::FormServer;
using testing_support::FramesUntil;

class FeedbackDialogTest : public shell_testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Both limits are below one second, so the case of a server that never answers ends soon.
        FeedbackDialog::SetTimeouts(
            {std::chrono::milliseconds(500), std::chrono::milliseconds(400)});
        FeedbackDialog::SetEndpoint(server.Url());
        Start();
        dialog = UIPage::CreateFromPrefab<FeedbackDialog>("UI/FeedbackDialog", true);
        // A fatal failure in SetUp keeps gtest from running the test body, which would use a null
        // dialog.
        ASSERT_TRUE(dialog);
        dialog->Show(nullptr);
        app.Frame();
    }
    // The static endpoint and timeouts would otherwise carry over to later tests in the same
    // process and point at a stopped server. The server stops last, so it is still up while the
    // base fixture shuts down.
    void TearDown() override {
        FeedbackDialog::SetEndpoint(std::string(AppConfigConst::FeedbackUrl));
        FeedbackDialog::SetTimeouts({});
        ShellTest::TearDown();
        server.Stop();
    }
    void Type(const std::string& comment) { dialog->m_input->SetText(comment); }
    std::string Message() const { return dialog->m_text->text(); }
    // Matches by the text in the current language, so a test must not change the language between
    // the failure and this check.
    bool FailedNoticeShown() const {
        for (FloatText* f : engine::FindObjectsOfType<FloatText>())
            if (f->m_text && f->m_text->text() == T(KEY_FEEDBACK_FAILED))
                return true;
        return false;
    }
    // Holds as well when no post was started: it says that nothing is in flight, not that
    // something arrived. Callers therefore also check the bodies or the message.
    bool WaitForAnswer() {
        return FramesUntil(app, [&] { return !dialog->m_sending; });
    }

    FormServer server;
    FeedbackDialog* dialog = nullptr;
};

TEST_F(FeedbackDialogTest, ShownWithTheWelcomeAndTheSendButton) {
    EXPECT_EQ(Message(), T(KEY_WELCOME_FEEDBACK));
    EXPECT_TRUE(dialog->m_btnSend->activeSelf());
    EXPECT_FALSE(dialog->m_textSent->activeSelf());
    // White is no tint; a successful send changes it to m_sentColor.
    EXPECT_EQ(dialog->m_imgMsg->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(FeedbackDialogTest, RatingThreeThenOneLeavesOneLitStar) {
    // Star objects count from 0 and ratings from 1: Star2 gives 3, Star0 gives 1.
    Click(dialog, "Panel/Stars/Star2");
    EXPECT_EQ(dialog->m_rating, 3);
    Click(dialog, "Panel/Stars/Star0");
    EXPECT_EQ(dialog->m_rating, 1);
    ASSERT_EQ(dialog->m_stars.size(), 5u);
    EXPECT_EQ(dialog->m_stars[0]->color, (engine::Color{1, 1, 1, 1}));
    // Lowering the rating from 3 to 1 has to put out stars 1 and 2, which the first press lit.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(dialog->m_stars[static_cast<std::size_t>(i)]->color, dialog->m_disableColor) << i;
}

// The last case has five two-byte and four three-byte characters, 22 bytes in all. A limit counted
// in bytes would let it pass the minimum of ten; counted in characters it is one short.
TEST_F(FeedbackDialogTest, UnratedOrShortFeedbackIsNotSentAndTheMessageSaysWhy) {
    struct Case {
        int star;  // -1: no rating
        const char* comment;
        int message;
    } cases[] = {
        {-1, "a long enough comment", KEY_FEEDBACK_RATE},
        {4, "", KEY_FEEDBACK_TOOSHORT},
        {4, "123456789", KEY_FEEDBACK_TOOSHORT},
        // nine characters of two and three bytes each: still nine characters
        {1, "ééééé中中中中", KEY_FEEDBACK_TOOSHORT},
    };
    for (const Case& c : cases) {
        // The cases share one dialog, so the rating of the case before must not count for this
        // one.
        dialog->m_rating = 0;
        if (c.star >= 0)
            dialog->On_ClickStar(c.star);
        Type(c.comment);
        Click(dialog, "Panel/Send");
        EXPECT_EQ(Message(), T(c.message)) << c.comment;
        EXPECT_FALSE(dialog->m_sending);
    }
    // A post sent by mistake gets ten frames to arrive; without them the list could be empty just
    // because it was checked too early.
    for (int i = 0; i < 10; ++i)
        app.Frame();
    EXPECT_TRUE(server.Bodies().empty());
}

TEST_F(FeedbackDialogTest, TenCharactersAreSentAsTheFormInOrder) {
    LocManager::Instance()->ChooseLanguage(KEY_ZH_TW);
    dialog->On_ClickStar(3);
    // Ten characters is the shortest comment accepted; the test above has nine refused.
    Type("0123456789");
    Click(dialog, "Panel/Send");
    EXPECT_TRUE(dialog->m_sending);
    ASSERT_TRUE(WaitForAnswer());
    ASSERT_EQ(server.Bodies().size(), 1u);
    auto fields = FormServer::Fields(server.Bodies()[0]);
    // A vector of pairs, not a map, so the comparison also covers the order of the fields. The
    // rate is 4 because star 3 was pressed.
    std::vector<std::pair<std::string, std::string>> expected = {
        {"lang", "ZH_TW"},
        {"rate", "4"},
        {"comment", "0123456789"},
        {"ticketid", LocalSettings::Instance()->TicketId()},
        {"os", engine::Device::OperatingSystem()},
        {"model", engine::Device::Model()},
        {"package", "com.tessaro.puzzles"},
        {"version", "1.0.0"},
    };
    EXPECT_EQ(fields, expected);
    EXPECT_EQ(LocalSettings::Instance()->TicketId().size(), 36u);
    // Sent: the notice replaces the button.
    EXPECT_FALSE(dialog->m_btnSend->activeSelf());
    EXPECT_TRUE(dialog->m_textSent->activeSelf());
    EXPECT_EQ(dialog->m_imgMsg->color, dialog->m_sentColor);
    EXPECT_EQ(Message(), T(KEY_FEEDBACK_RECEIVED));
}

TEST_F(FeedbackDialogTest, PressingSendTwiceQuicklySendsOnePost) {
    dialog->On_ClickStar(4);
    Type("twice pressed, once sent");
    Click(dialog, "Panel/Send");
    Click(dialog, "Panel/Send");
    // The first two presses come back to back, the third one a frame later.
    app.Frame();
    Click(dialog, "Panel/Send");
    ASSERT_TRUE(WaitForAnswer());
    // A second post might still be on its way when the first is answered, so a few more frames run
    // before counting.
    for (int i = 0; i < 5; ++i)
        app.Frame();
    EXPECT_EQ(server.Bodies().size(), 1u);
}

TEST_F(FeedbackDialogTest, CommentIsUtf8AndBoundedTo2000Characters) {
    dialog->On_ClickStar(0);
    // Mostly single bytes: the test server refuses form bodies above 8 KiB.
    std::string longText(1995, 'a');
    for (int i = 0; i < 100; ++i)
        longText += "ü";
    // The text has 1995 + 100 + 4 = 2099 characters. The first 2000 are 1995 "a" and five "ü",
    // 2005 bytes; a cut at 2000 bytes would split the third "ü".
    Type(longText + "tail");
    Click(dialog, "Panel/Send");
    ASSERT_TRUE(WaitForAnswer());
    ASSERT_EQ(server.Bodies().size(), 1u);
    auto fields = FormServer::Fields(server.Bodies()[0]);
    ASSERT_EQ(fields[2].first, "comment");
    EXPECT_EQ(FeedbackDialog::CharCount(fields[2].second), 2000u);
    EXPECT_EQ(fields[2].second, FeedbackDialog::FirstChars(longText, 2000));
}

// The form and the receiver that stores it agree: the longest comment the input takes, in
// Japanese (three bytes a character, nine once urlencoded), arrives whole.
TEST_F(FeedbackDialogTest, TheLongestJapaneseCommentIsStoredByTheReceiverAsTyped) {
    // The process id keeps test processes running side by side apart; the remove clears a file
    // left by an earlier run with the same id.
    const auto file = std::filesystem::temp_directory_path() /
                      ("tessaro-feedback-dialog-" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(file);
    std::string error;
    auto store = feedback::Store::Open(file, error);
    ASSERT_TRUE(store) << error;
    auto receiver = std::make_unique<feedback::Server>(*store);
    // Port 0 lets the system pick a free port, and Bind returns the one it got.
    const int port = receiver->Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    receiver->Start();
    FeedbackDialog::SetEndpoint("http://127.0.0.1:" + std::to_string(port) + "/feedback");

    const char* const words[] = {"地雷", "を", "全部", "見つけ", "ました", "。", "楽しい", "！"};
    std::string comment;
    // Whole words are added until the limit is reached, so the last one may overshoot it; the cut
    // below makes the length exact.
    for (std::size_t i = 0; FeedbackDialog::CharCount(comment) < FeedbackDialog::kMaxCommentChars;
         ++i)
        comment += words[i % std::size(words)];
    comment = FeedbackDialog::FirstChars(comment, FeedbackDialog::kMaxCommentChars);
    LocManager::Instance()->ChooseLanguage(KEY_JP);
    dialog->On_ClickStar(4);
    Type(comment);
    Click(dialog, "Panel/Send");
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_EQ(Message(), T(KEY_FEEDBACK_RECEIVED));
    // The receiver was built on *store, so it has to be destroyed before the store is.
    receiver.reset();
    const auto rows = store->All();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].message.comment, comment);
    EXPECT_EQ(rows[0].message.lang, "JP");
    // The database is closed before its files go. SQLite may keep "-wal" and "-shm" files beside
    // it; removing one that does not exist is no error.
    store.reset();
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
}

struct FailureCase {
    const char* name;
    // With 0 the endpoint is a closed port and hang is not looked at.
    int status;  // 0: nothing listens
    bool hang;
};

class FeedbackFailureTest : public FeedbackDialogTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FeedbackFailureTest, AFailedPostSaysSoAndAllowsAnotherTry) {
    const FailureCase& c = GetParam();
    if (c.status) {
        server.SetStatus(c.status);
        server.SetHang(c.hang);
    } else {
        FeedbackDialog::SetEndpoint("http://127.0.0.1:" + std::to_string(FormServer::ClosedPort()) +
                                    "/feedback");
    }
    dialog->On_ClickStar(2);
    Type("this will not arrive");
    const std::uint64_t framesBefore = app.Frames();
    Click(dialog, "Panel/Send");
    ASSERT_TRUE(WaitForAnswer());
    // Frames went on while the post was out.
    EXPECT_GT(app.Frames(), framesBefore);
    EXPECT_TRUE(FailedNoticeShown());
    EXPECT_TRUE(dialog->m_btnSend->activeSelf());
    EXPECT_FALSE(dialog->m_textSent->activeSelf());
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    // The notice goes after 3 s; nothing is retried by itself.
    const std::size_t posts = server.Bodies().size();
    app.Advance(3.2f);
    EXPECT_FALSE(FailedNoticeShown());
    EXPECT_EQ(server.Bodies().size(), posts);
    // Another try, to a server that answers.
    server.SetHang(false);
    // Undoes whichever failure the case set up, including the endpoint that the refused case moved
    // away.
    server.SetStatus(200);
    FeedbackDialog::SetEndpoint(server.Url());
    // Nothing is rated or typed again: the rating and comment must have outlived the failure, or
    // this press would be turned down as unrated or too short.
    Click(dialog, "Panel/Send");
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_EQ(Message(), T(KEY_FEEDBACK_RECEIVED));
    EXPECT_FALSE(dialog->m_btnSend->activeSelf());
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, FeedbackFailureTest,
                         ::testing::Values(FailureCase{"ServerError", 500, false},
                                           FailureCase{"Refused", 0, false},
                                           FailureCase{"NeverAnswers", 200, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
