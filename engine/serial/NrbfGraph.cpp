/*
 * Implements the in-memory graph of typed values, members and nodes, along with the lookups
 * between primitive types, their sizes and their names. The graph's factory methods fill in a node
 * and hand it to Add, which takes ownership and returns a plain pointer for values to refer to.
 * None of them sets root; that is left to the caller.
 */
#include "engine/serial/NrbfGraph.h"

#include <bit>
#include <cstring>

namespace engine::nrbf {
namespace {

struct PrimitiveInfo {
    PrimitiveType type;
    int size;
    const char* name;
};

// The one source for size, name and reverse lookup. Kinds not listed, such as Char and Decimal,
// get size 0 and the name "?".
constexpr PrimitiveInfo kPrimitives[] = {
    {PrimitiveType::Boolean, 1, "Boolean"},   {PrimitiveType::Byte, 1, "Byte"},
    {PrimitiveType::Double, 8, "Double"},     {PrimitiveType::Int16, 2, "Int16"},
    {PrimitiveType::Int32, 4, "Int32"},       {PrimitiveType::Int64, 8, "Int64"},
    {PrimitiveType::SByte, 1, "SByte"},       {PrimitiveType::Single, 4, "Single"},
    {PrimitiveType::TimeSpan, 8, "TimeSpan"}, {PrimitiveType::DateTime, 8, "DateTime"},
    {PrimitiveType::UInt16, 2, "UInt16"},     {PrimitiveType::UInt32, 4, "UInt32"},
    {PrimitiveType::UInt64, 8, "UInt64"},
};

}  // namespace

int PrimitiveSize(PrimitiveType type) {
    for (const auto& p : kPrimitives)
        if (p.type == type)
            return p.size;
    return 0;
}

const char* PrimitiveName(PrimitiveType type) {
    for (const auto& p : kPrimitives)
        if (p.type == type)
            return p.name;
    return "?";
}

// Matches exact case and leaves type untouched when it returns false.
bool PrimitiveFromName(std::string_view name, PrimitiveType& type) {
    for (const auto& p : kPrimitives) {
        if (name == p.name) {
            type = p.type;
            return true;
        }
    }
    return false;
}

TypeRef TypeRef::ClassIn(std::string name, std::string_view lib) {
    // An empty library means mscorlib, and both spellings give the same TypeRef, so comparisons
    // hold.
    if (lib.empty() || lib == kMscorlib)
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
    return {BinaryType::Class, PrimitiveType::None, std::move(name), std::string(lib)};
}

Value Value::Single(float v) {
    // Keeps the bit pattern, not the numeric value: 1.0f is stored as 0x3F800000.
    return Primitive(PrimitiveType::Single, std::bit_cast<std::uint32_t>(v));
}

float Value::AsSingle() const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}

double Value::AsDouble() const {
    switch (primitive) {
        case PrimitiveType::Single:
            return AsSingle();
        case PrimitiveType::Double:
            return std::bit_cast<double>(bits);
        default:
            return static_cast<double>(AsInt64());
    }
}

// Returns the first match; the pointer is invalidated when members reallocates.
const Member* Node::Find(std::string_view name) const {
    for (const auto& m : members)
        if (m.name == name)
            return &m;
    return nullptr;
}

Node* Graph::Add(std::unique_ptr<Node> node) {
    // Nodes are held by unique_ptr, so their addresses stay valid as the vector grows.
    nodes_.push_back(std::move(node));
    return nodes_.back().get();
}

Node* Graph::NewString(std::string text) {
    auto n = std::make_unique<Node>();
    n->kind = Node::Kind::String;
    n->text = std::move(text);
    return Add(std::move(n));
}

Node* Graph::NewObject(std::string typeName, std::string library, bool valueType) {
    auto n = std::make_unique<Node>();
    n->kind = Node::Kind::Object;
    n->typeName = std::move(typeName);
    // Stores mscorlib as an empty name, as ClassIn does.
    n->library = (library == kMscorlib) ? std::string() : std::move(library);
    n->valueType = valueType;
    return Add(std::move(n));
}

// Sets only the type and shape; items starts empty whatever the lengths say.
Node* Graph::NewArray(ArrayKind kind, TypeRef element, std::vector<std::int32_t> lengths) {
    auto n = std::make_unique<Node>();
    n->kind = Node::Kind::Array;
    n->arrayKind = kind;
    n->element = std::move(element);
    n->lengths = std::move(lengths);
    return Add(std::move(n));
}

}  // namespace engine::nrbf
