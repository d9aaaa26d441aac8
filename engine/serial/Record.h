#pragma once
// Records in MS-NRBF files: how a C++ struct states its .NET shape, and Serialize/Deserialize.
//
// THE RECORD PROTOCOL (what a record author writes; no engine header is needed for it)
//
//   struct MineMatrix : Matrix {
//       static constexpr std::string_view kRecordName = "MineMatrix";  // class name
//       template <class V> void VisitFields(V& v) {
//           v.Base("Matrix", static_cast<Matrix&>(*this));  // base part first (if any)
//           v.Field("Status", Status);                       // own fields in declared order
//           ...
//       }
//   };
//
// The .NET full name is "Tessaro." + kRecordName (a nested class: kRecordName "Matrix+Cell").
// The reader checks it: a file whose object is of another class gives no record.
// Optional static members of a record:
//   kTypeName  full .NET name when it is not "Tessaro." + kRecordName ("SudokuStep" for a type
//              of the global namespace).
//   kAssembly  the library when it is not kTessaroLibrary.
//   kValueType true for a .NET struct: written in place every time, never shared, never null.
//
// VisitFields is called by the writer (which only reads the fields) and by the reader (which
// assigns them); the same list serves both. A record must be default constructible; fields the
// file lacks keep their defaults. Field names are the .NET names, in declaration order.
//
// Base(name, base): the base class part. Its fields are written after the record's own fields
// as "<name>+<field>" (how .NET names the private fields of a base class: Matrix's `_data`
// becomes "Matrix+_data" in a MineMatrix). A plain Matrix writes its own "_data". The reader
// accepts "<name>+<field>" or the plain name.
//
// Field(name, value) maps C++ types to .NET types:
//   int32_t, bool, float, double, int64_t   Int32, Boolean, Single, Double, Int64
//   std::string                             string (a null string reads as "")
//   std::optional<std::string>              string that may be null
//   an enum E                               the enum type, stored as its Int32 value; its .NET
//                                           full name comes from a function found by
//                                           argument-dependent lookup, declared beside the enum
//                                           (same namespace, or a friend of the enclosing class):
//                                           `constexpr std::string_view NrbfTypeName(E)`
//                                           returning e.g. "Tessaro.MineMatrix+ActionResult";
//                                           optionally `NrbfLibrary(E)`. Or use v.Enum(...)
//   a record R                              the class R (a reference, or in place for kValueType)
//   std::unique_ptr<R>, std::shared_ptr<R>,
//   std::optional<R>                        the class R, null when empty
//   std::array<T, N>                        T[] (int[5] of GameDateRecord)
//   std::vector<T>                          List<T> (capacity and _version as after N Adds)
//   std::stack<T>                           Stack<T> (System library; bottom first)
//   OrderedDictionary<K, V>, std::map<K, V> Dictionary<K, V> (insertion / key order)
// and T may itself be any of these (Stack<int[]> is std::stack<std::array<int, 4>>).
//
// Visitor methods for shapes the C++ type does not tell:
//   v.Enum(name, e, "Tessaro.X+Kind")      enum with an explicit .NET name
//   v.Array(name, std::vector<T>&)         T[] of any length (records: T[] of class elements)
//   v.List(name, std::vector<T>&)          List<T> (the same as Field)
//   v.Stack(name, std::vector<T>&)         Stack<T>, element 0 at the bottom
//   v.Grid(name, width, height, cells)     int[,] of [width, height]; cells is a
//                                          std::vector<int> indexed [x * height + y]
//   v.GridRowMajor(name, w, h, cells)      the same with cells indexed [y * width + x]
//   v.Grid(name, std::vector<std::vector<int>>& byX)   int[,] as columns: byX[x][y]
//   (Field on a type with GetLength(0/1), NetOrder() and static FromNetOrder(w, h, cells), such
//   as game/grid's IntArray2D, is an int[,] too.)
//   v.Null(name, "Tessaro.Type")            a member that is always null (type name kept)
//
// Files are written and read whole: Serialize(record) -> bytes, Deserialize<R>(bytes) -> R or
// none (a damaged file, another root type, or a field of another type).

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stack>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/serial/NrbfGraph.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/serial/OrderedDictionary.h"

namespace engine::nrbf {

// ---- record traits ---------------------------------------------------------------------------

template <class R>
concept RecordType = requires {
    R::kRecordName;
};

template <class R>
std::string RecordTypeName() {
    if constexpr (requires { R::kTypeName; })
        return std::string(R::kTypeName);
    else
        return "Tessaro." + std::string(R::kRecordName);
}

template <class R>
std::string_view RecordLibrary() {
    if constexpr (requires { R::kAssembly; })
        return R::kAssembly;
    else
        return kTessaroLibrary;
}

template <class R>
constexpr bool IsValueRecord() {
    if constexpr (requires { R::kValueType; })
        return R::kValueType;
    else
        return false;
}

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { NrbfTypeName(e) } -> std::convertible_to<std::string_view>;
};

