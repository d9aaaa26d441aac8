// Costs of the frame loop, the event bus and template copies.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/backend/headless/HeadlessApp.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Tweens.h"
#include "game/foundation/core/EventBus.h"

namespace {

// Update does next to nothing, so the measured time is mostly the frame loop's own cost per
// component.
struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1; }
};

// One frame with N updating components, each with a running tween.
void BM_FrameWithComponents(benchmark::State& state) {
    engine::HeadlessApp app;
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = engine::SceneObject::Create("Cell");
        o->AddComponent<Spinner>();
        // The huge duration keeps the tweens from finishing during the run, so each timed frame
        // carries the same load.
        engine::Tweens::Scale(o, 2.0f, 1e9f);
    }
    for (auto _ : state)
        app.Frame();
    // Counts one item per component per frame, which makes the rates for 100 and 1000 components
    // directly comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000);

struct Hearer {
    int sum = 0;
    void On_NewGame(int a, int b) { sum += a + b; }
};

// Each Invoke(1, 2) reaches ten listeners and adds 3 to each sum. The bus is given pointers into
// this stack array, so the listeners must be removed before the function returns.
void BM_EventInvokeTenListeners(benchmark::State& state) {
    Hearer h[10];
    for (auto& x : h)
        Tessaro::EventBus::NewGame.AddListener(&x, &Hearer::On_NewGame);
    for (auto _ : state)
        Tessaro::EventBus::NewGame.Invoke(1, 2);
    benchmark::DoNotOptimize(h[0].sum);
    Tessaro::EventBus::RemoveAllListeners();
}
BENCHMARK(BM_EventInvokeTenListeners);

struct Label : engine::Component {
    std::string text;
};
struct Button : engine::Component {
    engine::Ref<Label> label;
    std::string onClick;
};
struct Dialog : engine::Component {
    engine::Ref<engine::SceneObject> panel;
    void On_ClickNext() {}
};

// A dialog of about forty nodes with a nested widget template per button.
void BM_InstantiateDialog(benchmark::State& state) {
    engine::HeadlessApp::Options o;
    o.resourceRoots = {std::filesystem::path(TESSARO_SOURCE_DIR) / "bench" / "data"};
    engine::HeadlessApp app(o);
    // The types are registered before the first Instantiate, so the names used in the template can
    // be matched to these components, fields and the handler.
    engine::ComponentRegistry::Register<Label>("Label").Field("text", &Label::text);
    engine::ComponentRegistry::Register<Button>("Button")
        .Field("label", &Button::label)
        .Field("onClick", &Button::onClick);
    engine::ComponentRegistry::Register<Dialog>("Dialog")
        .Field("panel", &Dialog::panel)
        .Handler("On_ClickNext", &Dialog::On_ClickNext);
    for (auto _ : state) {
        engine::SceneObject* d = engine::Instantiate("UI/BenchDialog");
        // After SkipWithError the loop has to be left by hand, and a null dialog must not go on to
        // the destroy call.
        if (!d) {
            state.SkipWithError("template failed");
            break;
        }
        // Part of the timed work: each pass pays for building and destroying one dialog, and
        // copies don't pile up from pass to pass.
        engine::DestroyImmediate(d);
    }
}
BENCHMARK(BM_InstantiateDialog);

}  // namespace

BENCHMARK_MAIN();
