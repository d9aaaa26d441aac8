/*
 * Sends each report to the recorder's two sides: CustomEvent and SetUserId for the platform, the
 * Sdk calls for the mobile SDK. StartUp runs the sequence for a launch, initialising before it
 * registers or logs in. The Event overloads feed both sides with the same id, and the mission
 * methods go through the labelled overload.
 */
#include "game/shell/AnalyticsManager.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/services/analytics/AnalyticsRecorder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/shell/AppConfigConst.h"

namespace Tessaro {

using engine::AnalyticsRecorder;

namespace {

// Only the id varies between players; Register and Login share this so that both send the same
// profile.
AnalyticsRecorder::Profile FixedProfile(const std::string& uuid) {
    return {uuid, "registered", "male", 18};
}

}  // namespace

void AnalyticsManager::Init() {
    engine::Log::Info("AnalyticsManager.Init");
    AnalyticsRecorder::SdkEnableBackgroundSession();
    AnalyticsRecorder::SdkInit(AppConfigConst::AnalyticsAppKey, AppConfigConst::AnalyticsChannel);
}

void AnalyticsManager::Register(const std::string& uuid) {
    engine::Log::Info("Register:" + uuid);
    AnalyticsRecorder::SdkRegister(uuid, FixedProfile(uuid), AppConfigConst::AnalyticsInvitationCode);
    AnalyticsRecorder::SdkCreateRole(uuid);
}

void AnalyticsManager::Login(const std::string& uuid) {
    engine::Log::Info("Login:" + uuid);
    AnalyticsRecorder::SdkLogin(uuid, FixedProfile(uuid));
}

void AnalyticsManager::Event(const std::string& eventId) {
    engine::Log::Info(fmt::format("AnalyticsManager.Event: {}", eventId));
    AnalyticsRecorder::CustomEvent(eventId);
    // With no label, the id serves as both key and value of the single attribute.
    AnalyticsRecorder::SdkEvent(eventId, 1, {{eventId, eventId}});
}

// The label is likewise its own key: OnMissionBegin("A1") sends the event "level" with the
// attribute "A1-begin" set to "A1-begin".
void AnalyticsManager::Event(const std::string& eventId, const std::string& label) {
    engine::Log::Info(fmt::format("AnalyticsManager.Event: {}", eventId));
    AnalyticsRecorder::CustomEvent(eventId, AnalyticsRecorder::StringMap{{label, label}});
    AnalyticsRecorder::SdkEvent(eventId, 1, {{label, label}});
}

void AnalyticsManager::Event(const std::string& eventId, const Attributes& attributes) {
    // Copied entry by entry into the recorder's own map type. This overload writes no log line.
    AnalyticsRecorder::StringMap copy(attributes.begin(), attributes.end());
    AnalyticsRecorder::CustomEvent(eventId, copy);
    AnalyticsRecorder::SdkEvent(eventId, 1, copy);
}

void AnalyticsManager::OnMissionBegin(const std::string& missionName) {
    Event("level", missionName + "-begin");
}
void AnalyticsManager::OnMissionComplete(const std::string& missionName) {
    Event("level", missionName + "-pass");
}
void AnalyticsManager::OnMissionFail(const std::string& missionName) {
    Event("level", missionName + "-fail");
}

void AnalyticsManager::SetLevelPass(const std::string& uuid, const std::string& levelStr) {
    AnalyticsRecorder::SdkLevelPass(uuid, levelStr);
}

void AnalyticsManager::ProfileSignIn(const std::string& userId) { AnalyticsRecorder::SetUserId(userId); }

void AnalyticsManager::StartUp(const std::string& ticketId) {
    Init();
    // An empty or absent entry means this installation has not registered yet. The id is stored
    // only after Register returns, so a start cut short before that registers again next time.
    // Login runs on either path, with the ticket passed in and not the stored one.
    if (engine::PlayerPrefs::GetString(AppConfigConst::TD_UUID, "").empty()) {
        Register(ticketId);
        engine::PlayerPrefs::SetString(AppConfigConst::TD_UUID, ticketId);
    }
    Login(ticketId);
}

void AnalyticsManager::OnDestroy() { AnalyticsRecorder::SdkPauseSession(); }

void AnalyticsManager::RegisterComponent() {
    engine::ComponentRegistry::Register<AnalyticsManager>("AnalyticsManager");
}

}  // namespace Tessaro
