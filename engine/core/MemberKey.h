#pragma once
// The identity of a member function pointer, comparable across classes: what "calling a
// method by name" means for deferred calls and event listeners.

#include <array>
#include <cstring>
#include <typeinfo>

namespace engine {

struct MemberKey {
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};

    template <class M>
    static MemberKey Of(M member) {
        static_assert(sizeof(M) <= sizeof(bytes), "member pointer too large");
        MemberKey k;
        k.type = &typeid(M);
        std::memcpy(k.bytes.data(), &member, sizeof(M));
        return k;
    }

    bool empty() const { return type == nullptr; }
    bool operator==(const MemberKey& o) const {
        if (type == nullptr || o.type == nullptr)
            return type == o.type;
        return *type == *o.type && bytes == o.bytes;
    }
};

}  // namespace engine