// Sets every member of an in-place value type to zero or null, recursively.
void ZeroValueType(Node& n);

// Dictionary sizes (.NET's HashHelpers): the bucket count after N additions to a new dictionary.
std::int32_t DictionaryHashSize(std::size_t count);
// List<T> and Stack<T> capacity after N additions to a new collection: 0, 4, 8, 16, ...
std::int32_t CollectionCapacity(std::size_t count);

// ---- the writer's and reader's state ---------------------------------------------------------

// Builds graph nodes while a value is written; keeps the nodes .NET shares between collections
// of one stream (the empty array of a new collection, the default int comparer).
class GraphBuilder {
public:
    explicit GraphBuilder(Graph& g) : graph(g) {}
    Graph& graph;
    Node* Shared(const std::string& key) {
        auto it = shared_.find(key);
        return it == shared_.end() ? nullptr : it->second;
    }
    void Share(const std::string& key, Node* n) { shared_[key] = n; }

private:
    std::unordered_map<std::string, Node*> shared_;
};

// Reads values out of a graph; bounds the depth so that a cyclic graph cannot recurse forever.
class GraphBinder {
public:
    std::string error;
    int depth = 0;
    static constexpr int kMaxDepth = 64;
    bool Fail(std::string why) {
        if (error.empty())
            error = std::move(why);
        return false;
    }
};

template <class T, class Enable = void>
struct Codec;  // Name(), Library(), Type(), Write(GraphBuilder&, const T&), Read(GraphBinder&,
               // Value, T&)

template <class T>
std::string AssemblyQualifiedName() {
    std::string_view lib = Codec<T>::Library();
    return Codec<T>::Name() + ", " + std::string(lib.empty() ? kMscorlib : lib);
}

// ---- field visitors --------------------------------------------------------------------------

template <class T>
struct ArrayRef {
    std::vector<T>& items;
};
template <class T>
struct StackRef {
    std::vector<T>& items;
};
struct GridRef {
    std::int32_t& width;
    std::int32_t& height;
    std::vector<std::int32_t>& cells;
    bool rowMajor;
};
struct ColumnsGridRef {
    std::vector<std::vector<std::int32_t>>& byX;
};
template <class E>
struct EnumRef {
    E& value;
    std::string_view typeName;
};

// The visitor calls for shapes a member's C++ type does not tell; both the writer and the
// reader (the Derived class) turn them into a Field of the matching wrapper.
template <class Derived>
class ShapedFields {
public:
    template <class E>
    void Enum(std::string_view name, E& value, std::string_view typeName) {
        Self().Field(name, EnumRef<E>{value, typeName});
    }
    template <class T>
    void Array(std::string_view name, std::vector<T>& items) {
        Self().Field(name, ArrayRef<T>{items});
    }
    template <class T>
    void List(std::string_view name, std::vector<T>& items) {
        Self().Field(name, items);
    }
    template <class T>
    void Stack(std::string_view name, std::vector<T>& items) {
        Self().Field(name, StackRef<T>{items});
    }
    void Grid(std::string_view name, std::int32_t& w, std::int32_t& h,
              std::vector<std::int32_t>& c) {
        Self().Field(name, GridRef{w, h, c, false});
    }
    void GridRowMajor(std::string_view name, std::int32_t& w, std::int32_t& h,
                      std::vector<std::int32_t>& c) {
        Self().Field(name, GridRef{w, h, c, true});
    }
    void Grid(std::string_view name, std::vector<std::vector<std::int32_t>>& byX) {
        Self().Field(name, ColumnsGridRef{byX});
    }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

// Collects the members of one object for the writer.
class MemberWriter : public ShapedFields<MemberWriter> {
public:
    MemberWriter(GraphBuilder& b, std::string prefix) : builder_(b), prefix_(std::move(prefix)) {}

    template <class T>
    void Field(std::string_view name, T&& value) {
        using U = std::remove_cvref_t<T>;
        own_.push_back(
            {prefix_ + std::string(name), Codec<U>::Type(value), Codec<U>::Write(builder_, value)});
    }
    template <class B>
    void Base(std::string_view name, B& base) {
        MemberWriter sub(builder_, std::string(name) + "+");
        base.VisitFields(sub);
        for (auto& m : sub.Finish())
            inherited_.push_back(std::move(m));
    }
    void Null(std::string_view name, std::string_view typeName,
              std::string_view library = kTessaroLibrary) {
        own_.push_back({prefix_ + std::string(name),
                        TypeRef::ClassIn(std::string(typeName), library), Value::Null()});
    }

