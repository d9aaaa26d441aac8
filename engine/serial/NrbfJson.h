#pragma once
// A JSON form of any MS-NRBF graph, for people: class names, fields and values, with enough
// type information to write the same stream back.
//
//   object   {"$type": "Tessaro.NpcStatus", "$library": "Tessaro, ...", "$types": {field: type},
//             field: value, ...}            ("$struct": true for in-place value types;
//                                            "$library" is left out for mscorlib types)
//   array    {"$array": "Single" | "Jagged" | "Rectangular" | "Primitive" | "Object" | "String",
//             "$element": type, "lengths": [...], "items": [...]}  (items last index fastest)
//   string   "text";  null  null;  primitive  a number or true/false
//   a primitive in an Object-typed place: {"$primitive": "Int32", "value": 5}
//   sharing  a node referenced more than once carries "$id": n where it first appears (a string
//            then is {"$id": n, "$string": "text"}); later places are {"$ref": n}
//   types    "Int32" (and the other primitive names), "Int32[]" (primitive array), "String",
//            "Object", "Object[]", "String[]", "System.Int32[,]" (an mscorlib class), and
//            "Tessaro.Matrix, Tessaro, Version=1.0.0.0, ..." (a class with its library)

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serial/NrbfGraph.h"

namespace engine::nrbf {

using Json = nlohmann::ordered_json;

class NrbfJson {
public:
    // Deepest nesting of objects and arrays either way; deeper input is refused.
    static constexpr int kMaxDepth = 256;
    // The deepest nesting of objects and arrays in JSON text, counted without parsing it (so
    // that text nested too deeply is refused before a parser or a destructor recurses into it).
    static int NestingDepth(std::string_view text);

    // None (with `error`) when the graph nests more deeply than a person could read.
    static std::optional<Json> ToJson(const Graph& graph, std::string* error = nullptr);
    // None (with `error`) when the JSON does not describe a graph.
    static std::optional<Graph> FromJson(const Json& json, std::string* error = nullptr);

    static std::string TypeName(const TypeRef& type);
    static bool ParseType(std::string_view text, TypeRef& type);
};

}  // namespace engine::nrbf
