#pragma once
// Internal: the deferred calls of all components (Component::Invoke and friends).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/MemberKey.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
}

namespace engine::detail {

class InvokeScheduler {
public:
    static InvokeScheduler& Get();

    void Schedule(Component* owner, MemberKey key, std::function<void()> call, double due,
                  double repeat);
    // Cancels the owner's calls of `key`, or all of them when `key` is null.
    void Cancel(const Component* owner, const MemberKey* key);
    bool IsInvoking(const Component* owner, const MemberKey* key) const;
    // Runs every call due at game time `now` (those scheduled during this pass wait).
    void RunDue(double now);
    void Clear();
    size_t size() const { return entries_.size(); }
    // Game time of the earliest call still to run; +infinity when none is scheduled.
    double NextDue() const;

private:
    struct Entry {
        Ref<Component> owner;
        const Component* ownerRaw;
        MemberKey key;
        std::function<void()> call;
        double due;
        double repeat;  // <= 0: once
        std::uint64_t seq;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextSeq_ = 1;
    bool running_ = false;
};

}  // namespace engine::detail
