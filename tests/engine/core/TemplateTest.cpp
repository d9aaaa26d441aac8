/*
 * Checks how objects and scenes are built from JSON templates: field binding, nested templates,
 * handlers, error reports, scene changes and resource paths. SetUp registers each test component
 * under the name the templates use, and this must come before Instantiate or LoadScene, since both
 * look types up by name. Fields are bound before Awake runs, so Awake can already use them. A
 * failed build returns null or false, logs an error and leaves the existing objects alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::ComponentRegistry;
using engine::Ref;
using engine::SceneObject;

enum class Mode { A = 0, B = 1, C = 2 };

struct TestLabel : engine::Component {
    std::string text;
};

struct TestButton : engine::Component {
    Ref<TestLabel> label;
    std::string onClick;
    // Made in Awake from onClick, which therefore has to be bound by then; it stays empty when no
    // handler is named.
    std::function<void()> click;
    void Awake() override {
        if (!onClick.empty())
            click = ComponentRegistry::BindHandler<>(onClick, *gameObject());
    }
};

struct TestDialog : engine::Component {
    int m_count = 0;
    float m_speed = 0;
    bool m_loud = false;
    std::string m_title;
    engine::Color m_tint;
    engine::Vector2 m_offset;
    engine::Vector3 m_origin;
    Mode m_mode = Mode::A;
    std::vector<int> m_levels;
    Ref<SceneObject> m_panel;
    Ref<TestButton> m_next;
    Ref<TestLabel> m_nextLabel;
    Ref<SceneObject> m_self;
    // Not registered as a field, so a template cannot set it; only the handler changes it.
    int clicks = 0;
    // Keeps what Awake saw, because looking at m_panel after Instantiate could not tell whether it
    // was bound before or after.
    bool panelSetAtAwake = false;
    void Awake() override { panelSetAtAwake = static_cast<bool>(m_panel); }
    void On_ClickNext() { ++clicks; }
};

struct TestKeeper : engine::Component {
    void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
};

class TemplateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ComponentRegistry::Register<TestLabel>("TestLabel").Field("text", &TestLabel::text);
        ComponentRegistry::Register<TestButton>("TestButton")
            .Field("label", &TestButton::label)
            .Field("onClick", &TestButton::onClick);
        ComponentRegistry::Register<TestKeeper>("TestKeeper");
        // One field of each kind that can be bound, plus references to an object and to
        // components.
        ComponentRegistry::Register<TestDialog>("TestDialog")
            .Field("m_count", &TestDialog::m_count)
            .Field("m_speed", &TestDialog::m_speed)
            .Field("m_loud", &TestDialog::m_loud)
            .Field("m_title", &TestDialog::m_title)
            .Field("m_tint", &TestDialog::m_tint)
            .Field("m_offset", &TestDialog::m_offset)
            .Field("m_origin", &TestDialog::m_origin)
            .Field("m_mode", &TestDialog::m_mode)
            .Field("m_levels", &TestDialog::m_levels)
            .Field("m_panel", &TestDialog::m_panel)
            .Field("m_next", &TestDialog::m_next)
            .Field("m_nextLabel", &TestDialog::m_nextLabel)
            .Field("m_self", &TestDialog::m_self)
            .Handler("On_ClickNext", &TestDialog::On_ClickNext);
    }
};

TEST_F(TemplateTest, BindsEveryKindOfFieldBeforeAwake) {
    SceneObject* parent = SceneObject::Create("Canvas");
    // The path has no extension and the new root is placed under the given parent.
    SceneObject* dlg = engine::Instantiate("UI/TestDialog", parent);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->parent(), parent);
    EXPECT_EQ(dlg->layer(), "UI");
    auto* d = dlg->GetComponent<TestDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->panelSetAtAwake);
    EXPECT_EQ(d->m_count, 3);
    EXPECT_FLOAT_EQ(d->m_speed, 1.5f);
    EXPECT_TRUE(d->m_loud);
    EXPECT_EQ(d->m_title, "Hello");
    EXPECT_EQ(d->m_tint.ToHex(), "#FF000080");
    EXPECT_EQ(d->m_offset, (engine::Vector2{1, 2}));
    EXPECT_EQ(d->m_origin, (engine::Vector3{1, 2, 3}));
    // An enum field ends up as its enumerator, here the one with value 2.
    EXPECT_EQ(d->m_mode, Mode::C);
    EXPECT_EQ(d->m_levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(d->m_panel.get(), dlg->FindChild("Panel"));
    EXPECT_EQ(d->m_self.get(), dlg);
    ASSERT_TRUE(d->m_next);
    EXPECT_EQ(d->m_next->gameObject()->path(), "Canvas/TestDialog/Panel/Buttons/Next");
    // FindChild also reaches inactive children, so the flag can be read.
    EXPECT_FALSE(dlg->FindChild("Panel/Hidden")->activeSelf());
    EXPECT_EQ(dlg->rectJson()["anchorMax"][0], 1);
}

TEST_F(TemplateTest, NestedTemplateIsExtendedByTheOuterNode) {
    SceneObject* dlg = engine::Instantiate("UI/TestDialog");
    ASSERT_NE(dlg, nullptr);
    auto* d = dlg->GetComponent<TestDialog>();
    SceneObject* next = dlg->FindChild("Panel/Buttons/Next");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetComponents<TestButton>().size(), 1u) << "same type: fields set, not added";
    EXPECT_EQ(next->childCount(), 2) << "Label extended, Badge added";
    // Child 0 is the widget's own Label, changed in place; the added Badge comes after it.
    EXPECT_EQ(next->GetChild(0)->GetComponent<TestLabel>()->text, "Next");
    EXPECT_NE(next->FindChild("Badge"), nullptr);
    // The widget's own "@Label" resolved inside the widget.
    EXPECT_EQ(d->m_next->label.get(), d->m_nextLabel.get());
    // "rect" merged over the widget's.
    EXPECT_EQ(next->rectJson()["size"][0], 300);
    EXPECT_EQ(next->rectJson()["pivot"][0], 0.5);
    // The button's handler found the dialog among its parents.
    ASSERT_TRUE(d->m_next->click);
    // Runs the function that the button bound in its Awake, so the count goes up on the dialog and
    // not on the button.
    d->m_next->click();
    EXPECT_EQ(d->clicks, 1);
    engine::Destroy(dlg);
    app.Frame();
    // The dialog was deleted at the end of the frame, so the raw pointer is dropped.
    d = nullptr;
}

TEST_F(TemplateTest, TemplateWhoseRootExtendsAnother) {
    SceneObject* big = engine::Instantiate("UI/Widgets/BigButton");
    ASSERT_NE(big, nullptr);
    // The outer template's name wins over that of the template it extends.
    EXPECT_EQ(big->name(), "BigButton");
    EXPECT_EQ(big->childCount(), 1);
    auto* button = big->GetComponent<TestButton>();
    // Checks the component and its bound label together, since both are dereferenced next.
    ASSERT_TRUE(button && button->label);
    EXPECT_EQ(button->label->text, "Big");
    EXPECT_EQ(big->rectJson()["size"][1], 120);
    EXPECT_EQ(big->rectJson()["pivot"][0], 0.5);
}

TEST_F(TemplateTest, BadTemplatesGiveNoneAndOneLineNamingFileAndFault) {
    struct Case {
        const char* path;
        const char* fault;
    };
    // Each fault is a fragment to be found in the logged line, not the whole line.
    const Case cases[] = {
        {"UI/NoSuchDialog", "template 'UI/NoSuchDialog': no such resource"},
        {"UI/Broken/BadJson", "template 'UI/Broken/BadJson': bad JSON"},
        {"UI/Broken/UnknownType", "node 'UnknownType/Inner': unknown component type 'Buttn'"},
        {"UI/Broken/BadField", "field TestDialog.m_count: expected an integer"},
        {"UI/Broken/HugeInt", "field TestDialog.m_count: expected an integer that fits"},
        {"UI/Broken/BadRef", "field TestDialog.m_panel: no object 'Nowhere'"},
        {"UI/Broken/UnknownField", "unknown field TestLabel.colour"},
        {"UI/Broken/MissingNested", "template 'UI/Widgets/NoSuchWidget': no such resource"},
        {"UI/Broken/SelfNested", "nested more than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Made anew for each case, so the captured lines belong to this case alone.
        testing_support::LogCapture cap;
        // Counts inactive labels too, so a half-built tree left behind would show up whether or
        // not it had been activated.
        size_t before = engine::FindObjectsOfType<TestLabel>(true).size();
        EXPECT_EQ(engine::Instantiate(c.path), nullptr);
        // Must stop the test on failure, because the checks below index the first line.
        ASSERT_EQ(cap.Lines().size(), 1u);
        EXPECT_EQ(cap.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(cap.Lines()[0].text.find(c.path), std::string::npos) << cap.Lines()[0].text;
        EXPECT_NE(cap.Lines()[0].text.find(c.fault), std::string::npos) << cap.Lines()[0].text;
        EXPECT_EQ(engine::FindObjectsOfType<TestLabel>(true).size(), before) << "nothing left over";
    }
}

TEST_F(TemplateTest, RectHookSeesEveryNodeWithARectBeforeAwake) {
    std::vector<std::string> seen;
    // Puts the earlier hook back when the test ends, even if an ASSERT returns early; otherwise
    // later tests would call a lambda that refers to locals that are gone. It is declared after
    // seen, so it is destroyed first.
    struct Restore {
        engine::Templates::RectHook previous;
        ~Restore() { engine::Templates::SetRectHook(std::move(previous)); }
    } restore;
    // SetRectHook returns the hook it replaces, which is kept for the restore. Returning true from
    // the hook accepts the rect.
    restore.previous = engine::Templates::SetRectHook([&](SceneObject& o, std::string&) {
        seen.push_back(o.name());
        return true;
    });
    ASSERT_NE(engine::Instantiate("UI/TestDialog"), nullptr);
    // Parents come before children, and nodes without a rect, such as Buttons, are absent.
    EXPECT_EQ(seen, (std::vector<std::string>{"TestDialog", "Panel", "Next"}));
    // The returned hook is ignored here, since the one to restore is already held. Returning false
    // fails the whole template, and the error text goes into the log after "rect: ".
    engine::Templates::SetRectHook([](SceneObject&, std::string& error) {
        error = "anchors out of range";
        return false;
    });
    testing_support::LogCapture cap;
    EXPECT_EQ(engine::Instantiate("UI/TestDialog"), nullptr);
    EXPECT_TRUE(cap.Contains("rect: anchors out of range"));
}

TEST_F(TemplateTest, SceneChangeKeepsOnlySurvivors) {
    ASSERT_TRUE(app.LoadScene("TestFirst"));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TestFirst");
    Ref<SceneObject> keeper(engine::Find("Keeper"));
    Ref<SceneObject> local(engine::Find("Local"));
    // Made by code and not by the scene file, yet it goes with the scene, because only objects
    // marked to stay survive a change.
    Ref<SceneObject> made(SceneObject::Create("MadeInCode"));
    ASSERT_TRUE(keeper && local);
    ASSERT_TRUE(app.LoadScene("TestSecond"));
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(local);
    EXPECT_FALSE(made);
    SceneObject* board = engine::Find("Board");
    ASSERT_NE(board, nullptr);
    // The board's reference is resolved to an object elsewhere in the scene, not among its own
    // children.
    EXPECT_EQ(board->GetComponent<TestDialog>()->m_panel.get(), engine::Find("Canvas/UIPages"));
}

TEST_F(TemplateTest, SceneLoadAskedDuringAFrameHappensAtItsEnd) {
    struct Loader : engine::Component {
        std::string scene;
        bool sawOldScene = false;
        void Update() override {
            if (scene.empty())
                return;
            // Only asks for the load; the change itself waits until the frame is over.
            engine::SceneManager::LoadScene(scene);
            // Cleared so that the next Update does not ask again, as this component outlives the
            // change.
            scene.clear();
            // "Local" belongs to the first scene, so finding it after the request shows that
            // nothing has been torn down yet.
            sawOldScene = engine::Find("Local") != nullptr;
        }
    };
    ASSERT_TRUE(app.LoadScene("TestFirst"));
    // Put on Keeper because that object survives the change, which keeps loader valid for the
    // checks after the frame.
    auto* loader = engine::Find("Keeper")->AddComponent<Loader>();
    loader->scene = "TestSecond";
    app.Frame();
    EXPECT_TRUE(loader->sawOldScene);
    EXPECT_EQ(engine::Find("Local"), nullptr);
    EXPECT_NE(engine::Find("Board"), nullptr);
}

TEST_F(TemplateTest, BrokenOrMissingSceneLeavesTheCurrentOne) {
    ASSERT_TRUE(app.LoadScene("TestFirst"));
    testing_support::LogCapture cap;
    // One scene file is faulty and the other does not exist; in both cases the failure has to be
    // found before the current scene is given up.
    EXPECT_FALSE(app.LoadScene("TestBroken"));
    EXPECT_FALSE(app.LoadScene("NoSuchScene"));
    EXPECT_NE(engine::Find("Local"), nullptr);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TestFirst");
    EXPECT_TRUE(cap.Contains("unknown component type 'NoSuchType'"));
    EXPECT_TRUE(cap.Contains("LoadScene 'NoSuchScene' failed"));
}

TEST_F(TemplateTest, ResourcesReadTextCachedAndRefuseEscapingPaths) {
    auto text = engine::Resources::ReadText("UI/Broken/BadRef");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("BadRef"), std::string::npos);
    // The name is accepted with its extension as well as without it.
    EXPECT_TRUE(engine::Resources::Exists("UI/Broken/BadRef.json"));
    testing_support::LogCapture cap;
    EXPECT_FALSE(engine::Resources::ReadBytes("UI/Missing"));
    EXPECT_EQ(cap.Count("Resources: no resource 'UI/Missing'"), 1);
    // This path climbs out of the resource folder and the next one is absolute; both are reported
    // as not existing.
    EXPECT_FALSE(engine::Resources::Exists("../data/UI/TestDialog"));
    EXPECT_FALSE(engine::Resources::Exists("/etc/passwd"));
}

}  // namespace

namespace {

struct BaseDialog : engine::Component {
    int m_base = 0;
    int closes = 0;
    void On_Close() { ++closes; }
};
// Adds nothing of its own, so &DerivedDialog::m_base has the type int BaseDialog::*. Registration
// must accept a member pointer whose class is a base of the registered type.
struct DerivedDialog : BaseDialog {};

class TemplateInheritanceTest : public testing_support::EngineTest {};

TEST_F(TemplateInheritanceTest, FieldsAndHandlersOfABaseClassRegisterOnTheDerivedOne) {
    engine::ComponentRegistry::Register<DerivedDialog>("DerivedDialog")
        .Field("m_base", &DerivedDialog::m_base)
        .Handler("On_Close", &DerivedDialog::On_Close);
    // Builds from JSON in memory, with no parent; "inline" takes the place of a resource path.
    auto* obj = engine::Templates::InstantiateJson(
        nlohmann::json::parse(
            R"({ "name": "D", "components": [ { "type": "DerivedDialog", "m_base": 7 } ],
                                   "children": [ { "name": "Close" } ] })"),
        nullptr, "inline");
    ASSERT_NE(obj, nullptr);
    auto* d = obj->GetComponent<DerivedDialog>();
    EXPECT_EQ(d->m_base, 7);
    // The name gives type and handler. The lookup starts at the child "Close" and finds the dialog
    // on its parent.
    auto close = engine::ComponentRegistry::BindHandler<>("DerivedDialog.On_Close",
                                                          *obj->FindChild("Close"));
    ASSERT_TRUE(close);
    close();
    EXPECT_EQ(d->closes, 1);
    std::string error;
    // Asks for a handler taking a bool, while On_Close takes nothing: the result is an empty
    // function, and the reason goes to the error string.
    EXPECT_FALSE(
        engine::ComponentRegistry::BindHandler<bool>("DerivedDialog.On_Close", *obj, &error));
    EXPECT_EQ(error, "handler 'DerivedDialog.On_Close' takes other arguments");
}

}  // namespace
