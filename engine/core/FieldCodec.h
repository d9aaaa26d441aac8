#pragma once
// Reading a template field value into a C++ field. The engine knows bool, integers, floats,
// strings, Color ("#RRGGBBAA"), Vector2/Vector3 ([x, y(, z)]), enums (by integer), Ref<T>
// ("@Path/From/Template/Root", "@" for the root itself, null for none) and std::vector of
// any of these. Other layers add their own types by specialising FieldCodec<T>:
//
//   template <> struct engine::FieldCodec<Sprite> {
//       static bool Read(const nlohmann::json& v, Sprite& out, const BindContext& ctx,
//                        std::string& error);
//   };

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"

namespace engine {

// Where a field is being bound: the template root its "@paths" start from, the object the
// component sits on, and the template file (for messages).
struct BindContext {
    SceneObject* root = nullptr;
    SceneObject* self = nullptr;
    std::string_view file;

    // The object an "@path" names, or null with `error` set.
    SceneObject* Resolve(std::string_view atPath, std::string& error) const;
};

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& v, bool& out, const BindContext&, std::string& error) {
        if (!v.is_boolean()) {
            error = "expected true or false";
            return false;
        }
        out = v.get<bool>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& v, T& out, const BindContext&, std::string& error) {
        // Whole numbers only, and only those the field can hold.
        const double lo = static_cast<double>(std::numeric_limits<T>::min());
        const double hi = static_cast<double>(std::numeric_limits<T>::max());
        if (v.is_number_unsigned()) {
            auto u = v.get<unsigned long long>();
            if (static_cast<double>(u) <= hi) {
                out = static_cast<T>(u);
                return true;
            }
        } else if (v.is_number_integer()) {
            auto i = v.get<long long>();
            if (static_cast<double>(i) >= lo && static_cast<double>(i) <= hi) {
                out = static_cast<T>(i);
                return true;
            }
        } else if (v.is_number_float()) {
            double d = v.get<double>();
            if (d >= lo && d <= hi && std::floor(d) == d) {
                out = static_cast<T>(d);
                return true;
            }
        }
        error = "expected an integer that fits the field";
        return false;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const nlohmann::json& v, T& out, const BindContext&, std::string& error) {
        if (!v.is_number()) {
            error = "expected a number";
            return false;
        }
        out = v.get<T>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const nlohmann::json& v, T& out, const BindContext& ctx, std::string& error) {
        std::underlying_type_t<T> raw{};
        if (!v.is_number_integer() ||
            !FieldCodec<std::underlying_type_t<T>>::Read(v, raw, ctx, error)) {
            error = "expected an integer (enum value)";
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& v, std::string& out, const BindContext&,
                     std::string& error) {
        if (!v.is_string()) {
            error = "expected a string";
            return false;
        }
        out = v.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& v, Color& out, const BindContext&, std::string& error);
};
template <>
struct FieldCodec<Vector2> {
    static bool Read(const nlohmann::json& v, Vector2& out, const BindContext&, std::string& error);
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(const nlohmann::json& v, Vector3& out, const BindContext&, std::string& error);
};

template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& v, Ref<T>& out, const BindContext& ctx,
                     std::string& error) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        if (!v.is_string()) {
            error = "expected an \"@path\" reference";
            return false;
        }
        SceneObject* target = ctx.Resolve(v.get<std::string>(), error);
        if (!target)
            return false;
        if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Object>) {
            out = target;
        } else {
            T* c = target->GetComponent<T>();
            if (!c) {
                error = "the referenced object '" + target->path() + "' has no such component";
                return false;
            }
            out = c;
        }
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& v, std::vector<T>& out, const BindContext& ctx,
                     std::string& error) {
        if (!v.is_array()) {
            error = "expected an array";
            return false;
        }
        std::vector<T> items;
        items.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            T item{};
            if (!FieldCodec<T>::Read(v[i], item, ctx, error)) {
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

}  // namespace engine
