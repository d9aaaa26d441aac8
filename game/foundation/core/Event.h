#pragma once
// A broadcast event: an ordered list of listeners, called at once by Invoke on the caller's
// thread, in the order they were added. A listener added or removed while an Invoke runs
// takes effect from the next Invoke; an Invoke raised inside a handler runs to its end before
// the outer one goes on. Main thread only.

#include <memory>
#include <vector>

#include "game/foundation/core/Listener.h"

namespace Tessaro {

template <class... Args>
class Event {
public:
    using ListenerType = Listener<Args...>;

    Event() : list_(std::make_shared<const std::vector<ListenerType>>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Appends the listener (adding it twice makes it run twice, as with delegates).
    void AddListener(ListenerType listener) {
        if (!listener.valid())
            return;
        auto next = std::make_shared<std::vector<ListenerType>>(*list_);
        next->push_back(std::move(listener));
        list_ = std::move(next);
    }
    // Removes the last occurrence of that listener; nothing when it is absent.
    void RemoveListener(const ListenerType& listener) {
        const auto& cur = *list_;
        for (size_t i = cur.size(); i-- > 0;) {
            if (cur[i].SameAs(listener)) {
                auto next = std::make_shared<std::vector<ListenerType>>(cur);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    template <class C, class M>
    void AddListener(C* receiver, M handler) {
        AddListener(ListenerType::Bind(receiver, handler));
    }
    template <class C, class M>
    void RemoveListener(C* receiver, M handler) {
        RemoveListener(ListenerType::Bind(receiver, handler));
    }
    void AddListener(void (*fn)(Args...)) { AddListener(ListenerType::Function(fn)); }
    void RemoveListener(void (*fn)(Args...)) { RemoveListener(ListenerType::Function(fn)); }

    void Invoke(Args... args) {
        std::shared_ptr<const std::vector<ListenerType>> snapshot = list_;
        bool dead = false;
        for (const auto& l : *snapshot) {
            if (l.Dead()) {
                dead = true;
                continue;
            }
            l(args...);
        }
        if (dead)
            PruneDead();
    }

    int ListenerCount() const { return static_cast<int>(list_->size()); }
    bool Contains(const ListenerType& listener) const {
        for (const auto& l : *list_) {
            if (l.SameAs(listener))
                return true;
        }
        return false;
    }
    void RemoveAllListeners() { list_ = std::make_shared<const std::vector<ListenerType>>(); }

private:
    void PruneDead() {
        auto next = std::make_shared<std::vector<ListenerType>>();
        for (const auto& l : *list_) {
            if (!l.Dead())
                next->push_back(l);
        }
        list_ = std::move(next);
    }

    std::shared_ptr<const std::vector<ListenerType>> list_;
};

}  // namespace Tessaro
