/*
 * Converts between an in-memory object graph and its JSON form in both directions. Printing walks
 * the graph twice: the first pass counts references and checks depth, the second writes the JSON
 * and uses those counts to decide which nodes need an id. Loading is a single recursive descent
 * that creates nodes as it meets them and remembers ids, so an id must be read before a reference
 * to it. The two directions mirror each other, type names and primitive conversions included, so a
 * change to what one writes needs the matching change in what the other accepts. On both sides the
 * first error recorded ends the work and yields no result.
 */
#include "engine/serial/NrbfJson.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

namespace engine::nrbf {
namespace {

// The root is at depth 0 in both directions and a depth equal to this limit still passes; the
// checks refuse only what lies beyond it.
constexpr int kMaxDepth = NrbfJson::kMaxDepth;

const char* ArrayKindName(ArrayKind k) {
    switch (k) {
        case ArrayKind::SinglePrimitive:
            return "Primitive";
        case ArrayKind::SingleObject:
            return "Object";
        case ArrayKind::SingleString:
            return "String";
        case ArrayKind::Single:
            return "Single";
        case ArrayKind::Jagged:
            return "Jagged";
        case ArrayKind::Rectangular:
            return "Rectangular";
    }
    return "?";
}

// Tries each kind against ArrayKindName, so the two directions share one set of spellings. A new
// kind must be added to this list as well as to the switch, or it would print but not load. On
// failure k is left unchanged.
bool ArrayKindFromName(std::string_view s, ArrayKind& k) {
    for (ArrayKind c :
         {ArrayKind::SinglePrimitive, ArrayKind::SingleObject, ArrayKind::SingleString,
          ArrayKind::Single, ArrayKind::Jagged, ArrayKind::Rectangular}) {
        if (s == ArrayKindName(c)) {
            k = c;
            return true;
        }
    }
    return false;
}

// Interprets the raw bits according to p. Unsigned types are returned as they are, which relies on
// the unused high bits being zero.
Json PrimitiveJson(PrimitiveType p, std::uint64_t bits) {
    switch (p) {
        case PrimitiveType::Boolean:
            return bits != 0;
        case PrimitiveType::Single:
            // Only the low 32 bits hold the float; widening it to double is exact, so narrowing it
            // again on load gives the same number.
            return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        case PrimitiveType::Double:
            return std::bit_cast<double>(bits);
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            return bits;
        case PrimitiveType::SByte:
            // The narrowing cast comes first so that the sign bit of the small type is extended:
            // bits 0xFF become int8 -1 and then int64 -1, not 255.
            return static_cast<std::int64_t>(static_cast<std::int8_t>(bits));
        case PrimitiveType::Int16:
            return static_cast<std::int64_t>(static_cast<std::int16_t>(bits));
        case PrimitiveType::Int32:
            return static_cast<std::int64_t>(static_cast<std::int32_t>(bits));
        default:
            // The remaining types, Int64, TimeSpan and DateTime among them, are shown as their raw
            // signed 64-bit value, which PrimitiveBits takes back in the same form.
            return static_cast<std::int64_t>(bits);
    }
}

// The inverse of PrimitiveJson: checks that the JSON value has the right kind and range for p,
// then stores it zero-extended in bits. On false, bits has not been written. Integer types refuse
// a number with a fraction or exponent form such as 5.0, because the JSON library holds it as
// floating point.
bool PrimitiveBits(PrimitiveType p, const Json& j, std::uint64_t& bits) {
    auto inRange = [&](std::int64_t lo, std::uint64_t hi) {
        // The unsigned test must come first, since the library also reports unsigned numbers as
        // integers. Read as int64, 18446744073709551615 would turn into -1 and pass a signed lower
        // bound.
        if (j.is_number_unsigned())
            return j.get<std::uint64_t>() <= hi;
        if (j.is_number_integer()) {
            std::int64_t v = j.get<std::int64_t>();
            // A negative v is compared with lo alone; converting it to unsigned for the comparison
            // with hi would make it huge.
            return v >= lo && (v < 0 || static_cast<std::uint64_t>(v) <= hi);
        }
        return false;
    };
    // Call this only after inRange has accepted the value, since it assumes j is an integer. It
    // always returns true so that it can follow inRange in one expression.
    auto mask = [&](int bytes) {
        std::uint64_t raw = j.is_number_unsigned()
                                ? j.get<std::uint64_t>()
                                : static_cast<std::uint64_t>(j.get<std::int64_t>());
        // Cuts the sign extension down to the width of the type: -1 as Int16 is 0xFFFFFFFFFFFFFFFF
        // and becomes 0xFFFF. Eight bytes are handled apart because shifting a 64-bit value by 64
        // is undefined.
        bits = bytes == 8 ? raw : raw & ((std::uint64_t{1} << (8 * bytes)) - 1);
        return true;
    };
    switch (p) {
        case PrimitiveType::Boolean:
            if (!j.is_boolean())
                return false;
            bits = j.get<bool>() ? 1 : 0;
            return true;
        case PrimitiveType::Single:
            if (!j.is_number())
                return false;
            bits = std::bit_cast<std::uint32_t>(static_cast<float>(j.get<double>()));
            return true;
        case PrimitiveType::Double:
            if (!j.is_number())
                return false;
            bits = std::bit_cast<std::uint64_t>(j.get<double>());
            return true;
        case PrimitiveType::Byte:
            return inRange(0, 0xff) && mask(1);
        case PrimitiveType::SByte:
            return inRange(-128, 127) && mask(1);
        case PrimitiveType::Int16:
            return inRange(-32768, 32767) && mask(2);
        case PrimitiveType::UInt16:
            return inRange(0, 0xffff) && mask(2);
        case PrimitiveType::Int32:
            return inRange(INT32_MIN, INT32_MAX) && mask(4);
        case PrimitiveType::UInt32:
            return inRange(0, UINT32_MAX) && mask(4);
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return inRange(INT64_MIN, INT64_MAX) && mask(8);
        case PrimitiveType::UInt64:
            return inRange(0, UINT64_MAX) && mask(8);
        default:
            return false;
    }
}

// A short description of a JSON value for messages: objects and arrays by their kind only (the
// value may be huge or nested deeply), other values as JSON text cut to a few dozen characters;
// strings that are not UTF-8 (damaged files) get replacement characters.
std::string JsonText(const Json& j) {
    if (j.is_object())
        return "an object";
    if (j.is_array())
        return "an array";
    std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t kLongest = 60;
    if (text.size() > kLongest) {
        // If a two-byte character occupies bytes 59 and 60, text[60] is a continuation byte, so
        // the cut moves back to 59 and the whole character is dropped.
        std::size_t cut = kLongest;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;  // not inside a UTF-8 sequence
        text = text.substr(0, cut) + "...";
    }
    return text;
}

// Writes one graph as JSON. Run must do the counting pass before the writing pass, because a node
// has to carry its id where it first appears, before the later references to it have been seen.
class Printer {
public:
    explicit Printer(const Graph& g) : graph_(g) {}