    // Own members followed by the base parts, nearest base first.
    std::vector<Member> Finish() {
        for (auto& m : inherited_)
            own_.push_back(std::move(m));
        inherited_.clear();
        return std::move(own_);
    }

private:
    GraphBuilder& builder_;
    std::string prefix_;
    std::vector<Member> own_;
    std::vector<Member> inherited_;
};

// Assigns the members of one object for the reader, looking them up by name.
class MemberReader : public ShapedFields<MemberReader> {
public:
    MemberReader(GraphBinder& b, const Node& node, std::string prefix)
        : binder_(b), node_(node), prefix_(std::move(prefix)) {}

    bool ok = true;

    template <class T>
    void Field(std::string_view name, T&& value) {
        if (!ok)
            return;
        const Member* m = Lookup(name);
        if (!m)
            return;  // an older or newer layout: the field keeps its default
        using U = std::remove_cvref_t<T>;
        if (!Codec<U>::Read(binder_, m->value, value)) {
            binder_.error =
                "field " + std::string(name) + " of " + node_.typeName + ": " + binder_.error;
            ok = false;
        }
    }
    template <class B>
    void Base(std::string_view name, B& base) {
        MemberReader sub(binder_, node_, std::string(name) + "+");
        base.VisitFields(sub);
        ok = ok && sub.ok;
    }
    void Null(std::string_view, std::string_view, std::string_view = kTessaroLibrary) {}

private:
    const Member* Lookup(std::string_view name) const {
        if (!prefix_.empty()) {
            if (const Member* m = node_.Find(prefix_ + std::string(name)))
                return m;
        }
        return node_.Find(name);
    }

    GraphBinder& binder_;
    const Node& node_;
    std::string prefix_;
};

// ---- codecs ----------------------------------------------------------------------------------

template <class P, PrimitiveType kType, const char* kName>
struct PrimitiveCodec {
    static std::string Name() { return kName; }
    static std::string_view Library() { return {}; }
    static TypeRef Type(const P& = {}) { return TypeRef::Of(kType); }
    static constexpr PrimitiveType kPrimitive = kType;
    static std::uint64_t Bits(P v) {
        if constexpr (std::is_same_v<P, bool>)
            return v ? 1 : 0;
        else if constexpr (std::is_same_v<P, float>)
            return std::bit_cast<std::uint32_t>(v);
        else if constexpr (std::is_same_v<P, double>)
            return std::bit_cast<std::uint64_t>(v);
        else
            return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<P>>(v));
    }
    static P FromBits(std::uint64_t bits) {
        if constexpr (std::is_same_v<P, bool>)
            return bits != 0;
        else if constexpr (std::is_same_v<P, float>)
            return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        else if constexpr (std::is_same_v<P, double>)
            return std::bit_cast<double>(bits);
        else
            return static_cast<P>(static_cast<std::make_unsigned_t<P>>(bits));
    }
    static Value Write(GraphBuilder&, const P& v) { return Value::Primitive(kType, Bits(v)); }
    static bool Read(GraphBinder& b, const Value& v, P& out) {
        if (v.kind != Value::Kind::Primitive || v.primitive != kType)
            return b.Fail(std::string("expected ") + kName);
        out = FromBits(v.bits);
        return true;
    }
};

inline constexpr char kInt32Name[] = "System.Int32";
inline constexpr char kBoolName[] = "System.Boolean";
inline constexpr char kSingleName[] = "System.Single";
inline constexpr char kDoubleName[] = "System.Double";
inline constexpr char kInt64Name[] = "System.Int64";

template <>
struct Codec<std::int32_t> : PrimitiveCodec<std::int32_t, PrimitiveType::Int32, kInt32Name> {};
template <>
struct Codec<bool> : PrimitiveCodec<bool, PrimitiveType::Boolean, kBoolName> {};
template <>
struct Codec<float> : PrimitiveCodec<float, PrimitiveType::Single, kSingleName> {};
template <>
struct Codec<double> : PrimitiveCodec<double, PrimitiveType::Double, kDoubleName> {};
template <>
struct Codec<std::int64_t> : PrimitiveCodec<std::int64_t, PrimitiveType::Int64, kInt64Name> {};

template <class T>
concept PrimitiveCodecType = requires {
    Codec<T>::kPrimitive;
};

template <>
struct Codec<std::string> {
    static std::string Name() { return "System.String"; }
    static std::string_view Library() { return {}; }
    static TypeRef Type(const std::string& = {}) { return TypeRef::String(); }
    static Value Write(GraphBuilder& b, const std::string& s) {
        return Value::Ref(b.graph.NewString(s));
    }
    static bool Read(GraphBinder& b, const Value& v, std::string& out) {
        if (v.IsNull()) {
            out.clear();
            return true;
        }
        if (v.kind != Value::Kind::Node || v.node->kind != Node::Kind::String)
            return b.Fail("expected a string");
        out = v.node->text;
        return true;
    }
};

