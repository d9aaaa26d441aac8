/*
 * Holds the untemplated rules behind the typed save and load templates: which entry kind a type
 * name selects, how a key is composed, and what is logged when a value or list is refused. Names
 * are matched exactly, including case.
 */
#include "game/foundation/settings/PlayerPrefsExtend.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Tessaro {

std::optional<engine::PrefKind> PlayerPrefsExtend::KindForWrite(std::string_view typeName) {
    if (typeName == "Int32" || typeName == "Int" || typeName == "Int64" || typeName == "uInt" ||
        typeName == "EnProjectile")
        return engine::PrefKind::Int;
    if (typeName == "Float")
        return engine::PrefKind::Float;
    if (typeName == "String")
        return engine::PrefKind::String;
    // Records end up here too, as do types with an empty name; Save then walks the fields of a
    // record and ignores anything else.
    return std::nullopt;
}

std::optional<engine::PrefKind> PlayerPrefsExtend::KindForRead(std::string_view typeName) {
    if (typeName == "Int32" || typeName == "Int" || typeName == "Int64" || typeName == "uInt")
        return engine::PrefKind::Int;
    if (typeName == "Float")
        return engine::PrefKind::Float;
    if (typeName == "String" || typeName == "StringBuilder")
        return engine::PrefKind::String;
    return std::nullopt;
}

// For element 0 of list "L", field "a" gives "L0.a", and an empty field gives "L0".
std::string PlayerPrefsExtend::Key(std::string_view saveName, std::string_view field) {
    if (field.empty())
        return std::string(saveName);
    return fmt::format("{}.{}", saveName, field);
}

// An entry already under the key keeps its earlier value. 2147483648 is the smallest positive
// value refused.
void PlayerPrefsExtend::OutOfRange(std::string_view key) {
    engine::Log::Warning(
        fmt::format("settings: \"{}\" not written: the value does not fit a 32-bit integer", key));
}

void PlayerPrefsExtend::ListTooLong(std::string_view name, int count) {
    engine::Log::Warning(
        fmt::format("settings: list \"{}\" claims {} elements; read as empty", name, count));
}

}  // namespace Tessaro
