/*
 * Resolves sprite names to picture files, trying .svg before .png, and reads them from template
 * fields.
 */
#include "engine/ui/Sprite.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

Sprite Sprite::Find(const std::string& name) {
    Sprite s;
    s.name = name;
    // Names containing ".." are refused, so a name can't climb out of the Sprite folder.
    if (name.empty() || name.find("..") != std::string::npos)
        return s;
    for (const char* ext : {".svg", ".png"}) {
        if (auto path = Resources::Resolve("Sprite/" + name + ext)) {
            s.file = path->string();
            return s;
        }
    }
    // A miss keeps the name but leaves file empty, so the sprite tests false.
    return s;
}

bool FieldCodec<Sprite>::Read(const nlohmann::json& v, Sprite& out, const BindContext& ctx,
                              std::string& error) {
    if (v.is_null()) {
        out = Sprite{};
        return true;
    }
    if (!v.is_string()) {
        error = "expected a sprite name";
        return false;
    }
    // Only a value of the wrong type fails the read; a missing picture still returns true.
    out = Sprite::Find(v.get<std::string>());
    if (!out)
        Log::Warning(
            fmt::format("template '{}': sprite not found: {}", ctx.file, v.get<std::string>()));
    return true;
}

}  // namespace engine