template <>
struct Codec<std::optional<std::string>> {
    static std::string Name() { return "System.String"; }
    static std::string_view Library() { return {}; }
    static TypeRef Type(const std::optional<std::string>& = {}) { return TypeRef::String(); }
    static Value Write(GraphBuilder& b, const std::optional<std::string>& s) {
        return s ? Value::Ref(b.graph.NewString(*s)) : Value::Null();
    }
    static bool Read(GraphBinder& b, const Value& v, std::optional<std::string>& out) {
        if (v.IsNull()) {
            out.reset();
            return true;
        }
        std::string s;
        if (!Codec<std::string>::Read(b, v, s))
            return false;
        out = std::move(s);
        return true;
    }
};

// Enums: an in-place value type with one member "value__" of the underlying type (Int32).
inline Value WriteEnumValue(GraphBuilder& b, std::string_view typeName, std::string_view library,
                            std::int32_t value) {
    Node* n = b.graph.NewObject(std::string(typeName), std::string(library), true);
    n->members.push_back({"value__", TypeRef::Of(PrimitiveType::Int32), Value::Int32(value)});
    return Value::Ref(n);
}

inline bool ReadEnumValue(GraphBinder& b, const Value& v, std::int32_t& out) {
    const Value* raw = &v;
    if (v.kind == Value::Kind::Node && v.node->kind == Node::Kind::Object) {
        const Member* m = v.node->Find("value__");
        if (!m)
            return b.Fail("an enum without value__");
        raw = &m->value;
    }
    if (raw->kind != Value::Kind::Primitive)
        return b.Fail("expected an enum");
    switch (raw->primitive) {
        case PrimitiveType::Int32:
        case PrimitiveType::Int16:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::UInt16:
            out = raw->AsInt32();
            return true;
        default:
            return b.Fail("an enum of an unsupported underlying type");
    }
}

template <NamedEnum E>
struct Codec<E> {
    static std::string Name() { return std::string(NrbfTypeName(E{})); }
    static std::string_view Library() {
        if constexpr (requires(E e) { NrbfLibrary(e); })
            return NrbfLibrary(E{});
        else
            return kTessaroLibrary;
    }
    static TypeRef Type(const E& = {}) { return TypeRef::ClassIn(Name(), Library()); }
    static Value Write(GraphBuilder& b, const E& e) {
        return WriteEnumValue(b, Name(), Library(), static_cast<std::int32_t>(e));
    }
    static bool Read(GraphBinder& b, const Value& v, E& out) {
        std::int32_t raw;
        if (!ReadEnumValue(b, v, raw))
            return false;
        out = static_cast<E>(raw);
        return true;
    }
};

template <class E>
struct Codec<EnumRef<E>> {
    static TypeRef Type(const EnumRef<E>& r) {
        return TypeRef::ClassIn(std::string(r.typeName), kTessaroLibrary);
    }
    static Value Write(GraphBuilder& b, const EnumRef<E>& r) {
        return WriteEnumValue(b, r.typeName, kTessaroLibrary, static_cast<std::int32_t>(r.value));
    }
    static bool Read(GraphBinder& b, const Value& v, const EnumRef<E>& r) {
        std::int32_t raw;
        if (!ReadEnumValue(b, v, raw))
            return false;
        r.value = static_cast<E>(raw);
        return true;
    }
};

// Records.
template <RecordType R>
struct Codec<R> {
    static std::string Name() { return RecordTypeName<R>(); }
    static std::string_view Library() { return RecordLibrary<R>(); }
    static TypeRef Type(const R& = {}) { return TypeRef::ClassIn(Name(), Library()); }
    static Value Write(GraphBuilder& b, const R& r) {
        Node* n = b.graph.NewObject(Name(), std::string(Library()), IsValueRecord<R>());
        MemberWriter w(b, "");
        const_cast<R&>(r).VisitFields(w);
        n->members = w.Finish();
        return Value::Ref(n);
    }
    static bool Read(GraphBinder& b, const Value& v, R& out) {
        // .NET may leave a member of class type null: it reads as the new default record, and
        // the rest of the file is kept (a struct can never be null)
        if constexpr (!IsValueRecord<R>()) {
            if (v.IsNull()) {
                out = R{};
                return true;
            }
        }
        if (v.kind != Value::Kind::Node || v.node->kind != Node::Kind::Object)
            return b.Fail("expected " + Name());
        if (v.node->typeName != Name())
            return b.Fail("expected " + Name() + ", found " + v.node->typeName);
        if (++b.depth > GraphBinder::kMaxDepth)
            return b.Fail("records nested too deeply");
        MemberReader r(b, *v.node, "");
        out.VisitFields(r);
        --b.depth;
        return r.ok;
    }
};

