// The start-up sequence and the analytics it reports.
#include "engine/services/analytics/AnalyticsRecorder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/content/GameRes.h"
#include "game/content/NumericManager.h"
#include "game/economy/AdManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/shell/AnalyticsManager.h"
#include "game/shell/AppConfigConst.h"
#include "tests/scenes/shell/ShellTest.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Tessaro;
using engine::AnalyticsRecorder;
using engine::PlayerPrefs;

// Every test here starts from the empty folder and settings store that ShellTest::SetUp() makes. A
// later process start is played with Restart(), which keeps both.
class StartUpTest : public shell_testing::ShellTest {
protected:
    // Flattens each recorded line to "service.call" in the order it was recorded, so a test can
    // compare a whole sequence with one list of strings. The record outlives Restart(), so the
    // calls of earlier processes in the same test come first.
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const auto& line : AnalyticsRecorder::ReadAll())
            out.push_back(line["service"].get<std::string>() + "." + line["call"].get<std::string>());
        return out;
    }
};

TEST_F(StartUpTest, FirstStartRegistersOnceAndEveryStartLogsIn) {
    // Neither id may exist yet, or this would not be a first start.
    ASSERT_FALSE(PlayerPrefs::HasKey("TicketId"));
    ASSERT_FALSE(PlayerPrefs::HasKey("TD_UUID"));
    testing_support::LogCapture log;
    Start();
    const std::string id = PlayerPrefs::GetString("TicketId", "");
    // 36 characters is the length of a UUID in text form: 32 hex digits and 4 hyphens.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(PlayerPrefs::GetString("TD_UUID", ""), id);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"sdk.enableBackgroundSession", "sdk.init", "sdk.register",
                                                 "sdk.createRole", "sdk.login"}));
    // The indices below are places in the sequence just checked: 1 is sdk.init, 2 is sdk.register
    // and 4 is sdk.login.
    auto lines = AnalyticsRecorder::ReadAll();
    EXPECT_EQ(lines[1]["appKey"], std::string(AppConfigConst::AnalyticsAppKey));
    EXPECT_EQ(lines[1]["channel"], "Android");
    EXPECT_EQ(lines[2]["profileId"], id);
    EXPECT_EQ(lines[2]["profile"], (nlohmann::json{{"name", id}, {"type", "registered"}, {"gender", "male"}, {"age", 18}}));
    EXPECT_EQ(lines[2]["invitationCode"], std::string(AppConfigConst::AnalyticsInvitationCode));
    EXPECT_EQ(lines[4]["profileId"], id);
    EXPECT_EQ(log.Count("AnalyticsManager.Init"), 1);
    EXPECT_EQ(log.Count("Register:" + id), 1);
    EXPECT_EQ(log.Count("Login:" + id), 1);

    // Restart() closes and reopens the store, so the id compared next has been read back from
    // prefs.sqlite.
    Restart();
    Start();
    EXPECT_EQ(PlayerPrefs::GetString("TicketId", ""), id);
    // The five calls of the first start are still in front, so the second process begins at index
    // 5. Its part must hold neither sdk.register nor sdk.createRole.
    auto calls = Calls();
    // The first process paused its session when it ended; the second only logs in.
    std::vector<std::string> second(calls.begin() + 5, calls.end());
    EXPECT_EQ(second, (std::vector<std::string>{"sdk.pauseSession", "sdk.enableBackgroundSession", "sdk.init",
                                                "sdk.login"}));
}

