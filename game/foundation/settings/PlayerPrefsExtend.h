#pragma once
// Whole values, records and lists in the settings store, under composed keys.
//
// The entry kind follows the value's type name (PrefsTypeName.h): "Int32", "Int", "Int64",
// "uInt" and "EnProjectile" write an integer entry, "Float" a float entry, "String" a string
// entry; reading accepts "StringBuilder" as a string too and has no "EnProjectile".
// - Save(name, v): a value of a kind goes under `name`; a record writes each field under
//   "name.field" (base fields first), fields of no kind are skipped.
// - SaveList(name, list): element i under name + i ("L0", "L1.a", ...), then the count under
//   `name` as an integer.
// - GetValue<T>(name) / GetValueList<T>(name): the reverse; absent entries read 0, 0.0 or "".
// - Del<T>(name): deletes "name.field" for every field of T, not `name` itself.
// Integer entries hold 32-bit values: a 64-bit or unsigned value outside that range is not
// written (logged) instead of being cut short.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/services/prefs/PlayerPrefs.h"
#include "game/foundation/settings/PrefsTypeName.h"

namespace Tessaro {

class PlayerPrefsExtend {
public:
    // Lists longer than this read as empty (a damaged count).
    static constexpr int kMaxListLength = 100000;

    static std::optional<engine::PrefKind> KindForWrite(std::string_view typeName);
    static std::optional<engine::PrefKind> KindForRead(std::string_view typeName);
    // saveName, or saveName "." field when field is not empty.
    static std::string Key(std::string_view saveName, std::string_view field);

    template <class T>
    static void Save(std::string_view name, const T& value) {
        constexpr std::string_view typeName = PrefsTypeNameOf<T>;
        if (KindForWrite(typeName)) {
            SetValue(typeName, name, {}, value);
        } else if constexpr (PrefsRecord<T>) {
            Writer writer{name};
            const_cast<T&>(value).VisitFields(writer);  // the writer only reads
        }
    }

    template <class T>
    static void SaveList(std::string_view name, const std::vector<T>& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            Save(std::string(name) + std::to_string(i), list[i]);
        engine::PlayerPrefs::SetInt(name, static_cast<int>(list.size()));
    }

    template <class T>
    static T GetValue(std::string_view name) {
        T value{};
        constexpr std::string_view typeName = PrefsTypeNameOf<T>;
        if (KindForRead(typeName)) {
            GetValue(typeName, name, {}, value);
        } else if constexpr (PrefsRecord<T>) {
            Reader reader{name};
            value.VisitFields(reader);
        }
        return value;
    }

    template <class T>
    static std::vector<T> GetValueList(std::string_view name) {
        std::vector<T> list;
        int count = engine::PlayerPrefs::GetInt(name, 0);
        if (count > kMaxListLength) {
            ListTooLong(name, count);
            return list;
        }
        for (int i = 0; i < count; ++i)
            list.push_back(GetValue<T>(std::string(name) + std::to_string(i)));
        return list;
    }

    template <class T>
    static void Del(std::string_view name) {
        if constexpr (PrefsRecord<T>) {
            T probe{};
            Deleter deleter{name};
            probe.VisitFields(deleter);
        }
    }

    // One entry: writes value under Key(saveName, field) in the kind typeName selects.
    // False when typeName selects no kind or the value does not fit it.
    template <class V>
    static bool SetValue(std::string_view typeName, std::string_view saveName,
                         std::string_view field, const V& value) {
        auto kind = KindForWrite(typeName);
        if (!kind)
            return false;
        std::string key = Key(saveName, field);
        switch (*kind) {
            case engine::PrefKind::Int:
                if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool>) {
                    if (!std::in_range<std::int32_t>(value)) {
                        OutOfRange(key);
                        return false;
                    }
                    return engine::PlayerPrefs::SetInt(key, static_cast<int>(value));
                } else if constexpr (std::is_enum_v<V>) {
                    auto raw = static_cast<std::underlying_type_t<V>>(value);
                    if (!std::in_range<std::int32_t>(raw)) {
                        OutOfRange(key);
                        return false;
                    }
                    return engine::PlayerPrefs::SetInt(key, static_cast<int>(raw));
                }
                return false;
            case engine::PrefKind::Float:
                if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>)
                    return engine::PlayerPrefs::SetFloat(key, static_cast<float>(value));
                return false;
            case engine::PrefKind::String:
                if constexpr (std::is_convertible_v<const V&, std::string_view>)
                    return engine::PlayerPrefs::SetString(key, std::string_view(value));
                else if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>)
                    return engine::PlayerPrefs::SetString(key, std::to_string(value));
                return false;
        }
        return false;
    }

    // One entry: reads Key(saveName, field) in the kind typeName selects into value (0, 0.0
    // or "" when absent). False when typeName selects no kind or value cannot hold it.
    template <class V>
    static bool GetValue(std::string_view typeName, std::string_view saveName,
                         std::string_view field, V& value) {
        auto kind = KindForRead(typeName);
        if (!kind)
            return false;
        std::string key = Key(saveName, field);
        switch (*kind) {
            case engine::PrefKind::Int:
                if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool>) {
                    value = static_cast<V>(engine::PlayerPrefs::GetInt(key, 0));
                    return true;
                } else if constexpr (std::is_enum_v<V>) {
                    value = static_cast<V>(engine::PlayerPrefs::GetInt(key, 0));
                    return true;
                }
                return false;
            case engine::PrefKind::Float:
                if constexpr (std::is_floating_point_v<V>) {
                    value = static_cast<V>(engine::PlayerPrefs::GetFloat(key, 0.0f));
                    return true;
                }
                return false;
            case engine::PrefKind::String:
                if constexpr (std::is_assignable_v<V&, std::string>) {
                    value = engine::PlayerPrefs::GetString(key, "");
                    return true;
                }
                return false;
        }
        return false;
    }

private:
    static void OutOfRange(std::string_view key);
    static void ListTooLong(std::string_view name, int count);

    struct Writer {
        std::string_view name;
        template <class F>
        void Field(std::string_view field, F& value) {
            SetValue(PrefsTypeNameOf<F>, name, field, value);
        }
        template <class B>
        void Base(std::string_view, B& base) {
            base.VisitFields(*this);
        }
    };
    struct Reader {
        std::string_view name;
        template <class F>
        void Field(std::string_view field, F& value) {
            GetValue(PrefsTypeNameOf<F>, name, field, value);
        }
        template <class B>
        void Base(std::string_view, B& base) {
            base.VisitFields(*this);
        }
    };
    struct Deleter {
        std::string_view name;
        template <class F>
        void Field(std::string_view field, F&) {
            std::string key = Key(name, field);
            if (engine::PlayerPrefs::HasKey(key))
                engine::PlayerPrefs::DeleteKey(key);
        }
        template <class B>
        void Base(std::string_view, B& base) {
            base.VisitFields(*this);
        }
    };
};

}  // namespace Tessaro