    std::optional<Json> Run() {
        Count(graph_.root, 0);
        if (!error.empty())
            return std::nullopt;
        Json j = NodeJson(graph_.root, 0);
        if (!error.empty())
            return std::nullopt;
        return j;
    }
    std::string error;

private:
    // Counts how many places refer to each node and enforces the depth limit. A node's children
    // are visited only on its first count, which also ends cycles. NodeJson expands nodes in the
    // same order, so the limit checked here bounds its recursion too.
    void Count(const Node* n, int depth) {
        if (!n || !error.empty())
            return;
        if (depth > kMaxDepth) {
            error = "the graph nests too deeply to print";
            return;
        }
        // The count is raised before the children are visited, so a node that contains itself is
        // found with a count of 2 and is not entered again.
        if (++refs_[n] > 1)
            return;
        auto visit = [&](const Value& v) {
            if (v.kind == Value::Kind::Node)
                Count(v.node, depth + 1);
        };
        for (const auto& m : n->members)
            visit(m.value);
        for (const auto& item : n->items)
            visit(item);
    }

    // Writes a bare number or boolean only where the declared type already tells the loader which
    // primitive it is. In other places the value is wrapped with its type name, or an Int32 5 in
    // an Object field could not be told from a Byte 5.
    Json ValueJson(const TypeRef& declared, const Value& v, int depth) {
        switch (v.kind) {
            case Value::Kind::Null:
                return nullptr;
            case Value::Kind::Primitive:
                if (declared.kind == BinaryType::Primitive)
                    return PrimitiveJson(v.primitive, v.bits);
                return Json{{"$primitive", PrimitiveName(v.primitive)},
                            {"value", PrimitiveJson(v.primitive, v.bits)}};
            case Value::Kind::Node:
                return NodeJson(v.node, depth + 1);
        }
        return nullptr;
    }