TEST_F(StartUpTest, TheSequenceLoadsEveryManagerInOrderOncePerProcess) {
    testing_support::LogCapture log;
    Start();
    EXPECT_TRUE(GlobalStatus::m_inited);
    EXPECT_TRUE(GameRes::Instance()->isInited);
    EXPECT_FALSE(LocManager::Instance()->GetAllLanguageList().empty());
    EXPECT_FALSE(NumericManager::Instance()->GetNpcConfig().empty());
    EXPECT_TRUE(AdManager::Instance()->mEnabled);
    // Analytics come after the tables and the player data, advertisements last.
    const auto lines = log.Lines();
    // Gives the index of the first captured line that contains the text, or -1 when there is none.
    auto at = [&](const std::string& part) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    // This check has to stand beside the next one: a missing line gives -1, which would count as
    // coming before the advertisements.
    EXPECT_GE(at("AnalyticsManager.Init"), 0);
    EXPECT_LT(at("AnalyticsManager.Init"), at("Initializing AdManager"));
    // m_inited is true by now, so a second Init() in the same process must record no call and log
    // nothing more.
    const auto before = Calls().size();
    GlobalStatus::Init();
    EXPECT_EQ(Calls().size(), before);
    EXPECT_EQ(log.Count("AnalyticsManager.Init"), 1);
}

TEST_F(StartUpTest, TheGlobalStatusObjectRunsTheSequenceWhenItIsSetUp) {
    // LoadScene() is called without Start(), which would run Init() itself. Adding the component
    // is then the only thing that can set m_inited, and it does so before a frame has run.
    ASSERT_TRUE(app.LoadScene("Main"));
    ASSERT_FALSE(GlobalStatus::m_inited);
    engine::SceneObject::Create("GlobalStatus")->AddComponent<GlobalStatus>();
    EXPECT_TRUE(GlobalStatus::m_inited);
    EXPECT_EQ(PlayerPrefs::GetString("TD_UUID", ""), LocalSettings::Instance()->TicketId());
}

TEST_F(StartUpTest, EventFormsReachBothServices) {
    Start();
    // The lines of the start-up are counted first and cut off below, so index 0 is the first line
    // of Event("x", "y").
    const auto before = AnalyticsRecorder::ReadAll().size();
    AnalyticsManager* a = AnalyticsManager::Instance();
    a->Event("x", "y");
    a->Event("plain");
    a->Event("attrs", AnalyticsManager::Attributes{{"k1", "v1"}, {"k2", "v2"}});
    a->OnMissionBegin("M3");
    a->OnMissionComplete("M3");
    a->OnMissionFail("M3");
    a->SetLevelPass("u", "7");
    a->ProfileSignIn("u");
    auto all = AnalyticsRecorder::ReadAll();
    std::vector<nlohmann::json> lines(all.begin() + static_cast<long>(before), all.end());
    // The six event and mission calls record two lines each and the last two calls one each: 6 * 2
    // + 2 = 14. Even indices up to 10 carry name and data, the odd ones after them eventId and
    // parameters.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0]["name"], "x");
    EXPECT_EQ(lines[0]["data"], (nlohmann::json{{"y", "y"}}));
    EXPECT_EQ(lines[1]["eventId"], "x");
    EXPECT_EQ(lines[1]["count"], 1);
    EXPECT_EQ(lines[1]["parameters"], (nlohmann::json{{"y", "y"}}));
    // An event without a label has no data for the first service, while the second gets the
    // event's own name as both key and value.
    EXPECT_FALSE(lines[2].contains("data"));
    EXPECT_EQ(lines[3]["parameters"], (nlohmann::json{{"plain", "plain"}}));
    EXPECT_EQ(lines[4]["data"], (nlohmann::json{{"k1", "v1"}, {"k2", "v2"}}));
    EXPECT_EQ(lines[5]["parameters"], (nlohmann::json{{"k1", "v1"}, {"k2", "v2"}}));
    // Mission calls become an event named "level", whose label joins the mission and its outcome,
    // as in "M3-begin".
    EXPECT_EQ(lines[6]["name"], "level");
    EXPECT_EQ(lines[6]["data"], (nlohmann::json{{"M3-begin", "M3-begin"}}));
    EXPECT_EQ(lines[8]["data"], (nlohmann::json{{"M3-pass", "M3-pass"}}));
    EXPECT_EQ(lines[10]["data"], (nlohmann::json{{"M3-fail", "M3-fail"}}));
    EXPECT_EQ(lines[12]["call"], "levelPass");
    EXPECT_EQ(lines[13]["call"], "setUserId");
}

}  // namespace
