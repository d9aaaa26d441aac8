/*
 * Turns each analytics call into one JSON object and appends it as a line to a file in the data
 * folder. The call methods build an object that names its service and call, cut ids, names and
 * parameters to a fixed length, and hand it to Append, which numbers it and writes it out. ReadAll
 * goes the other way and parses the lines back into objects. The file is opened anew for each
 * line, so the running number is the only state kept between calls.
 */
#include "engine/services/analytics/AnalyticsRecorder.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/services/files/DataFolder.h"

namespace engine {

namespace {

// Counts bytes, not characters: 1,030 bytes become 1,024, and a multi-byte character at the edge
// can be split. Append's dump replaces such a broken tail.
std::string Cut(std::string_view s) {
    return std::string(s.substr(0, AnalyticsRecorder::kMaxText));
}

// Keys are cut as well, so two that agree in their first kMaxText bytes become one entry, and the
// later in map order wins.
nlohmann::json MapJson(const AnalyticsRecorder::StringMap& m) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : m) j[Cut(k)] = Cut(v);
    return j;
}

nlohmann::json ProfileJson(const AnalyticsRecorder::Profile& p) {
    return {{"name", Cut(p.name)}, {"type", p.type}, {"gender", p.gender}, {"age", p.age}};
}

nlohmann::json Sdk(const char* call) { return {{"service", "sdk"}, {"call", call}}; }

long long g_seq = 0;

}  // namespace

void AnalyticsRecorder::Append(nlohmann::json line) {
    // The number is taken before the path is known, so a line that cannot be written leaves a gap
    // in the sequence.
    line["seq"] = ++g_seq;
    auto path = DataFolder::PathOf(kFileName);
    if (!path) return;
    std::ofstream out(*path, std::ios::app | std::ios::binary);
    // Invalid UTF-8 is replaced rather than refused: a record is never lost to one bad byte.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Forces buffered bytes out now, so that the check below sees a failed write as well as a
    // failed open.
    out.flush();
    if (!out) Log::Warning("Analytics: could not append to the record file");
}

void AnalyticsRecorder::SdkEnableBackgroundSession() { Append(Sdk("enableBackgroundSession")); }

void AnalyticsRecorder::SdkInit(std::string_view appKey, std::string_view channel) {
    auto j = Sdk("init");
    j["appKey"] = Cut(appKey);
    j["channel"] = Cut(channel);
    Append(std::move(j));
}

void AnalyticsRecorder::SdkRegister(std::string_view profileId, const Profile& profile,
                                    std::string_view invitationCode) {
    auto j = Sdk("register");
    j["profileId"] = Cut(profileId);
    j["profile"] = ProfileJson(profile);
    j["invitationCode"] = Cut(invitationCode);
    Append(std::move(j));
}

void AnalyticsRecorder::SdkCreateRole(std::string_view profileId) {
    auto j = Sdk("createRole");
    j["profileId"] = Cut(profileId);
    Append(std::move(j));
}

void AnalyticsRecorder::SdkLogin(std::string_view profileId, const Profile& profile) {
    auto j = Sdk("login");
    j["profileId"] = Cut(profileId);
    j["profile"] = ProfileJson(profile);
    Append(std::move(j));
}

void AnalyticsRecorder::SdkEvent(std::string_view eventId, int count, const StringMap& parameters) {
    auto j = Sdk("event");
    j["eventId"] = Cut(eventId);
    j["count"] = count;
    j["parameters"] = MapJson(parameters);
    Append(std::move(j));
}

void AnalyticsRecorder::SdkLevelPass(std::string_view profileId, std::string_view level) {
    auto j = Sdk("levelPass");
    j["profileId"] = Cut(profileId);
    j["level"] = Cut(level);
    Append(std::move(j));
}

void AnalyticsRecorder::SdkPauseSession() { Append(Sdk("pauseSession")); }

void AnalyticsRecorder::CustomEvent(std::string_view name, const std::optional<StringMap>& data) {
    nlohmann::json j = {{"service", "platform"}, {"call", "customEvent"}, {"name", Cut(name)}};
    // No map leaves "data" out, while an empty map is written as {}.
    if (data) j["data"] = MapJson(*data);
    Append(std::move(j));
}

void AnalyticsRecorder::SetUserId(std::string_view userId) {
    Append({{"service", "platform"}, {"call", "setUserId"}, {"userId", Cut(userId)}});
}

std::vector<nlohmann::json> AnalyticsRecorder::ReadAll() {
    std::vector<nlohmann::json> out;
    auto bytes = DataFolder::Read(kFileName, 16u << 20);
    if (!bytes) return out;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    while (std::getline(in, line)) {
        // Parsing without exceptions gives a discarded value for a bad line, such as one cut short
        // by a crash.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        out.push_back(std::move(j));
    }
    return out;
}

bool AnalyticsRecorder::DeleteRecord() { return DataFolder::Remove(kFileName); }

}  // namespace engine
