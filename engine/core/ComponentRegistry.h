#pragma once
// Component classes that templates may name. Each class registers once (before templates are
// loaded) its type name, a factory, its bindable fields and its handlers:
//
//   engine::ComponentRegistry::Register<WinDialog>("WinDialog")
//       .Field("m_rewardCoins", &WinDialog::m_rewardCoins)
//       .Field("m_btnNext", &WinDialog::m_btnNext)              // Ref<Button>: "@Panel/Next"
//       .Handler("On_ClickNextLevel", &WinDialog::On_ClickNextLevel);
//
// A handler is named "Type.Method" in templates ("onClick": "WinDialog.On_ClickNextLevel");
// BindHandler finds the nearest component of that type on the object or its parents.
// Registering a name again replaces the earlier entry.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<Component*(SceneObject&)>;
    // Sets one field from its JSON value; false with `error` set when the value is unusable.
    using FieldSetter = std::function<bool(Component&, const nlohmann::json&, const BindContext&,
                                           std::string& error)>;

    struct TypeEntry {
        std::string name;
        std::type_index type = typeid(void);
        Factory add;
        std::function<Component*(SceneObject&)> find;  // the first such component on an object
        std::map<std::string, FieldSetter, std::less<>> fields;
    };

    template <class T>
    class Registration {
    public:
        explicit Registration(TypeEntry& e) : entry_(e) {}
        // `member` may belong to a base class of T.
        template <class F, class B>
        requires std::is_base_of_v<B, T> Registration& Field(const std::string& name,
                                                             F B::*member) {
            entry_.fields[name] = [member](Component& c, const nlohmann::json& v,
                                           const BindContext& ctx, std::string& error) {
                F value{};
                if (!FieldCodec<F>::Read(v, value, ctx, error))
                    return false;
                static_cast<B&>(static_cast<T&>(c)).*member = std::move(value);
                return true;
            };
            return *this;
        }
        // A field with its own reader (for values that are not plain members).
        Registration& Custom(
            const std::string& name,
            std::function<bool(T&, const nlohmann::json&, const BindContext&, std::string&)>
                setter) {
            entry_.fields[name] = [setter = std::move(setter)](
                                      Component& c, const nlohmann::json& v, const BindContext& ctx,
                                      std::string& error) {
                return setter(static_cast<T&>(c), v, ctx, error);
            };
            return *this;
        }
        template <class B, class... A>
        requires std::is_base_of_v<B, T> Registration& Handler(const std::string& method,
                                                               void (B::*m)(A...)) {
            using Fn = std::function<void(Component&, std::decay_t<A>...)>;
            Fn fn = [m](Component& c, std::decay_t<A>... args) {
                (static_cast<B&>(static_cast<T&>(c)).*m)(std::move(args)...);
            };
            ComponentRegistry::AddHandler(entry_.name + "." + method, entry_.name, std::any(fn));
            return *this;
        }

    private:
        TypeEntry& entry_;
    };

    template <class T>
    static Registration<T> Register(const std::string& name) {
        TypeEntry& e = Entry(name);
        e.type = typeid(T);
        e.add = [](SceneObject& o) -> Component* { return o.AddComponent<T>(); };
        e.find = [](SceneObject& o) -> Component* { return o.GetComponent<T>(); };
        e.fields.clear();
        return Registration<T>(e);
    }

    static const TypeEntry* Find(std::string_view name);
    // The registered name of a component's class, or empty.
    static std::string NameOf(const Component& c);

    // A callable for "Type.Method" bound to the nearest component of Type on `from` or its
    // parents; empty (and `error` set) when the name, the signature or the component is not
    // found. Supported signatures: (), (bool), (int), (float), (std::string).
    template <class... A>
    static std::function<void(A...)> BindHandler(std::string_view fullName, SceneObject& from,
                                                 std::string* error = nullptr) {
        using Fn = std::function<void(Component&, A...)>;
        std::string typeName;
        const std::any* stored = FindHandler(fullName, typeName);
        auto fail = [&](std::string msg) {
            if (error)
                *error = std::move(msg);
            return std::function<void(A...)>{};
        };
        if (!stored)
            return fail("unknown handler '" + std::string(fullName) + "'");
        const Fn* fn = std::any_cast<Fn>(stored);
        if (!fn)
            return fail("handler '" + std::string(fullName) + "' takes other arguments");
        const TypeEntry* type = Find(typeName);
        Component* target = nullptr;
        for (SceneObject* o = &from; o && type && !target; o = o->parent())
            target = type->find(*o);
        if (!target) {
            return fail("no " + typeName + " on '" + from.path() + "' or its parents for '" +
                        std::string(fullName) + "'");
        }
        Ref<Component> ref(target);
        Fn call = *fn;
        return [ref, call](A... args) {
            if (Component* c = ref.get())
                call(*c, std::move(args)...);
        };
    }
    static bool HasHandler(std::string_view fullName);

    // Forgets every registration, other modules' too (which register once per process):
    // tools only. Tests simply register again; a registration replaces the earlier one.
    static void Clear();

private:
    static TypeEntry& Entry(const std::string& name);
    static void AddHandler(const std::string& fullName, const std::string& typeName, std::any fn);
    static const std::any* FindHandler(std::string_view fullName, std::string& typeName);
};

}  // namespace engine
