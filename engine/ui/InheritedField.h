#pragma once

#include <string>

#include "engine/core/ComponentRegistry.h"

namespace engine {

// Registers a field that T inherits from a base class B (the registry's Field wants a member
// of T itself).
template <class T, class F, class B>
void InheritedField(ComponentRegistry::Registration<T>& reg, const std::string& name,
                    F B::*member) {
    reg.Custom(name,
               [member](T& c, const nlohmann::json& v, const BindContext& ctx, std::string& error) {
                   F value{};
                   if (!FieldCodec<F>::Read(v, value, ctx, error))
                       return false;
                   static_cast<B&>(c).*member = std::move(value);
                   return true;
               });
}

}  // namespace engine
