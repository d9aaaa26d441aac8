#pragma once

#include <string>

#include "engine/core/ComponentRegistry.h"

namespace engine {

// Registers a field naming a handler ("WinDialog.On_ClickNextLevel"); a name that no registered
// class offers fails the template at load time, so a typo shows in the template test instead of
// on the player's tap.
template <class T>
void HandlerField(ComponentRegistry::Registration<T>& reg, const std::string& name,
                  std::string T::*member) {
    reg.Custom(name,
               [member](T& c, const nlohmann::json& v, const BindContext& ctx, std::string& error) {
                   std::string handler;
                   if (!FieldCodec<std::string>::Read(v, handler, ctx, error))
                       return false;
                   if (!handler.empty() && !ComponentRegistry::HasHandler(handler)) {
                       error = "unknown handler '" + handler + "'";
                       return false;
                   }
                   c.*member = std::move(handler);
                   return true;
               });
}

}  // namespace engine
