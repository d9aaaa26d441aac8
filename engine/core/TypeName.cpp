/*
 * Turns type_info names into readable ones with the C++ ABI demangler. The short and the full name
 * are both cut from the demangled text by a single scan.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free and not
    // delete. If demangling fails, the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = DemangledName(type);
    // Strip namespaces outside any template argument list.
    int depth = 0;
    // Moves past each "::" found outside angle brackets, so "a::B<c::D>" gives "B<c::D>".
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<')
            ++depth;
        if (c == '>')
            --depth;
        if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
            start = i + 2;
    }
    return full.substr(start);
}

// Replaces separators inside template arguments too: "a::B<c::D>" becomes "a.B<c.D>".
std::string FullTypeName(const std::type_info& type) {
    std::string full = DemangledName(type);
    std::string out;
    out.reserve(full.size());
    for (size_t i = 0; i < full.size(); ++i) {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            out += '.';
            // Skips the second colon of the pair.
            ++i;
        } else {
            out += full[i];
        }
    }
    return out;
}

}  // namespace engine
