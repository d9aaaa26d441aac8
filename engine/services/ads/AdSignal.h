#pragma once
// A multicast callback of the advertisement network, in the style of an SDK's event: handlers
// are added with `+=`-like Add (which answers a token for Remove) and called in the order they
// were added. The network calls them on the main thread only.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class AdSignal {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        if (!handler)
            return 0;
        m_handlers.push_back({++m_lastToken, std::move(handler)});
        return m_lastToken;
    }
    void Remove(int token) {
        std::erase_if(m_handlers, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { m_handlers.clear(); }
    int Count() const { return static_cast<int>(m_handlers.size()); }

    // Calls a snapshot of the handlers: one added or removed meanwhile counts from next time.
    void Raise(Args... args) const {
        std::vector<Entry> snapshot = m_handlers;
        for (const Entry& e : snapshot)
            e.handler(args...);
    }

private:
    struct Entry {
        int token;
        Handler handler;
    };
    std::vector<Entry> m_handlers;
    int m_lastToken = 0;
};

}  // namespace engine
