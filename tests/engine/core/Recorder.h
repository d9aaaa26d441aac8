/*
 * Lifecycle callbacks pass their names to Note, which appends them to a vector owned by the test.
 * The per-frame callbacks always count themselves but are noted only when logFrames is set, which
 * keeps journals short enough to compare whole.
 */
#pragma once
// A component that writes each lifecycle call into a shared journal, for order checks.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine_test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    // The journal is borrowed and must outlive the component; with none given, only the counters
    // work.
    explicit Recorder(Journal* journal = nullptr, std::string tag = "")
        : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (logFrames)
            Note("Update");
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        if (logFrames)
            Note("FixedUpdate");
    }
    void LateUpdate() override {
        ++lateUpdates;
        if (logFrames)
            Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;
    bool logFrames = false;

private:
    void Note(const char* what) {
        if (journal_)
            journal_->push_back(tag_.empty() ? what : tag_ + "." + what);
    }
    Journal* journal_;
    std::string tag_;
};

}  // namespace engine_test