    // Writes a node in full the first time and as a reference afterwards. Needs a non-null node
    // and the finished counts in refs_.
    Json NodeJson(const Node* n, int depth) {
        bool shared = refs_[n] > 1;
        if (shared) {
            if (auto it = ids_.find(n); it != ids_.end())
                return Json{{"$ref", it->second}};
            // Ids count up from 1 in order of first appearance. The id is stored before the
            // children are written, so a cycle back to this node finds it and becomes a reference
            // instead of endless recursion.
            ids_.emplace(n, static_cast<int>(ids_.size()) + 1);
        }
        Json j = Json::object();
        int id = shared ? ids_[n] : 0;
        switch (n->kind) {
            case Node::Kind::String:
                // An unshared string can be plain JSON text; a shared one has to become an object,
                // as text has nowhere to hold an id.
                if (!shared)
                    return n->text;
                j["$id"] = id;
                j["$string"] = n->text;
                return j;
            case Node::Kind::Object: {
                j["$type"] = n->typeName;
                if (!n->library.empty())
                    j["$library"] = n->library;
                if (n->valueType)
                    j["$struct"] = true;
                if (shared)
                    j["$id"] = id;
                // The types are collected in member order, and the JSON type keeps insertion
                // order. The loader rebuilds the member list from this object, so its order is
                // what preserves the field order.
                Json types = Json::object();
                for (const auto& m : n->members)
                    types[m.name] = NrbfJson::TypeName(m.type);
                j["$types"] = std::move(types);
                for (const auto& m : n->members)
                    j[m.name] = ValueJson(m.type, m.value, depth);
                return j;
            }
            case Node::Kind::Array: {
                j["$array"] = ArrayKindName(n->arrayKind);
                j["$element"] = NrbfJson::TypeName(n->element);
                if (shared)
                    j["$id"] = id;
                j["lengths"] = n->lengths;
                Json items = Json::array();
                for (const auto& item : n->items)
                    items.push_back(ValueJson(n->element, item, depth));
                j["items"] = std::move(items);
                return j;
            }
        }
        return j;
    }

    const Graph& graph_;
    // Number of places that refer to each node, the root's own place included; above 1 means the
    // node is shared.
    std::unordered_map<const Node*, int> refs_;
    // Ids of the shared nodes written so far; presence here means later places get a reference.
    std::unordered_map<const Node*, int> ids_;
};

// Builds a graph from JSON in one pass. Meant for a single Run, since success moves the graph out.
class Loader {
public:
    std::optional<Graph> Run(const Json& j) {
        Value root;
        // The root has no declared type. Passing None makes ReadValue skip its typed primitive
        // branch and judge the value by its JSON shape.
        if (!ReadValue(TypeRef::Of(PrimitiveType::None), j, root, 0))
            return std::nullopt;
        if (root.kind != Value::Kind::Node) {
            Fail("the root is not an object, array or string");
            return std::nullopt;
        }
        graph_.root = root.node;
        return std::move(graph_);
    }
    std::string error;

private:
    // Keeps the first message, which is the one closest to the cause, and returns false so that
    // callers can fail in a single return.
    bool Fail(std::string why) {
        if (error.empty())
            error = std::move(why);
        return false;
    }

    // Records the node under its id if it has one; a missing id is fine. Callers do this before
    // reading children, so that a child may refer back to its container.
    bool Register(const Json& j, Node* n) {
        if (!j.is_object() || !j.contains("$id"))
            return true;
        if (!j["$id"].is_number_integer())
            return Fail("\"$id\" is not a number");
        if (!ids_.emplace(j["$id"].get<std::int64_t>(), n).second)
            return Fail("\"$id\" given twice");
        return true;
    }

