#pragma once
// Readable names of C++ types for log lines: the short name ("LocalSettings") and the full,
// dot-separated name ("Tessaro.LocalSettings").

#include <string>
#include <typeinfo>

namespace engine {

// "Tessaro::LocalSettings" for the given type.
std::string DemangledName(const std::type_info& type);
// The name without namespaces or template arguments' namespaces stripped: "LocalSettings".
std::string ShortTypeName(const std::type_info& type);
// The name with "::" written as ".": "Tessaro.LocalSettings".
std::string FullTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}
template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}

}  // namespace engine
