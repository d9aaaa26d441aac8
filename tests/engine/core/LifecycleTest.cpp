/*
 * Pins the order and timing of component callbacks, activation through the hierarchy, deferred and
 * immediate destruction, object lookup and transform composition. Most tests attach a Recorder
 * that writes into the fixture's journal, change the scene graph, step a frame and compare the
 * journal. Refs show whether an object still exists, because Destroy acts at the end of a frame
 * while DestroyImmediate acts inside the call. The small components that destroy things from their
 * own callbacks put the engine's re-entrancy to the test.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine_test::Journal;
using engine_test::Recorder;

class LifecycleTest : public testing_support::EngineTest {
protected:
    Journal j;
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrderOverALife) {
    SceneObject* obj = SceneObject::Create("A");
    // Awake and OnEnable run inside AddComponent because the object is active; Start waits for the
    // first frame.
    Recorder* r = obj->AddComponent<Recorder>(&j);
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
    r->logFrames = true;
    // 0.02 s is exactly one fixed step, hence one FixedUpdate between Update and LateUpdate.
    app.Frame(0.02f);
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "Update", "FixedUpdate", "LateUpdate"}));
    j.clear();
    engine::Destroy(obj);
    EXPECT_TRUE(j.empty()) << "destruction waits for the end of the frame";
    // 0.01 s is half a fixed step, so FixedUpdate is absent. The doomed object still gets its
    // Update and LateUpdate before it goes.
    app.Frame(0.01f);
    EXPECT_EQ(j, (Journal{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, FixedUpdateRunsEveryFiftiethOfASecondOfGameTime) {
    Recorder* r = SceneObject::Create("A")->AddComponent<Recorder>();
    app.Advance(1.0f);  // 60 frames of 1/60 s
    EXPECT_EQ(r->updates, 60);
    EXPECT_EQ(r->fixedUpdates, 50);
    // At half speed one second gives 0.5 s of game time, which is 25 more steps: 50 + 25 = 75.
    engine::Time::SetTimeScale(0.5f);
    app.Advance(1.0f);
    EXPECT_EQ(r->fixedUpdates, 75);
}

TEST_F(LifecycleTest, InactiveParentDefersAwakeUntilActivation) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("Child", parent);
    child->AddComponent<Recorder>(&j);
    app.Frame();
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // The deferred Awake runs inside SetActive, before any frame.
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
    app.Frame();
    // Start can be the last entry because logFrames is off and the update calls stay out of the
    // journal.
    EXPECT_EQ(j.back(), "Start");
}

TEST_F(LifecycleTest, ActivationFollowsEveryAncestorAndTheChildsOwnFlag) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a);
    SceneObject* c = SceneObject::Create("C", b);
    c->AddComponent<Recorder>(&j, "c");
    // Added after c's recorder, so the journal order b, c that follows comes from the hierarchy
    // and not from the order of adding.
    b->AddComponent<Recorder>(&j, "b");
    j.clear();

    a->SetActive(false);
    EXPECT_EQ(j, (Journal{"b.OnDisable", "c.OnDisable"}));
    j.clear();
    c->SetActive(false);  // own flag off while the parent is already off: nothing changes
    EXPECT_TRUE(j.empty());
    a->SetActive(true);
    EXPECT_EQ(j, (Journal{"b.OnEnable"})) << "c stays off by its own flag";
    j.clear();
    c->SetActive(true);
    EXPECT_EQ(j, (Journal{"c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButStillAwakes) {
    SceneObject* obj = SceneObject::Create("A");
    auto* r = obj->AddComponent<Recorder>(&j);
    // Awake and OnEnable have already run in AddComponent, so disabling adds only OnDisable, and
    // Start is held back until the component is enabled for a frame.
    r->SetEnabled(false);
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "OnDisable"}));
    app.Frame();
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    app.Frame();
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(j.back(), "Start");
}

TEST_F(LifecycleTest, RefReadsNullOnceTheObjectIsGoneAndChildrenGoWithParents) {
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* child = SceneObject::Create("C", parent);
    Ref<SceneObject> p(parent);
    Ref<SceneObject> c(child);
    Ref<Recorder> rc(child->AddComponent<Recorder>());
    // Only the parent is named; the child and its component must go with it.
    engine::Destroy(parent);
    EXPECT_TRUE(p) << "still there until the end of the frame";
    app.Frame();
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsThatMuchGameTime) {
    Ref<SceneObject> obj(SceneObject::Create("A"));
    engine::Destroy(obj.get(), 0.5f);
    // 0.45 s is short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes it.
    app.Advance(0.45f);
    EXPECT_TRUE(obj);
    app.Advance(0.1f);
    EXPECT_FALSE(obj);
}

// Destroys a sibling component and itself from Update.
class Destroyer : public engine::Component {
public:
    Ref<engine::Component> victim;
    void Update() override {
        // Both requests are made while the engine is going through its updates, so removal has to
        // wait or that walk would meet deleted components.
        engine::Destroy(victim.get());
        engine::Destroy(this);
    }
};

TEST_F(LifecycleTest, ComponentsDestroyedDuringUpdateAreSafe) {
    SceneObject* obj = SceneObject::Create("A");
    auto* d = obj->AddComponent<Destroyer>();
    Ref<Recorder> r(obj->AddComponent<Recorder>(&j));
    // The victim sits after the Destroyer on the same object, so its turn is still to come when it
    // is condemned.
    d->victim = r.get();
    Ref<Destroyer> dr(d);
    app.Frame();
    EXPECT_FALSE(r);
    EXPECT_FALSE(dr);
    EXPECT_EQ(j.back(), "OnDestroy");
    EXPECT_EQ(obj->components().size(), 0u);
    // One more frame, to show that nothing left in the engine's lists still points at the two
    // components.
    app.Frame();
}

// Destroys its own object again, at once, from OnDestroy.
struct Reentrant : engine::Component {
    // The counter lives in the test, so it can be read after the component is gone.
    int* destroys = nullptr;
    void OnDestroy() override {
        ++*destroys;
        // The object is already being destroyed here; unless the engine notices that, this would
        // enter OnDestroy again and the count would pass 1.
        engine::DestroyImmediate(gameObject());
        engine::Destroy(gameObject());
    }
};

TEST_F(LifecycleTest, OnDestroyRunsOnceAndNeverForObjectsThatWereNeverActive) {
    int destroys = 0;
    SceneObject* obj = SceneObject::Create("A");
    obj->AddComponent<Reentrant>()->destroys = &destroys;
    engine::Destroy(obj);
    app.Frame();
    // Gives the Destroy queued from inside OnDestroy a frame in which it could wrongly take
    // effect.
    app.Frame();
    EXPECT_EQ(destroys, 1);

    SceneObject* sleeping = SceneObject::Create("Sleeping");
    sleeping->SetActive(false);
    // Added while the object is inactive, so Awake has not run when the object is destroyed.
    sleeping->AddComponent<Recorder>(&j);
    engine::Destroy(sleeping);
    app.Frame();
    EXPECT_TRUE(j.empty()) << "no Awake, so no OnDisable or OnDestroy";
}

// Destroys its whole object at once from its own OnDestroy.
struct TakesObjectAlong : engine::Component {
    int* destroys = nullptr;
    void OnDestroy() override {
        ++*destroys;
        engine::DestroyImmediate(gameObject());
    }
};

TEST_F(LifecycleTest, ComponentDestroyingItsObjectFromOnDestroyIsSafe) {
    int destroys = 0;
    SceneObject* obj = SceneObject::Create("A");
    auto* c = obj->AddComponent<TakesObjectAlong>();
    c->destroys = &destroys;
    obj->AddComponent<Recorder>(&j);
    Ref<SceneObject> ref(obj);
    // Only the component is destroyed; its OnDestroy then takes the whole object while the engine
    // is still busy removing that one component.
    engine::Destroy(c);
    app.Frame();
    EXPECT_EQ(destroys, 1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(j.back(), "OnDestroy") << "the other component went through its callbacks";
}

// Destroys something at once from one of its callbacks (tools may do this; game code uses
// the deferred Destroy).
struct Hasty : engine::Component {
    enum When { InAwake, InOnEnable, InOnDisable } when = InAwake;
    enum What { Self, Object, Root } what = Self;
    explicit Hasty(When w, What x) : when(w), what(x) {}
    void Awake() override { Act(InAwake); }
    void OnEnable() override { Act(InOnEnable); }
    void OnDisable() override { Act(InOnDisable); }
    // Each callback reports here, but only the chosen one acts, and only once.
    void Act(When now) {
        if (now != when || done)
            return;
        // Set before destroying, because destruction can call back into this component (OnDisable,
        // for one) and because no member may be touched afterwards.
        done = true;
        switch (what) {  // `this` is gone afterwards
            case Self:
                engine::DestroyImmediate(this);
                return;
            case Object:
                engine::DestroyImmediate(gameObject());
                return;
            case Root:
                engine::DestroyImmediate(gameObject()->root());
                return;
        }
    }
    bool done = false;
};

TEST_F(LifecycleTest, CallbacksThatDestroyAtOnceAreSafe) {
    struct Case {
        Hasty::When when;
        Hasty::What what;
    };
    const Case cases[] = {
        {Hasty::InAwake, Hasty::Self},       {Hasty::InAwake, Hasty::Object},
        {Hasty::InOnEnable, Hasty::Object},  {Hasty::InOnEnable, Hasty::Root},
        {Hasty::InOnDisable, Hasty::Object}, {Hasty::InOnDisable, Hasty::Root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.when << "/" << c.what);
        SceneObject* root = SceneObject::Create("Root");
        // Built while inactive, so no callback fires until the whole tree stands. Activation then
        // reaches Hasty with a sibling component and a child object still to be handled.
        root->SetActive(false);
        SceneObject* mid = SceneObject::Create("Mid", root);
        mid->AddComponent<Hasty>(c.when, c.what);
        mid->AddComponent<Recorder>();
        SceneObject::Create("Leaf", mid)->AddComponent<Recorder>();
        Ref<SceneObject> rootRef(root);
        root->SetActive(true);
        // Activation may already have destroyed the root, as InOnEnable with Root does; the second
        // check covers InOnDisable with Root, which destroys it inside SetActive(false).
        if (rootRef)
            rootRef->SetActive(false);
        if (rootRef)
            engine::Destroy(rootRef.get());
        app.Frame();
        EXPECT_FALSE(rootRef);
    }
    // True includes inactive objects, so this shows that no Recorder from any round was left
    // behind.
    EXPECT_TRUE(engine::FindObjectsOfType<Recorder>(true).empty());
}

struct Marker : engine::Component {};

TEST_F(LifecycleTest, FindAndFindObjectsOfTypeSeeOnlyActiveObjects) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    SceneObject* pages = SceneObject::Create("UIPages", canvas);
    SceneObject* hidden = SceneObject::Create("Hidden", pages);
    pages->AddComponent<Marker>();
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    // Find accepts a full path or a bare name and passes over inactive objects, whereas FindChild
    // below reaches the hidden one.
    EXPECT_EQ(engine::Find("Canvas/UIPages"), pages);
    EXPECT_EQ(engine::Find("UIPages"), pages);
    EXPECT_EQ(engine::Find("Canvas/UIPages/Hidden"), nullptr);
    EXPECT_EQ(canvas->FindChild("UIPages/Hidden"), hidden);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(canvas->GetComponentInChildren<Marker>(), pages->GetComponent<Marker>());
    EXPECT_EQ(hidden->path(), "Canvas/UIPages/Hidden");
}

TEST_F(LifecycleTest, WorldTransformComposesParents) {
    SceneObject* parent = SceneObject::Create("P");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localScale = {2, 2, 2};
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    SceneObject* child = SceneObject::Create("C", parent);
    child->transform().localPosition = {1, 0, 0};
    // The child's (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2, 0),
    // then moved by the parent's 10 to (10, 2, 0).
    engine::Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    child->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 0, 1e-4);
    child->SetParent(nullptr);  // world position stays
    EXPECT_NEAR(child->transform().localPosition.x, 0, 1e-4);
    // The parent's scale of 2 moves into the child's own scale, so its world size is kept as well.
    EXPECT_NEAR(child->transform().localScale.x, 2, 1e-4);
}

}  // namespace