    // Reads one value, guided by the declared type first and by the JSON shape otherwise. A place
    // declared primitive takes only a bare value that fits it, so null or a reference there is an
    // error. Elsewhere, a bare number or boolean is refused because its primitive type would be
    // unknown.
    bool ReadValue(const TypeRef& declared, const Json& j, Value& out, int depth) {
        if (depth > kMaxDepth)
            return Fail("nested too deeply");
        if (declared.kind == BinaryType::Primitive && declared.primitive != PrimitiveType::None) {
            std::uint64_t bits;
            if (!PrimitiveBits(declared.primitive, j, bits))
                return Fail(
                    fmt::format("{} is not a {}", JsonText(j), PrimitiveName(declared.primitive)));
            out = Value::Primitive(declared.primitive, bits);
            return true;
        }
        if (j.is_null()) {
            out = Value::Null();
            return true;
        }
        if (j.is_string()) {
            out = Value::Ref(graph_.NewString(j.get<std::string>()));
            return true;
        }
        if (!j.is_object())
            return Fail(fmt::format("unexpected value {}", JsonText(j)));
        if (j.contains("$ref")) {
            // Only ids already registered can be found, so a reference ahead of its target fails.
            // Reading order is what counts: fields are read in the order of the type list, not in
            // the order of their keys.
            auto it = j["$ref"].is_number_integer() ? ids_.find(j["$ref"].get<std::int64_t>())
                                                    : ids_.end();
            if (it == ids_.end())
                return Fail(fmt::format("unknown reference {}", JsonText(j["$ref"])));
            out = Value::Ref(it->second);
            return true;
        }
        if (j.contains("$primitive")) {
            PrimitiveType p;
            std::uint64_t bits;
            if (!j["$primitive"].is_string() ||
                !PrimitiveFromName(j["$primitive"].get<std::string>(), p) || !j.contains("value") ||
                !PrimitiveBits(p, j["value"], bits))
                return Fail("a bad \"$primitive\" value");
            out = Value::Primitive(p, bits);
            return true;
        }
        if (j.contains("$string")) {
            if (!j["$string"].is_string())
                return Fail("\"$string\" is not a string");
            Node* n = graph_.NewString(j["$string"].get<std::string>());
            out = Value::Ref(n);
            return Register(j, n);
        }
        if (j.contains("$type"))
            return ReadObject(j, out, depth);
        if (j.contains("$array"))
            return ReadArray(j, out, depth);
        return Fail("an object without \"$type\" or \"$array\"");
    }

