#pragma once
// The object graph of one MS-NRBF stream (the .NET BinaryFormatter format), independent of any
// C++ record type. The reader produces it from bytes, the writer turns it into bytes, the record
// codec (Record.h) builds it from and binds it to our records, and tessaro-save prints it as
// JSON. A graph owns its nodes; values point at nodes of the same graph, so shared and even
// cyclic references (possible in a hostile file) are plain pointers without ownership cycles.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// BinaryTypeEnum: the declared kind of a member or of array elements.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// PrimitiveTypeEnum. Decimal, Char, Null and String never occur as raw primitives here.
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Size in bytes of a fixed-size primitive, 0 for the kinds this library does not carry.
int PrimitiveSize(PrimitiveType type);
const char* PrimitiveName(PrimitiveType type);
bool PrimitiveFromName(std::string_view name, PrimitiveType& type);

// The library every non-mscorlib type of the game lives in, and mscorlib's own name (types of
// mscorlib carry no library record; a node's `library` is then empty).
inline constexpr std::string_view kTessaroLibrary =
    "Tessaro, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kSystemLibrary =
    "System, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Declared type of a member or of array elements, as it stands in the record's type table.
struct TypeRef {
    BinaryType kind = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string typeName;                           // SystemClass and Class
    std::string library;                            // Class only: the assembly's full name

    static TypeRef Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static TypeRef String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
    static TypeRef ArrayOf(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
    // A class of mscorlib (SystemClass) or of another library (Class).
    static TypeRef ClassIn(std::string name, std::string_view lib);
    bool operator==(const TypeRef&) const = default;
};

struct Node;

// A member value or an array element: a raw primitive, null, or a reference to a node (string,
// class instance, array, or an inline value type).
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Node };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    std::uint64_t bits = 0;  // the primitive's little-endian bytes, zero-extended
    Node* node = nullptr;

    static Value Null() { return {}; }
    static Value Primitive(PrimitiveType type, std::uint64_t bits) {
        Value v;
        v.kind = Kind::Primitive;
        v.primitive = type;
        v.bits = bits;
        return v;
    }
    static Value Int32(std::int32_t v) {
        return Primitive(PrimitiveType::Int32, static_cast<std::uint32_t>(v));
    }
    static Value Bool(bool v) { return Primitive(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value Single(float v);
    static Value Ref(Node* n) {
        Value v;
        v.kind = n ? Kind::Node : Kind::Null;
        v.node = n;
        return v;
    }

    bool IsNull() const { return kind == Kind::Null; }
    std::int32_t AsInt32() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }
    bool AsBool() const { return bits != 0; }
    float AsSingle() const;
    double AsDouble() const;
    std::int64_t AsInt64() const { return static_cast<std::int64_t>(bits); }
};

struct Member {
    std::string name;
    TypeRef type;
    Value value;
};

enum class ArrayKind : std::uint8_t {
    SinglePrimitive,  // ArraySinglePrimitive (int[] and other one-dimensional primitive arrays)
    SingleObject,     // ArraySingleObject (object[])
    SingleString,     // ArraySingleString (string[])
    Single,           // BinaryArray, one dimension
    Jagged,           // BinaryArray of arrays
    Rectangular,      // BinaryArray with rank > 1
};

struct Node {
    enum class Kind : std::uint8_t { String, Object, Array };
    Kind kind = Kind::Object;
    std::int32_t id = 0;  // the id read from a file; the writer assigns its own

    // String
    std::string text;

    // Object (a class instance, or a value type written in place when valueType is set)
    std::string typeName;
    std::string library;  // empty for mscorlib
    bool valueType = false;
    std::vector<Member> members;

    // Array
    ArrayKind arrayKind = ArrayKind::Single;
    std::vector<std::int32_t> lengths;  // one per dimension
    TypeRef element;                    // element type (Primitive for SinglePrimitive)
    std::vector<Value> items;           // last index changing fastest

    const Member* Find(std::string_view name) const;
};

// Owner of the nodes of one stream; `root` is the stream's root object.
class Graph {
public:
    Graph() = default;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;

    Node* NewString(std::string text);
    Node* NewObject(std::string typeName, std::string library, bool valueType = false);
    Node* NewArray(ArrayKind kind, TypeRef element, std::vector<std::int32_t> lengths);
    Node* Add(std::unique_ptr<Node> node);

    Node* root = nullptr;
    std::size_t NodeCount() const { return nodes_.size(); }

private:
    std::vector<std::unique_ptr<Node>> nodes_;
};

}  // namespace engine::nrbf
