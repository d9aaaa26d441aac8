/*
 * Tests two singleton bases through small managers defined here. Instance returns the component
 * already in the scene or makes one, and answers null once the application is quitting. Singleton
 * also settles duplicates, while QelSingleton places what it makes under a shared "Single" object
 * and can build from a template. The flags and instances are static, so the cases rely on the
 * engine fixture to reset them in between.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "game/foundation/core/QelSingleton.h"
#include "game/foundation/core/Singleton.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace Tessaro {

// Counts OnAwake calls, so the tests can tell a component that was set up as the instance from a
// rejected duplicate, which stays at 0.
class TestManager : public Singleton<TestManager> {
public:
    int awakes = 0;
    void OnAwake() override { ++awakes; }
};

class TestLocalManager : public Singleton<TestLocalManager> {
public:
    // Set in the constructor so that it already holds when the component is set up; the object
    // then does not get the flag that keeps it across scene changes.
    TestLocalManager() { _persistent = false; }
};

class TestOnDemand : public QelSingleton<TestOnDemand> {
public:
    int value = 0;
};

namespace {

using engine::Ref;
using engine::SceneObject;
using testing_support::LogCapture;

class SingletonTest : public testing_support::EngineTest {};

TEST_F(SingletonTest, InstanceMakesOneWhenNoneIsInTheScene) {
    // NotNull only asks and creates nothing; otherwise the creation message expected below would
    // come too early for the capture.
    EXPECT_FALSE(TestManager::NotNull());
    LogCapture cap;
    TestManager* m = TestManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(cap.Count("[Singleton<TestManager>] An instance is needed in the scene and no "
                        "existing instances were found, so a new instance will be created."),
              1);
    EXPECT_EQ(m->gameObject()->name(), "(Singleton)TestManager");
    EXPECT_EQ(m->awakes, 1);
    EXPECT_TRUE(TestManager::NotNull());
    // A second request must return the same object and not make another.
    EXPECT_EQ(TestManager::Instance(), m);
    EXPECT_TRUE(m->gameObject()->dontDestroyOnLoad());
}

TEST_F(SingletonTest, ComponentPlacedInTheSceneBecomesTheInstance) {
    LogCapture cap;
    auto* placed = SceneObject::Create("Managers")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), placed);
    // An empty log proves that the placed component was adopted, since creating one would have
    // logged a message.
    EXPECT_TRUE(cap.Lines().empty());
    EXPECT_EQ(placed->awakes, 1);
}

// A bystander on the duplicate's object: if the whole object were destroyed instead of just the
// extra component, this would vanish too.
struct SceneLocal : engine::Component {};

TEST_F(SingletonTest, LaterDuplicateDestroysItselfAndTheFirstStays) {
    auto* first = SceneObject::Create("First")->AddComponent<TestManager>();
    SceneObject* later = SceneObject::Create("Later");
    Ref<SceneLocal> local(later->AddComponent<SceneLocal>());
    // A Ref turns false when its target is destroyed, which a raw pointer could not show after the
    // frame below.
    Ref<TestManager> second(later->AddComponent<TestManager>());
    EXPECT_EQ(second->awakes, 0) << "a duplicate never runs OnAwake";
    // The duplicate is switched off at once but exists until the frame ends, so its state can
    // still be read here.
    EXPECT_FALSE(second->enabled());
    app.Frame();
    EXPECT_FALSE(second);
    EXPECT_TRUE(local) << "the object's other components are no duplicates";
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(first->awakes, 1);
}

TEST_F(SingletonTest, SeveralFoundInTheSceneKeepsTheFirstAndWarns) {
    // Two in one copy: the first to be set up finds both.
    engine::ComponentRegistry::Register<TestLocalManager>("TestLocalManager");
    // Both components arrive in one InstantiateJson call, so A finds B already present when it is
    // set up. Adding them one after the other would take the later-duplicate path instead, as in
    // the test above.
    LogCapture cap;
    SceneObject* managers = engine::Templates::InstantiateJson(
        nlohmann::json::parse(R"({ "name": "Managers", "children": [
            { "name": "A", "components": [ { "type": "TestLocalManager" } ] },
            { "name": "B", "components": [ { "type": "TestLocalManager" } ] } ] })"),
        nullptr, "managers");
    ASSERT_NE(managers, nullptr);
    // B is looked up before the frame runs, while it still exists; afterwards the Ref is expected
    // to be empty.
    Ref<TestLocalManager> b(managers->FindChild("B")->GetComponent<TestLocalManager>());
    EXPECT_EQ(cap.Count("[Singleton<TestLocalManager>] There should never be more than one "
                        "Singleton of type TestLocalManager in the scene, but 2 were found. The "
                        "first instance found will be used, and all others will be destroyed."),
              1);
    app.Frame();
    EXPECT_FALSE(b);
    ASSERT_NE(TestLocalManager::Instance(), nullptr);
    EXPECT_EQ(TestLocalManager::Instance()->gameObject()->name(), "A");
    EXPECT_FALSE(managers->dontDestroyOnLoad()) << "not persistent";
}

TEST_F(SingletonTest, QuittingAnswersNoneWithTheWarning) {
    // An instance is made before quitting starts, so the null below shows that even an existing
    // one is withheld.
    TestManager::Instance();
    engine::Engine::NotifyApplicationQuit();
    LogCapture cap;
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(cap.Count("[Singleton<TestManager>] Instance will not be returned because the "
                        "application is quitting."),
              1);
    EXPECT_EQ(TestOnDemand::Instance(), nullptr) << "nothing is made while quitting";
}

TEST_F(SingletonTest, ResetBetweenTestsForgetsInstancesAndQuitting) {
    // The previous case left the flags set; the fixture reset them.
    EXPECT_FALSE(Singleton<>::Quitting);
    // QelSingleton keeps a quitting flag apart from the one in Singleton, so both have to be
    // checked.
    EXPECT_FALSE(TestOnDemand::_applicationIsQuitting);
    EXPECT_FALSE(TestManager::NotNull());
}

TEST_F(SingletonTest, QelSingletonIsMadeUnderSingleAndSurvivesSceneChanges) {
    // Asked first, while nothing exists: this getter must return null and leave the creation to
    // Instance.
    EXPECT_EQ(TestOnDemand::GetInstanceWithoutCreate(), nullptr);
    TestOnDemand* inst = TestOnDemand::Instance();
    ASSERT_NE(inst, nullptr);
    SceneObject* single = engine::Find("Single");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(inst->gameObject()->parent(), single);
    EXPECT_EQ(inst->gameObject()->name(), "Tessaro.TestOnDemand");
    EXPECT_TRUE(single->dontDestroyOnLoad());
    EXPECT_EQ(TestOnDemand::Instance(), inst);
    EXPECT_EQ(TestOnDemand::GetInstanceWithoutCreate(), inst);
    Ref<TestOnDemand> ref(inst);
    ASSERT_TRUE(app.LoadScene("TestPlain"));
    // If the scene change had destroyed the object, the Ref would be empty; the next line then
    // checks that no replacement was made.
    EXPECT_EQ(ref.get(), inst);
    EXPECT_EQ(TestOnDemand::Instance(), inst);
}

TEST_F(SingletonTest, QelSingletonPrefersOneAlreadyInTheScene) {
    auto* placed = SceneObject::Create("Placed")->AddComponent<TestOnDemand>();
    EXPECT_EQ(TestOnDemand::GetInstanceWithoutCreate(), placed);
    EXPECT_EQ(TestOnDemand::Instance(), placed);
    // The shared parent is absent because nothing had to be created.
    EXPECT_EQ(engine::Find("Single"), nullptr);
}

TEST_F(SingletonTest, QelSingletonFromATemplate) {
    // Registered before GetInstance, so the template can name the component type and fill value;
    // the 42 below replaces the default of 0.
    engine::ComponentRegistry::Register<TestOnDemand>("TestOnDemand")
        .Field("value", &TestOnDemand::value);
    TestOnDemand* inst = TestOnDemand::GetInstance("Prefabs/TestOnDemand");
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->value, 42);
    // The name comes from the template, unlike the "Tessaro.TestOnDemand" given to an instance
    // made without one, but the parent is the same.
    EXPECT_EQ(inst->gameObject()->name(), "OnDemandFromTemplate");
    EXPECT_EQ(inst->gameObject()->parent(), engine::Find("Single"));
}

}  // namespace
}  // namespace Tessaro
