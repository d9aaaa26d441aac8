/*
 * Flattens a graph into stream bytes with a work queue. Emitter::Run numbers the root, queues it
 * and writes one queued node at a time; WriteObject and WriteArray hand their values to
 * WriteValue, which writes strings and value types on the spot and queues other nodes when first
 * met. Ids come from one counter, also for libraries, so the order of the calls decides the output
 * and must not be rearranged. The first failure is kept in error_, ends the walk and makes Write
 * return an empty vector.
 */
#include "engine/serial/NrbfWriter.h"

#include <cstring>
#include <deque>
#include <unordered_map>

namespace engine::nrbf {
namespace {

enum Record : std::uint8_t {
    kHeader = 0x00,
    kClassWithId = 0x01,
    kSystemClassWithMembersAndTypes = 0x04,
    kClassWithMembersAndTypes = 0x05,
    kObjectString = 0x06,
    kBinaryArray = 0x07,
    kMemberPrimitiveTyped = 0x08,
    kMemberReference = 0x09,
    kObjectNull = 0x0A,
    kMessageEnd = 0x0B,
    kLibrary = 0x0C,
    kNullMultiple256 = 0x0D,
    kNullMultiple = 0x0E,
    kArraySinglePrimitive = 0x0F,
    kArraySingleObject = 0x10,
    kArraySingleString = 0x11,
};

class Emitter {
public:
    explicit Emitter(const Graph& graph) : graph_(graph) {}

    bool Run() {
        if (!graph_.root)
            return Fail("the graph has no root");
        out.reserve(4096);
        // Numbering starts here, ahead of any library or member, so the root gets id 1 and the
        // header can name it.
        auto [rootId, isNew] = GetId(graph_.root, false);
        U8(kHeader);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        queue_.push_back(graph_.root);
        // A failure can leave a record half written; the loop then stops and Write drops the
        // bytes.
        while (!queue_.empty() && error_.empty()) {
            const Node* n = queue_.front();
            queue_.pop_front();
            std::int32_t id = ids_.at(n);
            switch (n->kind) {
                case Node::Kind::Array:
                    WriteArray(*n, id);
                    break;
                // Reached only when the root itself is a string: WriteValue writes other strings
                // in place and does not queue them.
                case Node::Kind::String:
                    U8(kObjectString);
                    I32(id);
                    Lps(n->text);
                    break;
                case Node::Kind::Object:
                    LibraryId(n->library);
                    WriteObject(*n, id);
                    break;
            }
        }
        U8(kMessageEnd);
        return error_.empty();
    }

    std::vector<std::uint8_t> out;
    std::string error_;

private:
    bool Fail(std::string why) {
        if (error_.empty())
            error_ = std::move(why);
        return false;
    }

    void U8(std::uint8_t v) { out.push_back(v); }
    void I32(std::int32_t v) { Raw(static_cast<std::uint32_t>(v), 4); }
    // Appends the low `size` bytes, lowest first, whatever the byte order of the machine: 300 in
    // four bytes is 2C 01 00 00. `size` must not exceed the 8-byte buffer.
    void Raw(std::uint64_t bits, int size) {
        std::uint8_t b[8];
        for (int i = 0; i < size; ++i)
            b[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        out.insert(out.end(), b, b + size);
    }
    // The byte count goes first, seven bits per byte, low bits first, with the top bit set while
    // more follow: 300 gives AC 02. The do loop makes an empty string write its single 0 byte.
    void Lps(std::string_view s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7f;
            n >>= 7;
            if (n)
                b |= 0x80;
            U8(b);
        } while (n);
        out.insert(out.end(), s.begin(), s.end());
    }

    // ObjectWriter.InternalGetId with ObjectIDGenerator: every call steps the counter except a
    // repeat of the object passed just before; value types get negative ids and are never new.
    std::pair<std::int32_t, bool> GetId(const void* x, bool valueType) {
        if (!valueType && x == prev_)
            return {prevId_, false};
        // The number is used up but not stored, and prev_ stays as it was. After id 1, a value
        // type gets -2 and the next new object 3.
        if (valueType)
            return {-(next_++), false};
        // The number is spent even when the object is already known: with ids 1 to 3 given and 3
        // the last, a return to object 2 uses up 4, and the next new object gets 5.
        std::int32_t cur = next_++;
        std::int32_t id = cur;
        bool isNew = true;
        if (auto it = ids_.find(static_cast<const Node*>(x)); it != ids_.end()) {
            id = it->second;
            isNew = false;
        } else {
            ids_.emplace(static_cast<const Node*>(x), id);
        }
        prev_ = x;
        prevId_ = id;
        return {id, isNew};
    }

