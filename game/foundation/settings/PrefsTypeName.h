#pragma once
// The run-time type name that PlayerPrefsExtend chooses an entry kind by. Built-in names:
// std::int32_t "Int32", std::int64_t "Int64", std::uint32_t "uInt", float "Float",
// std::string "String". A record names itself with `static constexpr std::string_view
// kRecordName`; an enumeration or other type may specialise PrefsTypeName. Every other type
// (bool, double, lists, ...) has an empty name, which selects no entry kind.

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessaro {

template <class T>
struct PrefsTypeName {
    static constexpr std::string_view value = {};
};

template <class T>
requires requires {
    T::kRecordName;
}
struct PrefsTypeName<T> {
    static constexpr std::string_view value = T::kRecordName;
};

template <>
struct PrefsTypeName<std::int32_t> {
    static constexpr std::string_view value = "Int32";
};
template <>
struct PrefsTypeName<std::int64_t> {
    static constexpr std::string_view value = "Int64";
};
template <>
struct PrefsTypeName<std::uint32_t> {
    static constexpr std::string_view value = "uInt";
};
template <>
struct PrefsTypeName<float> {
    static constexpr std::string_view value = "Float";
};
template <>
struct PrefsTypeName<std::string> {
    static constexpr std::string_view value = "String";
};

template <class T>
inline constexpr std::string_view PrefsTypeNameOf = PrefsTypeName<T>::value;

// A record declares its fields for the stores that walk them (this one and the player data
// files):
//   static constexpr std::string_view kRecordName = "Name";
//   template <class V> void VisitFields(V& v) { v.Base("BaseName", static_cast<Base&>(*this));
//                                               v.Field("a", a); ... }
template <class T>
concept PrefsRecord = requires {
    T::kRecordName;
};

}  // namespace Tessaro
