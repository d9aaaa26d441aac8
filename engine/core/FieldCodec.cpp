/*
 * Turns JSON values from a template into colours, vectors and scene object pointers. The three
 * codecs write `out` only once the whole value has been accepted, and a refusal leaves its reason
 * in `error`. Both vector codecs share one array helper, while Resolve serves the reference codec
 * in the header.
 */
#include "engine/core/FieldCodec.h"

namespace engine {
namespace {

// `out` needs room for maxCount floats. Slots beyond the array's length keep what the caller put
// there, and a bad element may follow ones already written, so callers pass a scratch array.
bool ReadFloats(const nlohmann::json& v, float* out, size_t minCount, size_t maxCount,
                std::string& error) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        error = maxCount == 2 ? "expected [x, y]" : "expected [x, y] or [x, y, z]";
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            error = "expected numbers in the array";
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}

}  // namespace

SceneObject* BindContext::Resolve(std::string_view atPath, std::string& error) const {
    if (atPath.empty() || atPath.front() != '@') {
        error = "a reference must start with '@'";
        return nullptr;
    }
    // "@Panel/Title" is looked up as "Panel/Title", and a bare "@" leaves an empty path for
    // FindChild.
    atPath.remove_prefix(1);
    if (!root) {
        error = "no template root to resolve '@" + std::string(atPath) + "'";
        return nullptr;
    }
    SceneObject* target = root->FindChild(atPath);
    if (!target) {
        error = "no object '" + std::string(atPath) + "' below the template root";
        return nullptr;
    }
    return target;
}

bool FieldCodec<Color>::Read(const nlohmann::json& v, Color& out, const BindContext&,
                             std::string& error) {
    if (v.is_string()) {
        // A string that Parse refuses falls through to the same message as a value that is no
        // string.
        if (auto c = Color::Parse(v.get<std::string>())) {
            out = *c;
            return true;
        }
    }
    error = "expected a colour \"#RRGGBBAA\"";
    return false;
}

bool FieldCodec<Vector2>::Read(const nlohmann::json& v, Vector2& out, const BindContext&,
                               std::string& error) {
    float f[2] = {0, 0};
    if (!ReadFloats(v, f, 2, 2, error))
        return false;
    out = {f[0], f[1]};
    return true;
}

bool FieldCodec<Vector3>::Read(const nlohmann::json& v, Vector3& out, const BindContext&,
                               std::string& error) {
    // The zeros supply a missing z: [3, 4] reads as {3, 4, 0}.
    float f[3] = {0, 0, 0};
    if (!ReadFloats(v, f, 2, 3, error))
        return false;
    out = {f[0], f[1], f[2]};
    return true;
}

}  // namespace engine
