#pragma once
// A callback bound to a receiver and one of its handler methods. Two listeners are the same
// listener when receiver and handler are the same, so a component removes what it added by
// naming itself and the handler again. When the receiver is a scene component, a listener
// whose receiver has been destroyed is never called.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/MemberKey.h"
#include "engine/core/Object.h"

namespace Tessaro {

template <class... Args>
class Listener {
public:
    Listener() = default;

    // `handler` may belong to a base class of the receiver's class.
    template <class R, class C, class... P>
    requires std::is_base_of_v<C, R>
    static Listener Bind(R* receiver, void (C::*handler)(P...)) {
        Listener l;
        l.receiver_ = static_cast<const void*>(receiver);
        l.handler_ = engine::MemberKey::Of(handler);
        C* target = receiver;
        l.call_ = [target, handler](Args... args) { (target->*handler)(args...); };
        l.Track(receiver);
        return l;
    }
    template <class R, class C, class... P>
    requires std::is_base_of_v<C, R>
    static Listener Bind(const R* receiver, void (C::*handler)(P...) const) {
        Listener l;
        l.receiver_ = static_cast<const void*>(receiver);
        l.handler_ = engine::MemberKey::Of(handler);
        const C* target = receiver;
        l.call_ = [target, handler](Args... args) { (target->*handler)(args...); };
        l.Track(receiver);
        return l;
    }
    // A plain function; its identity is the function pointer.
    static Listener Function(void (*fn)(Args...)) {
        Listener l;
        l.handler_ = engine::MemberKey::Of(fn);
        l.call_ = fn;
        return l;
    }
    // Any callable, identified by an explicit receiver and key object (`key` may be any
    // address that stays unique, e.g. of a static variable).
    static Listener Callable(const void* receiver, const void* key,
                             std::function<void(Args...)> fn) {
        Listener l;
        l.receiver_ = receiver;
        l.handler_ = engine::MemberKey::Of(key);
        l.call_ = std::move(fn);
        return l;
    }

    bool SameAs(const Listener& o) const {
        return receiver_ == o.receiver_ && handler_ == o.handler_;
    }
    bool Dead() const { return life_ && !life_->alive; }
    bool valid() const { return static_cast<bool>(call_); }
    void operator()(Args... args) const {
        if (call_ && !Dead())
            call_(args...);
    }

private:
    template <class C>
    void Track(const C* receiver) {
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            if (receiver)
                life_ = static_cast<const engine::Object*>(receiver)->lifeToken();
        }
    }

    const void* receiver_ = nullptr;
    engine::MemberKey handler_;
    std::function<void(Args...)> call_;
    std::shared_ptr<engine::detail::LifeToken> life_;
};

}  // namespace Tessaro
