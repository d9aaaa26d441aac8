#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace engine {

// A picture by its resource name ("ui/coin" → Sprite/ui/coin.svg or .png) and the file it was
// found in. An empty sprite is "none"; drawing it draws nothing.
struct Sprite {
    std::string name;
    std::string file;

    explicit operator bool() const { return !file.empty(); }
    bool operator==(const Sprite& o) const { return file == o.file && name == o.name; }

    // The picture named name, or none (not logged: callers that care log it).
    static Sprite Find(const std::string& name);
};

// Template fields holding a sprite are its name; a name that names no picture gives none and
// a warning, not a failed template (a missing picture is skipped).
template <>
struct FieldCodec<Sprite> {
    static bool Read(const nlohmann::json& v, Sprite& out, const BindContext& ctx,
                     std::string& error);
};

}  // namespace engine
