// A player whose data folder refuses writes (as a full disk does) is told once, loses nothing
// while the game keeps trying, and finds the data on disk once writing works again.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/files/DataFolder.h"
#include "engine/services/files/FileWriter.h"
#include "engine/services/files/StorageFault.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/content/enLanguage.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/content/ui/SaveFailureNotice.h"
#include "tests/scenes/mainpage/MainSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace platform_test {
namespace {

namespace fs = std::filesystem;
using Tessaro::DataManager;
using Tessaro::LocManager;

class SaveFailureTest : public mainpage_test::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        Tessaro::SaveFailureNotice::ResetForTests();
    }
    // Message boxes on screen whose title says that the game cannot save.
    static int SaveFailureBoxes() {
        int n = 0;
        const std::string title = LocManager::T(Tessaro::KEY_SAVE_FAILED);
        for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
            if (t->isActiveAndEnabled() && t->text() == title &&
                t->gameObject()->GetComponentInParent<Tessaro::MessageBox>())
                ++n;
        return n;
    }
};

TEST_F(SaveFailureTest, ThePlayerIsToldOnceAndTheCoinsReachTheDiskWhenWritingWorksAgain) {
    LoadMain();
    ASSERT_FALSE(LocManager::T(Tessaro::KEY_SAVE_FAILED).empty());
    fs::create_directories(dataDir_ / "profile.dat" / "in-the-way");
    testing_support::LogCapture log;
    DataManager* data = DataManager::Instance();
    const int coins = data->GetProfile().coins + 50;
    data->GetProfile().coins = coins;
    data->SaveProfile(data->GetProfile());
    app.Advance(0.5f);
    EXPECT_EQ(SaveFailureBoxes(), 1);
    EXPECT_TRUE(Tessaro::SaveFailureNotice::Shown());

    // more saves and retries while the disk still refuses: no second message, one log line
    for (int i = 0; i < 5; ++i) {
        data->GetProfile().coins = coins + i + 1;
        data->SaveProfile(data->GetProfile());
        app.Advance(3.0f);
    }
    EXPECT_EQ(SaveFailureBoxes(), 1);
    int errors = 0;
    for (const auto& l : log.Lines())
        errors += l.level == engine::LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(data->LoadObject<Tessaro::PlayerProfile>("profile.dat")->coins, coins + 5)
        << "the game reads what it saved";

    fs::remove_all(dataDir_ / "profile.dat");
    app.Advance(31.0f);  // the longest back-off
    EXPECT_FALSE(engine::FileWriter::Failing());
    engine::FileWriter::Reset();  // read what is on disk, not what the writer holds
    DataManager reader;
    EXPECT_EQ(reader.LoadObject<Tessaro::PlayerProfile>("profile.dat")->coins, coins + 5);
}

// The message says why: no space left, or storage that refuses writes; the data files and the
// settings store tell it alike.
TEST_F(SaveFailureTest, TheMessageSaysWhetherTheStorageIsFullOrReadOnly) {
    struct Case {
        engine::StorageProblem problem;
        bool settings;  // refused by the settings store rather than the data files
        int tips;
    };
    const Case cases[] = {
        {engine::StorageProblem::Full, false, Tessaro::KEY_SAVE_FAILED_FULL_TIPS},
        {engine::StorageProblem::ReadOnly, false, Tessaro::KEY_SAVE_FAILED_READONLY_TIPS},
        {engine::StorageProblem::Full, true, Tessaro::KEY_SAVE_FAILED_FULL_TIPS},
        {engine::StorageProblem::ReadOnly, true, Tessaro::KEY_SAVE_FAILED_READONLY_TIPS},
    };
    struct Undo {
        ~Undo() { engine::StorageFault::Inject(engine::StorageProblem::None); }
    } undo;
    LoadMain();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.problem)) + (c.settings ? " settings" : " files"));
        Tessaro::SaveFailureNotice::ResetForTests();
        engine::StorageFault::Inject(c.problem);
        if (c.settings) {
            engine::PlayerPrefs::SetInt("MineCellSize", 46);
        } else {
            DataManager* data = DataManager::Instance();
            data->GetProfile().coins += 1;
            data->SaveProfile(data->GetProfile());
        }
        app.Advance(0.5f);
        Tessaro::MessageBox* box = nullptr;
        for (auto* b : engine::FindObjectsOfType<Tessaro::MessageBox>())
            if (b->gameObject()->activeInHierarchy())
                box = b;
        ASSERT_TRUE(box);
        EXPECT_EQ(box->m_text->text(), LocManager::T(c.tips));
        EXPECT_NE(LocManager::T(c.tips), LocManager::T(Tessaro::KEY_SAVE_FAILED_TIPS));
        engine::StorageFault::Inject(engine::StorageProblem::None);
        engine::DataFolder::Flush();
        engine::PlayerPrefs::Flush();
        box->Close();
        app.Advance(1.0f);
    }
}

}  // namespace
}  // namespace platform_test