// Nullable records.
template <class P, class R>
struct NullableRecordCodec {
    static std::string Name() { return Codec<R>::Name(); }
    static std::string_view Library() { return Codec<R>::Library(); }
    static TypeRef Type(const P& = {}) { return Codec<R>::Type(); }
    static Value Write(GraphBuilder& b, const P& p) {
        return p ? Codec<R>::Write(b, *p) : Value::Null();
    }
    static bool Read(GraphBinder& b, const Value& v, P& out) {
        if (v.IsNull()) {
            out = P{};
            return true;
        }
        R r{};
        if (!Codec<R>::Read(b, v, r))
            return false;
        if constexpr (std::is_same_v<P, std::optional<R>>)
            out = std::move(r);
        else if constexpr (std::is_same_v<P, std::unique_ptr<R>>)
            out = std::make_unique<R>(std::move(r));
        else
            out = std::make_shared<R>(std::move(r));
        return true;
    }
};
template <RecordType R>
struct Codec<std::optional<R>> : NullableRecordCodec<std::optional<R>, R> {};
template <RecordType R>
struct Codec<std::unique_ptr<R>> : NullableRecordCodec<std::unique_ptr<R>, R> {};
template <RecordType R>
struct Codec<std::shared_ptr<R>> : NullableRecordCodec<std::shared_ptr<R>, R> {};

// One-dimensional arrays T[].
template <class T>
struct ArrayShape {
    static std::string Name() { return Codec<T>::Name() + "[]"; }
    static std::string_view Library() { return Codec<T>::Library(); }
    static TypeRef Type() {
        if constexpr (PrimitiveCodecType<T>)
            return TypeRef::ArrayOf(Codec<T>::kPrimitive);
        else
            return TypeRef::ClassIn(Name(), Library());
    }
    // Elements that are arrays make a jagged array.
    static ArrayKind Kind() {
        if constexpr (PrimitiveCodecType<T>)
            return ArrayKind::SinglePrimitive;
        TypeRef e = Codec<T>::Type();
        bool elementIsArray =
            e.kind == BinaryType::PrimitiveArray ||
            (e.typeName.size() > 2 && e.typeName.compare(e.typeName.size() - 2, 2, "[]") == 0);
        return elementIsArray ? ArrayKind::Jagged : ArrayKind::Single;
    }
    // `count` elements followed by `length - count` default slots (null, zero or default structs).
    template <class It>
    static Node* Build(GraphBuilder& b, It first, std::size_t count, std::size_t length) {
        Node* a = b.graph.NewArray(Kind(), Codec<T>::Type(), {static_cast<std::int32_t>(length)});
        a->items.reserve(length);
        for (std::size_t i = 0; i < count; ++i, ++first)
            a->items.push_back(Codec<T>::Write(b, *first));
        for (std::size_t i = count; i < length; ++i)
            a->items.push_back(DefaultSlot(b));
        return a;
    }
    // An unused slot: zero, null, or a struct whose members are all zero or null (.NET's
    // default value, whatever the C++ default constructor makes).
    static Value DefaultSlot(GraphBuilder& b) {
        if constexpr (PrimitiveCodecType<T>)
            return Codec<T>::Write(b, T{});
        else if constexpr (RecordType<T>) {
            if constexpr (IsValueRecord<T>()) {
                Value v = Codec<T>::Write(b, T{});
                ZeroValueType(*v.node);
                return v;
            }
        }
        return Value::Null();
    }
    // The elements of an array node (items past `limit` are ignored).
    template <class Out>
    static bool Read(GraphBinder& b, const Value& v, std::size_t limit, Out&& push) {
        if (v.IsNull())
            return true;
        if (v.kind != Value::Kind::Node || v.node->kind != Node::Kind::Array ||
            v.node->lengths.size() != 1)
            return b.Fail("expected " + Name());
        const Node& a = *v.node;
        std::size_t n = std::min(limit, a.items.size());
        for (std::size_t i = 0; i < n; ++i) {
            // a null element of class type is no element: the others are kept
            if constexpr (RecordType<T>) {
                if (!IsValueRecord<T>() && a.items[i].IsNull())
                    continue;
            }
            T item{};
            if (!Codec<T>::Read(b, a.items[i], item))
                return false;
            push(std::move(item));
        }
        return true;
    }
};

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
    static std::string Name() { return ArrayShape<T>::Name(); }
    static std::string_view Library() { return ArrayShape<T>::Library(); }
    static TypeRef Type(const std::array<T, N>& = {}) { return ArrayShape<T>::Type(); }
    static Value Write(GraphBuilder& b, const std::array<T, N>& a) {
        return Value::Ref(ArrayShape<T>::Build(b, a.begin(), N, N));
    }
    static bool Read(GraphBinder& b, const Value& v, std::array<T, N>& out) {
        out = {};
        std::size_t i = 0;
        return ArrayShape<T>::Read(b, v, N, [&](T&& item) { out[i++] = std::move(item); });
    }
};

