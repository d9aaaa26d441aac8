#pragma once
// The engine's analytics service. No third-party analytics can run here, so both the mobile
// analytics SDK's calls and the platform's custom events are recorded, one JSON object a
// line, in the data folder file "analytics.jsonl":
//
//   {"service":"sdk","call":"register","profileId":"...","profile":{...},"invitationCode":"..."}
//   {"service":"platform","call":"customEvent","name":"level","data":{"label":"M3-begin"}}
//
// Every line also carries "seq" (its number in this process, from 1). Lines are appended at
// once; a write that fails is logged and dropped (analytics never reach the player). Records
// are bounded: texts longer than kMaxText bytes are cut. Main thread only.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AnalyticsRecorder {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::size_t kMaxText = 1024;

    using StringMap = std::map<std::string, std::string>;

    // The SDK's user profile.
    struct Profile {
        std::string name;
        std::string type;    // "registered", "anonymous"
        std::string gender;  // "male", "female", "unknown"
        int age = 0;
    };

    // The SDK's calls.
    static void SdkEnableBackgroundSession();
    static void SdkInit(std::string_view appKey, std::string_view channel);
    static void SdkRegister(std::string_view profileId, const Profile& profile,
                            std::string_view invitationCode);
    static void SdkCreateRole(std::string_view profileId);
    static void SdkLogin(std::string_view profileId, const Profile& profile);
    static void SdkEvent(std::string_view eventId, int count, const StringMap& parameters);
    static void SdkLevelPass(std::string_view profileId, std::string_view level);
    static void SdkPauseSession();

    // The platform's custom-event analytics.
    static void CustomEvent(std::string_view name, const std::optional<StringMap>& data = std::nullopt);
    static void SetUserId(std::string_view userId);

    // The recorded lines of the file, parsed; unreadable lines are skipped.
    static std::vector<nlohmann::json> ReadAll();
    // Removes the record file (deleting the player's data removes it too).
    static bool DeleteRecord();

private:
    static void Append(nlohmann::json line);
};

}  // namespace engine