    // Writes the library's record on the first request, so it must be called between records, not
    // inside one, unless the library is already known. The core library and an empty name give 0
    // and no record.
    std::int32_t LibraryId(const std::string& library) {
        if (library.empty() || library == kMscorlib)
            return 0;
        if (auto it = libraries_.find(library); it != libraries_.end())
            return it->second;
        // A fresh token: the library is never the object passed just before.
        tokens_.push_back(std::make_unique<char>());
        // The token's address is only a key in ids_ and is not read as a node. tokens_ keeps it
        // allocated, so that no later token can get the same address and pass for a known object.
        std::int32_t id = GetId(tokens_.back().get(), false).first;
        libraries_.emplace(library, id);
        U8(kLibrary);
        I32(id);
        Lps(library);
        return id;
    }

    void ResolveTypeLibrary(const TypeRef& t, const Value& v) {
        if (t.kind == BinaryType::Class) {
            LibraryId(t.library);
        } else if (t.kind == BinaryType::Object && v.kind == Value::Kind::Node &&
                   v.node->kind == Node::Kind::Object) {
            LibraryId(v.node->library);
        }
    }

    // Writes the type details that follow the kind bytes. A class's library must already have its
    // record, or LibraryId would put one in the middle of this record; WriteObject and WriteArray
    // resolve it beforehand.
    void AdditionalInfo(const TypeRef& t) {
        switch (t.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<std::uint8_t>(t.primitive));
                break;
            case BinaryType::SystemClass:
                Lps(t.typeName);
                break;
            case BinaryType::Class:
                Lps(t.typeName);
                I32(LibraryId(t.library));
                break;
            default:
                break;
        }
    }

    // Objects share a class description only if type name, library and the members' names and
    // declared types agree, in the same order. The 0 and 1 bytes keep neighbouring parts apart.
    static std::string LayoutKey(const Node& n) {
        std::string key = n.typeName;
        key += '\0';
        key += n.library;
        for (const auto& m : n.members) {
            key += '\0';
            key += m.name;
            key += '\1';
            key += static_cast<char>(m.type.kind);
            key += static_cast<char>(m.type.primitive);
            key += m.type.typeName;
            key += '\1';
            key += m.type.library;
        }
        return key;
    }

