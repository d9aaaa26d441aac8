#pragma once
// A headless app with an empty world and a settings store of its own in a fresh temporary
// folder. Settings() and Audio() are the singletons, made on first use.

#include "engine/core/Engine.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "tests/game/foundation/settings/PrefsFixture.h"
#include "tests/support/EngineTest.h"

class SettingsFixture : public testing_support::EngineTest {
protected:
    void SetUp() override { prefs_.Open(); }
    void TearDown() override {
        testing_support::EngineTest::TearDown();
        prefs_.Remove();
    }

    Tessaro::LocalSettings& Settings() { return *Tessaro::LocalSettings::Instance(); }
    Tessaro::AudioManager& Audio() { return *Tessaro::AudioManager::Instance(); }
    // As a new run of the game: every object and singleton gone, the store closed and
    // reopened from its file.
    void RestartProcess() {
        engine::Engine::Reset();
        prefs_.Reopen();
    }

    ScratchPrefs prefs_;
};
