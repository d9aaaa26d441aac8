#pragma once
// Reports the installation and its starts to the two analytics services the engine records
// (engine/services/analytics): the platform's custom events with a user id, and the mobile
// analytics SDK with user profiles, sessions and events. Holds no state of its own; the
// registration is remembered in the settings store under "TD_UUID".
//
// A process-wide singleton (QelSingleton), made by the start-up sequence; when it is destroyed
// (the application ends) it pauses the SDK's session. Reporting failures never reach the
// player.

#include <map>
#include <string>

#include "game/foundation/core/QelSingleton.h"

namespace Tessaro {

class AnalyticsManager : public QelSingleton<AnalyticsManager> {
public:
    using Attributes = std::map<std::string, std::string>;

    // Starts the SDK: background sessions on, then initialised with the app key and the
    // channel "Android".
    void Init();
    // The installation's first report: the fixed profile, the registration with the
    // invitation code, then the creation of a role under the same id.
    void Register(const std::string& uuid);
    // Every start: the fixed profile and the login.
    void Login(const std::string& uuid);

    void Event(const std::string& eventId);
    void Event(const std::string& eventId, const std::string& label);
    void Event(const std::string& eventId, const Attributes& attributes);

    // Event("level", name + "-begin" / "-pass" / "-fail").
    void OnMissionBegin(const std::string& missionName);
    void OnMissionComplete(const std::string& missionName);
    void OnMissionFail(const std::string& missionName);
    void SetLevelPass(const std::string& uuid, const std::string& levelStr);
    // The platform analytics' user id.
    void ProfileSignIn(const std::string& userId);

    // The start-up steps: Init, Register(ticketId) once per installation (then "TD_UUID"
    // holds it), Login(ticketId).
    void StartUp(const std::string& ticketId);

    static void RegisterComponent();

protected:
    void OnDestroy() override;
};

}  // namespace Tessaro