template <class T>
struct Codec<ArrayRef<T>> {
    static TypeRef Type(const ArrayRef<T>&) { return ArrayShape<T>::Type(); }
    static Value Write(GraphBuilder& b, const ArrayRef<T>& r) {
        return Value::Ref(ArrayShape<T>::Build(b, r.items.begin(), r.items.size(), r.items.size()));
    }
    static bool Read(GraphBinder& b, const Value& v, const ArrayRef<T>& r) {
        r.items.clear();
        return ArrayShape<T>::Read(b, v, SIZE_MAX,
                                   [&](T&& item) { r.items.push_back(std::move(item)); });
    }
};

// List<T> and Stack<T>: an items array whose length is the capacity, the count, a version.
// A collection that never had an element shares one empty array with the others of its kind.
template <class T, bool kStack>
struct CollectionCodec {
    static std::string Name() {
        return std::string(kStack ? "System.Collections.Generic.Stack`1[["
                                  : "System.Collections.Generic.List`1[[") +
               AssemblyQualifiedName<T>() + "]]";
    }
    static std::string_view Library() { return kStack ? kSystemLibrary : std::string_view(); }
    static TypeRef Type() { return TypeRef::ClassIn(Name(), Library()); }
    static const char* ItemsName() { return kStack ? "_array" : "_items"; }

    template <class It>
    static Value Write(GraphBuilder& b, It first, std::size_t count) {
        Node* n = b.graph.NewObject(Name(), std::string(Library()));
        Node* items;
        if (count == 0) {
            std::string key = std::string(kStack ? "empty-stack|" : "empty-list|") + Name();
            items = b.Shared(key);
            if (!items) {
                items = ArrayShape<T>::Build(b, first, 0, 0);
                b.Share(key, items);
            }
        } else {
            items = ArrayShape<T>::Build(b, first, count,
                                         static_cast<std::size_t>(CollectionCapacity(count)));
        }
        n->members.push_back({ItemsName(), ArrayShape<T>::Type(), Value::Ref(items)});
        n->members.push_back({"_size", TypeRef::Of(PrimitiveType::Int32),
                              Value::Int32(static_cast<std::int32_t>(count))});
        n->members.push_back({"_version", TypeRef::Of(PrimitiveType::Int32),
                              Value::Int32(static_cast<std::int32_t>(count))});
        return Value::Ref(n);
    }

    // Elements bottom (first) to top (last); a null collection reads as empty.
    static bool Read(GraphBinder& b, const Value& v, std::vector<T>& out) {
        out.clear();
        if (v.IsNull())
            return true;
        if (v.kind != Value::Kind::Node || v.node->kind != Node::Kind::Object ||
            v.node->typeName.rfind(
                kStack ? "System.Collections.Generic.Stack`1" : "System.Collections.Generic.List`1",
                0) != 0)
            return b.Fail(std::string("expected a ") + (kStack ? "Stack" : "List"));
        const Member* items = v.node->Find(ItemsName());
        const Member* size = v.node->Find("_size");
        if (!items || !size || size->value.kind != Value::Kind::Primitive)
            return b.Fail("a collection without items or size");
        std::int32_t count = size->value.AsInt32();
        std::size_t length =
            items->value.kind == Value::Kind::Node && items->value.node->kind == Node::Kind::Array
                ? items->value.node->items.size()
                : 0;
        if (count < 0 || static_cast<std::size_t>(count) > length)
            return b.Fail("a collection whose size exceeds its items");
        return ArrayShape<T>::Read(b, items->value, static_cast<std::size_t>(count),
                                   [&](T&& item) { out.push_back(std::move(item)); });
    }
};

template <class T>
struct Codec<std::vector<T>> {
    using C = CollectionCodec<T, false>;
    static std::string Name() { return C::Name(); }
    static std::string_view Library() { return C::Library(); }
    static TypeRef Type(const std::vector<T>& = {}) { return C::Type(); }
    static Value Write(GraphBuilder& b, const std::vector<T>& v) {
        return C::Write(b, v.begin(), v.size());
    }
    static bool Read(GraphBinder& b, const Value& v, std::vector<T>& out) {
        return C::Read(b, v, out);
    }
};

template <class T>
struct Codec<StackRef<T>> {
    using C = CollectionCodec<T, true>;
    static TypeRef Type(const StackRef<T>&) { return C::Type(); }
    static Value Write(GraphBuilder& b, const StackRef<T>& r) {
        return C::Write(b, r.items.begin(), r.items.size());
    }
    static bool Read(GraphBinder& b, const Value& v, const StackRef<T>& r) {
        return C::Read(b, v, r.items);
    }
};

