/*
 * Turns a graph read from an NRBF stream into the JSON form used by the golden manifests, so a
 * test can compare the two directly. The conversion walks down from the root, carrying the path of
 * the current value, and picks a form by node kind and .NET type name. Two maps remember where
 * each node was first met: a repeated object becomes a back reference, while a repeated string is
 * written out again and noted in a separate list. Paths and visiting order are part of the result,
 * so changing either changes what the tests compare.
 */
#include "tests/engine/serial/ManifestJson.h"

#include <unordered_map>

namespace nrbf_test {
namespace {

using engine::nrbf::ArrayKind;
using engine::nrbf::Node;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;
using nlohmann::json;

// Searching backwards from position 0 can match at the start alone, so long names are not scanned.
// Generic type names carry their arguments after the `1 or `2, hence a prefix test and not
// equality.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Serves one graph: the maps are keyed by node address and never cleared, so the nodes must stay
// alive and in place during the conversion.
class Converter {
public:
    ManifestView view;

    json Convert(const Value& v, const std::string& path) {
        switch (v.kind) {
            case Value::Kind::Null:
                return nullptr;
            case Value::Kind::Primitive:
                if (v.primitive == PrimitiveType::Boolean)
                    return v.AsBool();
                if (v.primitive == PrimitiveType::Single || v.primitive == PrimitiveType::Double)
                    return v.AsDouble();
                if (v.primitive == PrimitiveType::Int32)
                    return v.AsInt32();
                return v.AsInt64();
            case Value::Kind::Node:
                return ConvertNode(*v.node, path);
        }
        return nullptr;
    }

private:
    // Gives null both when the member is absent and when it holds no node; callers then treat the
    // collection as empty.
    const Node* Items(const Node& n, const char* name) {
        const auto* m = n.Find(name);
        return m && m->value.kind == Value::Kind::Node ? m->value.node : nullptr;
    }
    std::int32_t Int(const Node& n, const char* name) {
        const auto* m = n.Find(name);
        // An absent member shows up as -1. As a size it also makes the element loop run zero
        // times.
        return m ? m->value.AsInt32() : -1;
    }

    json ConvertNode(const Node& n, const std::string& path) {
        if (n.kind == Node::Kind::String) {
            // emplace keeps the existing entry, so a third use of a string is paired with the
            // first path, not with the second.
            auto [it, fresh] = strings_.emplace(&n, path);
            if (!fresh)
                view.sameStrings.emplace_back(path, it->second);
            return n.text;
        }
        // A .NET enum is stored as a value type whose single member is value__, and the manifest
        // holds just its number.
        if (n.kind == Node::Kind::Object && n.valueType && n.members.size() == 1 &&
            n.members[0].name == "value__")
            return n.members[0].value.AsInt32();
        // Value types have no identity in .NET, so they are always written out. Other nodes are
        // entered in the map before their contents are visited, which is what ends the recursion
        // when an object refers back to itself.
        if (!n.valueType) {
            auto [it, fresh] = seen_.emplace(&n, path);
            if (!fresh)
                return json{{"$same_object_as", it->second}};
        }
        if (n.kind == Node::Kind::Array) {
            // Items lie row by row with the last index running fastest. For lengths 4 and 3, the
            // cell at x = 2, y = 1 is item 2 * 3 + 1 = 7.
            if (n.arrayKind == ArrayKind::Rectangular && n.lengths.size() == 2) {
                json byX = json::array();
                for (int x = 0; x < n.lengths[0]; ++x) {
                    json column = json::array();
                    for (int y = 0; y < n.lengths[1]; ++y)
                        column.push_back(n.items[x * n.lengths[1] + y].AsInt32());
                    byX.push_back(column);
                }
                return json{{"$type", "int[,]"}, {"lengths", n.lengths}, {"by_x", byX}};
            }
            json a = json::array();
            for (std::size_t i = 0; i < n.items.size(); ++i)
                a.push_back(Convert(n.items[i], path + "[" + std::to_string(i) + "]"));
            return a;
        }
        bool list = StartsWith(n.typeName, "System.Collections.Generic.List`1");
        bool stack = StartsWith(n.typeName, "System.Collections.Generic.Stack`1");
        if (list || stack) {
            const Node* items = Items(n, list ? "_items" : "_array");
            std::int32_t size = Int(n, "_size");
            json values = json::array();
            // The backing array is usually longer than the collection, so the loop stops at _size.
            // The full length is reported separately under "$nrbf".
            for (std::int32_t i = 0; items && i < size; ++i)
                values.push_back(Convert(
                    items->items[i],
                    path + (list ? ".values[" : ".bottom_to_top[") + std::to_string(i) + "]"));
            json out;
            out["$type"] = list ? "List" : "Stack";
            out[list ? "values" : "bottom_to_top"] = values;
            out["$nrbf"] = {{list ? "_items.Length" : "_array.Length",
                             items ? static_cast<int>(items->items.size()) : 0},
                            {"_size", size},
                            {"_version", Int(n, "_version")}};
            return out;
        }
        if (StartsWith(n.typeName, "System.Collections.Generic.Dictionary`2")) {
            json entries = json::array();
            const Node* pairs = Items(n, "KeyValuePairs");
            for (std::size_t i = 0; pairs && i < pairs->items.size(); ++i) {
                const Node& kv = *pairs->items[i].node;
                std::string p = path + "[" + std::to_string(i) + "]";
                // The key is converted before the value, so a node used in both is first recorded
                // under the key's path.
                entries.push_back({{"key", Convert(kv.Find("key")->value, p + ".key")},
                                   {"value", Convert(kv.Find("value")->value, p + ".value")}});
            }
            const Node* comparer = Items(n, "Comparer");
            json out;
            out["$type"] = "Dictionary";
            out["entries_in_order"] = entries;
            // KeyValuePairs can be absent from the stream, which gives the same empty entry list
            // as an empty array; the last flag keeps the two cases apart.
            out["$nrbf"] = {{"Version", Int(n, "Version")},
                            {"Comparer", comparer ? comparer->typeName : ""},
                            {"HashSize", Int(n, "HashSize")},
                            {"KeyValuePairs_present", n.Find("KeyValuePairs") != nullptr}};
            return out;
        }
        json out;
        out["$type"] = n.typeName;
        for (const auto& m : n.members)
            out[m.name] = Convert(m.value, path + "." + m.name);
        return out;
    }

    std::unordered_map<const Node*, std::string> seen_;
    std::unordered_map<const Node*, std::string> strings_;
};

}  // namespace

ManifestView ToManifest(const engine::nrbf::Graph& graph) {
    Converter c;
    c.view.value = c.Convert(Value::Ref(graph.root), "$");
    // The view is a member of a local object, not a local itself, so without std::move it would be
    // copied.
    return std::move(c.view);
}

}  // namespace nrbf_test