    void WriteObject(const Node& n, std::int32_t id) {
        // Only value types recurse, through WriteValue; other nodes are queued. A value type that
        // contains itself fails at the 65th level instead of exhausting the stack.
        if (++depth_ > 64) {
            Fail("value types nested too deeply");
            --depth_;
            return;
        }
        for (const auto& m : n.members)
            if (m.type.kind != BinaryType::Primitive && m.type.kind != BinaryType::String)
                ResolveTypeLibrary(m.type, m.value);
        std::string key = LayoutKey(n);
        // A known layout needs only the id of the first object that had it, which is negative if
        // that was a value type. If object 3 carried the description, object 7 writes tag 01, then
        // 7, then 3.
        if (auto it = layouts_.find(key); it != layouts_.end()) {
            U8(kClassWithId);
            I32(id);
            I32(it->second);
        } else {
            layouts_.emplace(std::move(key), id);
            // Only the non-system record ends with a library id, so the tag and that last field
            // must depend on the same test.
            bool system = n.library.empty() || n.library == kMscorlib;
            U8(system ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
            I32(id);
            Lps(n.typeName);
            I32(static_cast<std::int32_t>(n.members.size()));
            for (const auto& m : n.members)
                Lps(m.name);
            for (const auto& m : n.members)
                U8(static_cast<std::uint8_t>(m.type.kind));
            for (const auto& m : n.members)
                AdditionalInfo(m.type);
            if (!system)
                I32(LibraryId(n.library));
        }
        for (const auto& m : n.members)
            WriteValue(m.type, m.value);
        --depth_;
    }

    // The declared type picks the form: an Int32 in a member declared Int32 is four bare bytes,
    // but in a member declared Object a tag and a type byte come first.
    void WriteValue(const TypeRef& t, const Value& v) {
        if (t.kind == BinaryType::Primitive) {
            int size = PrimitiveSize(t.primitive);
            if (size == 0) {
                Fail("a member of an unsupported primitive type");
                return;
            }
            if (v.kind != Value::Kind::Primitive) {
                Fail("a primitive member holds no primitive value");
                return;
            }
            Raw(v.bits, size);
            return;
        }
        switch (v.kind) {
            case Value::Kind::Null:
                U8(kObjectNull);
                return;
            case Value::Kind::Primitive: {
                int size = PrimitiveSize(v.primitive);
                if (size == 0) {
                    Fail("a value of an unsupported primitive type");
                    return;
                }
                U8(kMemberPrimitiveTyped);
                U8(static_cast<std::uint8_t>(v.primitive));
                Raw(v.bits, size);
                return;
            }
            case Value::Kind::Node:
                break;
        }
        const Node* n = v.node;
        if (n->kind == Node::Kind::String) {
            auto [id, isNew] = GetId(n, false);
            if (isNew) {
                U8(kObjectString);
                I32(id);
                Lps(n->text);
            } else {
                U8(kMemberReference);
                I32(id);
            }
            return;
        }
        // A value type is written again at every use, so one node reached twice gives two records
        // with different ids.
        if (n->kind == Node::Kind::Object && n->valueType) {
            std::int32_t id = GetId(n, true).first;
            WriteObject(*n, id);
            return;
        }
        // Queueing only at the first meeting gives a node one record and lets cycles end. The
        // reference may point to a record that comes later in the stream.
        auto [id, isNew] = GetId(n, false);
        if (isNew)
            queue_.push_back(n);
        U8(kMemberReference);
        I32(id);
    }

    // Ends a run of nulls in its shortest form: one gives 0A, three give 0D 03, and 300 give 0E
    // with a four-byte count. Zero writes nothing, so it can be called before every element.
    void FlushNulls(std::int64_t& nulls) {
        if (nulls == 1) {
            U8(kObjectNull);
        } else if (nulls > 1 && nulls < 256) {
            U8(kNullMultiple256);
            U8(static_cast<std::uint8_t>(nulls));
        } else if (nulls >= 256) {
            U8(kNullMultiple);
            I32(static_cast<std::int32_t>(nulls));
        }
        nulls = 0;
    }

    void WriteElements(const Node& a, bool groupNulls) {
        std::int64_t nulls = 0;
        for (const auto& item : a.items) {
            if (item.IsNull() && groupNulls) {
                ++nulls;
                continue;
            }
            FlushNulls(nulls);
            WriteValue(a.element, item);
        }
        // Trailing nulls have no later element to flush them, such as the 3 spare slots of a list
        // with 5 items and capacity 8.
        FlushNulls(nulls);
    }

    void WriteArray(const Node& a, std::int32_t id) {
        std::int64_t count = 1;
        for (auto len : a.lengths) {
            if (len < 0) {
                Fail("an array with a negative length");
                return;
            }
            count *= len;
            if (count > (std::int64_t{1} << 31)) {
                Fail("an array that is too large");
                return;
            }
        }
        // Lengths {3, 4} need 12 items and {0, 4} none. Without lengths the count would stay 1 and
        // match a single item, so that case is refused separately.
        if (a.lengths.empty() || count != static_cast<std::int64_t>(a.items.size())) {
            Fail("an array whose items do not match its lengths");
            return;
        }
        switch (a.arrayKind) {
            case ArrayKind::SinglePrimitive: {
                int size = PrimitiveSize(a.element.primitive);
                if (size == 0 || a.lengths.size() != 1) {
                    Fail("a primitive array of an unsupported type");
                    return;
                }
                U8(kArraySinglePrimitive);
                I32(id);
                I32(a.lengths[0]);
                U8(static_cast<std::uint8_t>(a.element.primitive));
                for (const auto& item : a.items)
                    Raw(item.bits, size);
                return;
            }
            case ArrayKind::SingleObject:
            case ArrayKind::SingleString:
                U8(a.arrayKind == ArrayKind::SingleObject ? kArraySingleObject
                                                          : kArraySingleString);
                I32(id);
                I32(a.lengths[0]);
                WriteElements(a, true);
                return;
            default:
                break;
        }
        // The general array record names its element library from inside, through AdditionalInfo,
        // so the library's own record has to be out before the tag.
        if (a.element.kind == BinaryType::Class)
            LibraryId(a.element.library);
        U8(kBinaryArray);
        I32(id);
        std::uint8_t kind = a.arrayKind == ArrayKind::Rectangular ? 2
                            : a.arrayKind == ArrayKind::Jagged    ? 1
                                                                  : 0;
        U8(kind);
        I32(static_cast<std::int32_t>(a.lengths.size()));
        for (auto len : a.lengths)
            I32(len);
        U8(static_cast<std::uint8_t>(a.element.kind));
        AdditionalInfo(a.element);
        if (a.element.kind == BinaryType::Primitive) {
            int size = PrimitiveSize(a.element.primitive);
            if (size == 0) {
                Fail("an array of an unsupported primitive type");
                return;
            }
            for (const auto& item : a.items)
                Raw(item.bits, size);
            return;
        }
        // Nulls in a jagged array get a null record apiece; the other shapes that arrive here
        // group them.
        WriteElements(a, a.arrayKind != ArrayKind::Jagged);
    }

    const Graph& graph_;
    std::int32_t next_ = 1;
    const void* prev_ = nullptr;
    std::int32_t prevId_ = 0;
    int depth_ = 0;
    std::unordered_map<const Node*, std::int32_t> ids_;
    std::unordered_map<std::string, std::int32_t> libraries_;
    std::unordered_map<std::string, std::int32_t> layouts_;
    std::vector<std::unique_ptr<char>> tokens_;
    std::deque<const Node*> queue_;
};

}  // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const Graph& graph, std::string* error) {
    Emitter e(graph);
    if (!e.Run()) {
        if (error)
            *error = e.error_;
        return {};
    }
    // `out` is a member of `e`, so without the move it would be copied.
    return std::move(e.out);
}

}  // namespace engine::nrbf