template <class T, class Container>
struct Codec<std::stack<T, Container>> {
    using C = CollectionCodec<T, true>;
    struct Access : std::stack<T, Container> {
        static const Container& Of(const std::stack<T, Container>& s) { return s.*(&Access::c); }
    };
    static std::string Name() { return C::Name(); }
    static std::string_view Library() { return C::Library(); }
    static TypeRef Type(const std::stack<T, Container>& = {}) { return C::Type(); }
    static Value Write(GraphBuilder& b, const std::stack<T, Container>& s) {
        const Container& c = Access::Of(s);
        return C::Write(b, c.begin(), c.size());
    }
    static bool Read(GraphBinder& b, const Value& v, std::stack<T, Container>& out) {
        std::vector<T> items;
        if (!C::Read(b, v, items))
            return false;
        out = {};
        for (auto& item : items)
            out.push(std::move(item));
        return true;
    }
};

// Dictionary<K, V>: Version, Comparer, HashSize, and KeyValuePairs once it has had an entry.
template <class K, class V>
struct DictionaryShape {
    static std::string Args() {
        return "[[" + AssemblyQualifiedName<K>() + "],[" + AssemblyQualifiedName<V>() + "]]";
    }
    static std::string Name() { return "System.Collections.Generic.Dictionary`2" + Args(); }
    static std::string PairName() { return "System.Collections.Generic.KeyValuePair`2" + Args(); }
    static std::string ComparerName() {
        return "System.Collections.Generic.GenericEqualityComparer`1[[" +
               AssemblyQualifiedName<K>() + "]]";
    }
    static TypeRef Type() { return TypeRef::ClassIn(Name(), {}); }

    template <class Map>
    static Value Write(GraphBuilder& b, const Map& map) {
        Node* n = b.graph.NewObject(Name(), {});
        std::int32_t count = static_cast<std::int32_t>(map.size());
        std::string comparerName = ComparerName();
        Node* comparer = b.Shared(comparerName);
        if (!comparer) {
            comparer = b.graph.NewObject(comparerName, {});
            b.Share(comparerName, comparer);
        }
        n->members.push_back({"Version", TypeRef::Of(PrimitiveType::Int32), Value::Int32(count)});
        n->members.push_back(
            {"Comparer", TypeRef::ClassIn(comparerName, {}), Value::Ref(comparer)});
        n->members.push_back({"HashSize", TypeRef::Of(PrimitiveType::Int32),
                              Value::Int32(DictionaryHashSize(map.size()))});
        if (count > 0) {
            TypeRef pair = TypeRef::ClassIn(PairName(), {});
            Node* pairs = b.graph.NewArray(ArrayKind::Single, pair, {count});
            for (const auto& [key, value] : map) {
                Node* kv = b.graph.NewObject(PairName(), {}, true);
                kv->members.push_back({"key", Codec<K>::Type(), Codec<K>::Write(b, key)});
                kv->members.push_back({"value", Codec<V>::Type(), Codec<V>::Write(b, value)});
                pairs->items.push_back(Value::Ref(kv));
            }
            n->members.push_back(
                {"KeyValuePairs", TypeRef::ClassIn(PairName() + "[]", {}), Value::Ref(pairs)});
        }
        return Value::Ref(n);
    }

    template <class Map>
    static bool Read(GraphBinder& b, const Value& v, Map& out) {
        out.clear();
        if (v.IsNull())
            return true;
        if (v.kind != Value::Kind::Node || v.node->kind != Node::Kind::Object ||
            v.node->typeName.rfind("System.Collections.Generic.Dictionary`2", 0) != 0)
            return b.Fail("expected a Dictionary");
        const Member* pairs = v.node->Find("KeyValuePairs");
        if (!pairs || pairs->value.IsNull())
            return true;
        if (pairs->value.kind != Value::Kind::Node || pairs->value.node->kind != Node::Kind::Array)
            return b.Fail("dictionary entries are not an array");
        for (const Value& item : pairs->value.node->items) {
            if (item.kind != Value::Kind::Node || item.node->kind != Node::Kind::Object)
                return b.Fail("a dictionary entry is not a pair");
            const Member* k = item.node->Find("key");
            const Member* val = item.node->Find("value");
            if (!k || !val)
                return b.Fail("a dictionary entry without key or value");
            K key{};
            V value{};
            if (!Codec<K>::Read(b, k->value, key))
                return false;
            // a null value of class type is no entry (a null day is no day); the rest is kept
            if constexpr (RecordType<V>) {
                if (!IsValueRecord<V>() && val->value.IsNull())
                    continue;
            }
            if (!Codec<V>::Read(b, val->value, value))
                return false;
            if (out.find(key) != out.end())
                return b.Fail("a dictionary key given twice");
            out[key] = std::move(value);
        }
        return true;
    }
};

