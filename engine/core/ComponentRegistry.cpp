/*
 * Holds two process-wide tables, one of component types by name and one of handlers by full name,
 * which Register fills and BindHandler reads. A handler entry also keeps its type's name, so that
 * BindHandler can look up the type and search for a target.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {
namespace {

struct HandlerEntry {
    std::string typeName;
    std::any fn;
};

struct State {
    std::map<std::string, std::unique_ptr<ComponentRegistry::TypeEntry>, std::less<>> types;
    std::map<std::string, HandlerEntry, std::less<>> handlers;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

ComponentRegistry::TypeEntry& ComponentRegistry::Entry(const std::string& name) {
    auto& slot = S().types[name];
    // A repeated name reuses the same entry object, so pointers from Find stay valid until Clear.
    if (!slot)
        slot = std::make_unique<TypeEntry>();
    slot->name = name;
    return *slot;
}

const ComponentRegistry::TypeEntry* ComponentRegistry::Find(std::string_view name) {
    auto it = S().types.find(name);
    return it == S().types.end() ? nullptr : it->second.get();
}

std::string ComponentRegistry::NameOf(const Component& c) {
    std::type_index t(typeid(c));
    for (const auto& [name, e] : S().types) {
        // Matches the exact runtime class, not a base; for a class registered under two names, the
        // first in sorted order wins.
        if (e->type == t)
            return name;
    }
    return {};
}

void ComponentRegistry::AddHandler(const std::string& fullName, const std::string& typeName,
                                   std::any fn) {
    S().handlers[fullName] = HandlerEntry{typeName, std::move(fn)};
}

const std::any* ComponentRegistry::FindHandler(std::string_view fullName, std::string& typeName) {
    auto it = S().handlers.find(fullName);
    if (it == S().handlers.end())
        return nullptr;
    typeName = it->second.typeName;
    return &it->second.fn;
}

bool ComponentRegistry::HasHandler(std::string_view fullName) {
    return S().handlers.find(fullName) != S().handlers.end();
}

void ComponentRegistry::Clear() {
    S().types.clear();
    S().handlers.clear();
}

}  // namespace engine