    // Gives an empty string both for a missing key and for one that is not text; callers that need
    // a value refuse it through their own checks.
    static std::string Text(const Json& j, const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

    // Creates the node, registers it, then works in two steps: first all member names and types,
    // then the values. A missing library is allowed and stays empty.
    bool ReadObject(const Json& j, Value& out, int depth) {
        // "$struct" is optional; anything but true or false there is refused, never thrown.
        const auto flag = j.find("$struct");
        if (flag != j.end() && !flag->is_boolean())
            return Fail("\"$struct\" is not true or false");
        const bool isStruct = flag != j.end() && flag->get<bool>();
        Node* n = graph_.NewObject(Text(j, "$type"), Text(j, "$library"), isStruct);
        if (n->typeName.empty())
            return Fail("\"$type\" is empty");
        if (!Register(j, n))
            return false;
        out = Value::Ref(n);
        // The key is tested first because indexing a const JSON object with an absent key is
        // undefined in this library.
        const Json* types = j.contains("$types") ? &j["$types"] : nullptr;
        if (!types || !types->is_object())
            return Fail(n->typeName + " has no \"$types\"");
        for (auto it = types->begin(); it != types->end(); ++it) {
            Member m;
            m.name = it.key();
            if (!it.value().is_string() ||
                !NrbfJson::ParseType(it.value().get<std::string>(), m.type))
                return Fail(fmt::format("bad type of {}.{}", n->typeName, m.name));
            if (!j.contains(m.name))
                return Fail(fmt::format("{}.{} has no value", n->typeName, m.name));
            n->members.push_back(std::move(m));
        }
        // Values are read only once the member list is complete: ReadValue writes through a
        // reference into the vector, which a later push_back could invalidate.
        for (auto& m : n->members)
            if (!ReadValue(m.type, j[m.name], m.value, depth + 1))
                return false;
        return true;
    }

    // Reads the kind, element type and lengths before creating the node, then fills the items one
    // by one in stored order.
    bool ReadArray(const Json& j, Value& out, int depth) {
        ArrayKind kind;
        TypeRef element;
        if (!ArrayKindFromName(Text(j, "$array"), kind))
            return Fail("unknown \"$array\" kind");
        if (!NrbfJson::ParseType(Text(j, "$element"), element))
            return Fail("bad \"$element\"");
        if (!j.contains("items") || !j["items"].is_array())
            return Fail("an array without items");
        std::vector<std::int32_t> lengths;
        if (j.contains("lengths")) {
            if (!j["lengths"].is_array())
                return Fail("bad lengths");
            for (const auto& len : j["lengths"]) {
                // An unsigned number too large for int64 converts to a negative one, so the test
                // against zero refuses it as well.
                if (!len.is_number_integer() || len.get<std::int64_t>() < 0 ||
                    len.get<std::int64_t>() > INT32_MAX)
                    return Fail("bad lengths");
                lengths.push_back(static_cast<std::int32_t>(len.get<std::int64_t>()));
            }
        } else {
            // Without lengths the array has one dimension as long as its items: five items give
            // lengths of [5].
            lengths.push_back(static_cast<std::int32_t>(j["items"].size()));
        }
        Node* n = graph_.NewArray(kind, element, lengths);
        if (!Register(j, n))
            return false;
        out = Value::Ref(n);
        for (const auto& item : j["items"]) {
            // The slot is appended before it is read. The reference to it stays valid during the
            // nested read, since nested values add to their own nodes' items and not to this
            // vector.
            n->items.emplace_back();
            if (!ReadValue(element, item, n->items.back(), depth + 1))
                return false;
        }
        return true;
    }

    Graph graph_;
    std::unordered_map<std::int64_t, Node*> ids_;
};

}  // namespace

// Produces the text that ParseType reads back. Only a class with a library contains a comma
// followed by a space outside brackets, and that is how the parser tells it from a system class.
std::string NrbfJson::TypeName(const TypeRef& t) {
    switch (t.kind) {
        case BinaryType::Primitive:
            return PrimitiveName(t.primitive);
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::ObjectArray:
            return "Object[]";
        case BinaryType::StringArray:
            return "String[]";
        case BinaryType::PrimitiveArray:
            return std::string(PrimitiveName(t.primitive)) + "[]";
        case BinaryType::SystemClass:
            return t.typeName;
        case BinaryType::Class:
            return t.typeName + ", " + t.library;
    }
    return "?";
}

// Counts open brackets outside strings and keeps the highest count. For {"a":["[["]} the result is
// 2, since the brackets inside the string are skipped. A closing bracket with nothing open is
// ignored, so the depth never goes below zero.
int NrbfJson::NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // A character after a backslash is passed over, so an escaped quote does not end the
            // string and an escaped backslash does not escape the quote behind it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return deepest;
}

// Looks for a class with a library first, then for the fixed names and primitives, and takes other
// non-empty text as a system class. A misspelt primitive such as "Int23" is therefore accepted as
// a class name. Returns false for empty text or an empty half around the separator.
bool NrbfJson::ParseType(std::string_view s, TypeRef& t) {
    t = {};
    int depth = 0;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] == '[')
            ++depth;
        if (s[i] == ']')
            --depth;
        if (depth == 0 && s[i] == ',' && s[i + 1] == ' ') {
            t.kind = BinaryType::Class;
            t.typeName = std::string(s.substr(0, i));
            t.library = std::string(s.substr(i + 2));
            return !t.typeName.empty() && !t.library.empty();
        }
    }
    if (s == "String")
        t.kind = BinaryType::String;
    else if (s == "Object")
        t.kind = BinaryType::Object;
    else if (s == "Object[]")
        t.kind = BinaryType::ObjectArray;
    else if (s == "String[]")
        t.kind = BinaryType::StringArray;
    else if (PrimitiveFromName(s, t.primitive))
        t.kind = BinaryType::Primitive;
    else if (s.size() > 2 && s.ends_with("[]") &&
             PrimitiveFromName(s.substr(0, s.size() - 2), t.primitive))
        t.kind = BinaryType::PrimitiveArray;
    else if (!s.empty()) {
        t.kind = BinaryType::SystemClass;
        t.typeName = std::string(s);
    } else {
        return false;
    }
    return true;
}

std::optional<Json> NrbfJson::ToJson(const Graph& graph, std::string* error) {
    // Checked here because the writing pass dereferences the root without testing it.
    if (!graph.root) {
        if (error)
            *error = "no root";
        return std::nullopt;
    }
    Printer p(graph);
    auto j = p.Run();
    if (!j && error)
        *error = p.error;
    return j;
}

// The error text is written only on failure and only if the caller passed a place for it.
std::optional<Graph> NrbfJson::FromJson(const Json& json, std::string* error) {
    Loader l;
    auto g = l.Run(json);
    if (!g && error)
        *error = l.error;
    return g;
}

}  // namespace engine::nrbf