template <class K, class V>
struct Codec<OrderedDictionary<K, V>> {
    using D = DictionaryShape<K, V>;
    static std::string Name() { return D::Name(); }
    static std::string_view Library() { return {}; }
    static TypeRef Type(const OrderedDictionary<K, V>& = {}) { return D::Type(); }
    static Value Write(GraphBuilder& b, const OrderedDictionary<K, V>& m) { return D::Write(b, m); }
    static bool Read(GraphBinder& b, const Value& v, OrderedDictionary<K, V>& out) {
        return D::Read(b, v, out);
    }
};

template <class K, class V>
struct Codec<std::map<K, V>> {
    using D = DictionaryShape<K, V>;
    static std::string Name() { return D::Name(); }
    static std::string_view Library() { return {}; }
    static TypeRef Type(const std::map<K, V>& = {}) { return D::Type(); }
    static Value Write(GraphBuilder& b, const std::map<K, V>& m) { return D::Write(b, m); }
    static bool Read(GraphBinder& b, const Value& v, std::map<K, V>& out) {
        return D::Read(b, v, out);
    }
};

// int[,]: a rectangular array [width, height], the last index changing fastest.
Value WriteGrid(GraphBuilder& b, std::int32_t width, std::int32_t height,
                const std::vector<std::int32_t>& cells, bool rowMajor);
bool ReadGrid(GraphBinder& b, const Value& v, std::int32_t& width, std::int32_t& height,
              std::vector<std::int32_t>& cells, bool rowMajor);
inline TypeRef GridType() {
    return TypeRef::ClassIn("System.Int32[,]", {});
}

template <>
struct Codec<GridRef> {
    static TypeRef Type(const GridRef&) { return GridType(); }
    static Value Write(GraphBuilder& b, const GridRef& g) {
        return WriteGrid(b, g.width, g.height, g.cells, g.rowMajor);
    }
    static bool Read(GraphBinder& b, const Value& v, const GridRef& g) {
        return ReadGrid(b, v, g.width, g.height, g.cells, g.rowMajor);
    }
};

// Any two-dimensional int array that offers the .NET view of itself: GetLength(0) (width),
// GetLength(1) (height), NetOrder() (cells with the last index fastest) and a static
// FromNetOrder(width, height, cells) answering an optional. game/grid's IntArray2D is one.
template <class G>
concept NetIntGrid = requires(const G& g, const std::vector<std::int32_t>& cells) {
    { g.GetLength(0) } -> std::convertible_to<std::int32_t>;
    { g.NetOrder() } -> std::convertible_to<std::vector<std::int32_t>>;
    {G::FromNetOrder(0, 0, cells)};
};

template <NetIntGrid G>
struct Codec<G> {
    static std::string Name() { return "System.Int32[,]"; }
    static std::string_view Library() { return {}; }
    static TypeRef Type(const G& = {}) { return GridType(); }
    static Value Write(GraphBuilder& b, const G& g) {
        return WriteGrid(b, g.GetLength(0), g.GetLength(1), g.NetOrder(), false);
    }
    static bool Read(GraphBinder& b, const Value& v, G& out) {
        std::int32_t w = 0, h = 0;
        std::vector<std::int32_t> cells;
        if (!ReadGrid(b, v, w, h, cells, false))
            return false;
        auto grid = G::FromNetOrder(w, h, cells);
        if (!grid)
            return b.Fail("an int[,] of a size the grid refuses");
        out = std::move(*grid);
        return true;
    }
};

template <>
struct Codec<ColumnsGridRef> {
    static TypeRef Type(const ColumnsGridRef&) { return GridType(); }
    static Value Write(GraphBuilder& b, const ColumnsGridRef& g);
    static bool Read(GraphBinder& b, const Value& v, const ColumnsGridRef& g);
};

// ---- whole streams ---------------------------------------------------------------------------

// The graph of `value` as its root.
template <class T>
Graph ToGraph(const T& value) {
    Graph g;
    GraphBuilder b(g);
    Value root = Codec<T>::Write(b, value);
    g.root = root.node;
    return g;
}

template <class T>
std::vector<std::uint8_t> Serialize(const T& value) {
    return NrbfWriter::Write(ToGraph(value));
}

template <class T>
std::optional<T> FromGraph(const Graph& graph, std::string* error = nullptr) {
    GraphBinder b;
    T out{};
    if (!graph.root || !Codec<T>::Read(b, Value::Ref(graph.root), out)) {
        if (error)
            *error = b.error.empty() ? "no root" : b.error;
        return std::nullopt;
    }
    return out;
}

template <class T>
std::optional<T> Deserialize(std::span<const std::uint8_t> bytes, std::string* error = nullptr) {
    auto graph = NrbfReader::Read(bytes, error);
    if (!graph)
        return std::nullopt;
    return FromGraph<T>(*graph, error);
}

}  // namespace engine::nrbf
