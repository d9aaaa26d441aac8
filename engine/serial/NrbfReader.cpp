/*
 * Decodes an MS-NRBF byte stream, the .NET binary serialization format, into a graph of nodes. The
 * parser reads the header, then takes records one after another until the end record, descending
 * into records that sit inside members and array elements. Libraries and class layouts are kept in
 * tables by id and must appear before the records that use them, whereas references to objects may
 * point forward and are filled in after the last record. All reads advance one shared position and
 * check the remaining bytes first. Counts and lengths from the stream are checked before memory is
 * sized by them, and the first failure ends the parse with a message and an offset.
 */
#include "engine/serial/NrbfReader.h"

#include <unordered_map>
#include <utility>

#include <fmt/format.h>

namespace engine::nrbf {
namespace {

// The shape of a class as the stream describes it once: its name, its library (empty for a system
// class) and its members' names and types in order. Later objects of the class refer to it by id
// and carry values only.
struct Layout {
    std::string typeName;
    std::string library;
    std::vector<std::pair<std::string, TypeRef>> members;
};

// Holds the state of one parse. It does not own the input bytes, which must outlive Run, and it
// serves for one Run because success moves the graph out.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : data_(bytes.data()),
          size_(bytes.size()),
          limits_(limits),
          elementBudget_(limits.maxArrayElements) {}

    std::optional<Graph> Run() {
        if (!Header())
            return std::nullopt;
        while (true) {
            std::uint8_t type = 0;
            if (!U8(type))
                return std::nullopt;
            // The end record stops the loop. Bytes after it are not read, and running out of bytes
            // before it is an error.
            if (type == 0x0B)
                break;
            if (type == 0x0C) {
                if (!Library())
                    return std::nullopt;
                continue;
            }
            Node* n = nullptr;
            if (!ObjectRecord(type, 0, false, n))
                return std::nullopt;
        }
        // References are resolved only now, because a target may come later in the stream than the
        // place that refers to it. No member or item vector changes size after parsing, so an
        // owner and an index still identify each slot.
        for (const auto& p : pending_) {
            auto it = byId_.find(p.ref);
            if (it == byId_.end())
                return Fail(fmt::format("reference to missing object {}", p.ref));
            Value& slot = p.member ? p.owner->members[p.index].value : p.owner->items[p.index];
            slot = Value::Ref(it->second);
        }
        auto root = byId_.find(rootId_);
        if (root == byId_.end())
            return Fail(fmt::format("root object {} is missing", rootId_));
        graph_.root = root->second;
        return std::move(graph_);
    }

    std::string error;
    // Offset of the next unread byte. It appears in error messages and, after success, tells the
    // caller where the stream ended.
    std::size_t pos = 0;

private:
    // A slot waiting for its object: index counts into the owner's members when member is true,
    // otherwise into its items.
    struct Pending {
        Node* owner;
        bool member;
        std::size_t index;
        std::int32_t ref = 0;
    };

    // Keeps the first message together with the position at that moment. The nullopt return type
    // lets Run return the call directly; Bad does the same for the methods that return bool.
    std::nullopt_t Fail(std::string why) {
        if (error.empty())
            error = fmt::format("{} at offset {}", why, pos);
        return std::nullopt;
    }
    bool Bad(std::string why) {
        Fail(std::move(why));
        return false;
    }

    // Cannot wrap around, because each read checks this value before it moves pos, so pos never
    // exceeds size_.
    std::size_t Left() const { return size_ - pos; }

    bool U8(std::uint8_t& v) {
        if (Left() < 1)
            return Bad("stream ends early");
        v = data_[pos++];
        return true;
    }
    // Reads n bytes, lowest first, into a zero-extended value; n must not exceed 8. The bytes 2A
    // 01 give 0x2A + 0x100 = 298, and a four-byte -1 gives 0x00000000FFFFFFFF, with no sign
    // extension.
    bool Raw(int n, std::uint64_t& bits) {
        if (Left() < static_cast<std::size_t>(n))
            return Bad("stream ends early");
        bits = 0;
        for (int i = 0; i < n; ++i)
            bits |= std::uint64_t{data_[pos + i]} << (8 * i);
        pos += static_cast<std::size_t>(n);
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint64_t bits = 0;
        if (!Raw(4, bits))
            return false;
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        return true;
    }
    // Reads a string with its length in front. The length comes in groups of seven bits, lowest
    // first, and the high bit of a byte says that another follows: AC 02 gives 44 + 2 * 128 = 300.
    // It counts bytes, not characters.
    bool Lps(std::string& s) {
        std::uint32_t len = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b = 0;
            if (!U8(b))
                return false;
            // A fifth byte may add only bits 28 to 30, which keeps the length within 31 bits.
            if (i == 4 && (b & 0xf8))
                return Bad("string length out of range");
            len |= std::uint32_t{b & 0x7fu} << (7 * i);
            if (!(b & 0x80))
                break;
            if (i == 4)
                return Bad("string length out of range");
        }
        // Both checks come before the copy, so a false length can neither read past the input nor
        // cause a large allocation.
        if (len > limits_.maxStringBytes)
            return Bad("string too long");
        if (len > Left())
            return Bad("stream ends early");
        s.assign(reinterpret_cast<const char*>(data_ + pos), len);
        pos += len;
        return true;
    }

    // Reads the 17 header bytes, one for the record type and four for each of the integers. The
    // header id is consumed but not checked. The root id is only stored, as its object has yet to
    // be read.
    bool Header() {
        std::uint8_t type = 0;
        std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
        if (!U8(type) || !I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor))
            return false;
        if (type != 0x00)
            return Bad("not a serialization header");
        if (major != 1 || minor != 0)
            return Bad("unknown format version");
        rootId_ = rootId;
        return true;
    }

    // Stores a library name under its id. These records may also turn up between member values, so
    // ValueRecord calls this too.
    bool Library() {
        std::int32_t id = 0;
        std::string name;
        if (!I32(id) || !Lps(name))
            return false;
        if (!libraries_.emplace(id, std::move(name)).second)
            return Bad("library id given twice");
        return true;
    }

    bool LibraryName(std::int32_t id, std::string& name) {
        auto it = libraries_.find(id);
        if (it == libraries_.end())
            return Bad(fmt::format("unknown library {}", id));
        name = it->second;
        return true;
    }

    // Makes a node known by its id for references. Only 0 and repeated ids are refused; negative
    // ids are accepted.
    bool Register(std::int32_t id, Node* n) {
        if (id == 0)
            return Bad("object id 0");
        if (!byId_.emplace(id, n).second)
            return Bad(fmt::format("object id {} given twice", id));
        n->id = id;
        return true;
    }

    // The cast relies on the enum values being the same as the bytes in the stream, where 0 to 7
    // are the defined kinds.
    bool TypeByte(BinaryType& t) {
        std::uint8_t b = 0;
        if (!U8(b))
            return false;
        if (b > 7)
            return Bad("unknown member type");
        t = static_cast<BinaryType>(b);
        return true;
    }

    bool PrimitiveByte(PrimitiveType& p) {
        std::uint8_t b = 0;
        if (!U8(b))
            return false;
        p = static_cast<PrimitiveType>(b);
        // A size of 0 marks a type that has no fixed width to read. Refusing it here means that
        // later calls to Raw always get a real width.
        if (PrimitiveSize(p) == 0)
            return Bad(fmt::format("unsupported primitive type {}", b));
        return true;
    }

    // Reads the extra data that follows for some kinds; t.kind must already be set. Kinds without
    // extra data consume nothing. For a class the name comes before the library id, and the &&
    // chain keeps that order.
    bool Info(TypeRef& t) {
        switch (t.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return PrimitiveByte(t.primitive);
            case BinaryType::SystemClass:
                return Lps(t.typeName);
            case BinaryType::Class: {
                std::int32_t lib = 0;
                return Lps(t.typeName) && I32(lib) && LibraryName(lib, t.library);
            }
            default:
                return true;
        }
    }

    // A class record (05, 04 or 01) or any other object record, at top level or in place.
    bool ObjectRecord(std::uint8_t type, int depth, bool inPlace, Node*& out) {
        // Nested records recurse through here, so this one check bounds the stack depth for
        // classes and arrays alike.
        if (depth > limits_.maxNesting)
            return Bad("records nested too deeply");
        switch (type) {
            case 0x01:
            case 0x04:
            case 0x05:
                return ClassRecord(type, depth, inPlace, out);
            case 0x06: {
                std::int32_t id = 0;
                std::string text;
                if (!I32(id) || !Lps(text))
                    return false;
                out = graph_.NewString(std::move(text));
                return Register(id, out);
            }
            case 0x07:
                return BinaryArray(depth, out);
            case 0x0F:
                return PrimitiveArray(out);
            case 0x10:
            case 0x11:
                return SingleArray(type, depth, out);
            default:
                return Bad(fmt::format("unexpected record type {}", type));
        }
    }

    // Reads an object in two stages: find or read its layout, then read the values in layout
    // order. Type 01 names an earlier layout by id, while 04 and 05 bring their own, and only 05
    // adds a library. The inPlace flag is passed to the node to mark an object written directly
    // inside its owner.
    bool ClassRecord(std::uint8_t type, int depth, bool inPlace, Node*& out) {
        std::int32_t id = 0;
        if (!I32(id))
            return false;
        const Layout* layout = nullptr;
        if (type == 0x01) {
            std::int32_t meta = 0;
            if (!I32(meta))
                return false;
            auto it = layouts_.find(meta);
            if (it == layouts_.end())
                return Bad(fmt::format("unknown class layout {}", meta));
            layout = &it->second;
        } else {
            Layout l;
            std::int32_t count = 0;
            if (!Lps(l.typeName) || !I32(count))
                return false;
            // Each member name takes at least one byte, so a count above the bytes left cannot be
            // genuine and is refused before the vector is sized by it.
            if (count < 0 || count > limits_.maxMembers || static_cast<std::size_t>(count) > Left())
                return Bad("member count out of range");
            l.members.resize(static_cast<std::size_t>(count));
            // The stream stores all names, then all type bytes, then all extra type data. The
            // three loops must stay separate and in this order; reading member by member would
            // take the wrong bytes.
            for (auto& m : l.members)
                if (!Lps(m.first))
                    return false;
            for (auto& m : l.members)
                if (!TypeByte(m.second.kind))
                    return false;
            for (auto& m : l.members)
                if (!Info(m.second))
                    return false;
            if (type == 0x05) {
                std::int32_t lib = 0;
                if (!I32(lib) || !LibraryName(lib, l.library))
                    return false;
            }
            // A layout is filed under the id of the object that introduced it, and that is the id
            // a later 01 record gives.
            auto [it, fresh] = layouts_.emplace(id, std::move(l));
            if (!fresh)
                return Bad(fmt::format("object id {} given twice", id));
            layout = &it->second;
        }
        out = graph_.NewObject(layout->typeName, layout->library, inPlace);
        if (!Register(id, out))
            return false;
        // All members are created before any value is read, so the vector does not move while
        // nested records fill its slots.
        out->members.resize(layout->members.size());
        for (std::size_t i = 0; i < layout->members.size(); ++i) {
            out->members[i].name = layout->members[i].first;
            out->members[i].type = layout->members[i].second;
        }
        for (std::size_t i = 0; i < out->members.size(); ++i) {
            const TypeRef& t = out->members[i].type;
            // A primitive member is stored as bare bytes with no record type in front, so its
            // width must come from the layout. Other members begin with a record type byte.
            if (t.kind == BinaryType::Primitive) {
                std::uint64_t bits = 0;
                if (!Raw(PrimitiveSize(t.primitive), bits))
                    return false;
                out->members[i].value = Value::Primitive(t.primitive, bits);
                continue;
            }
            std::int64_t run = 0;
            if (!ValueRecord(depth, out, true, i, false, run))
                return false;
        }
        return true;
    }

    // One member value or array element that is a record. Null runs (0D, 0E) are accepted only
    // when `allowRuns` is set; their count comes back in `run`.
    bool ValueRecord(int depth, Node* owner, bool member, std::size_t index, bool allowRuns,
                     std::int64_t& run) {
        Value& slot = member ? owner->members[index].value : owner->items[index];
        while (true) {
            std::uint8_t type = 0;
            if (!U8(type))
                return false;
            switch (type) {
                // A library may be declared just before the value that needs it. It fills no slot,
                // so the loop goes on to the next record.
                case 0x0C:
                    if (!Library())
                        return false;
                    continue;
                case 0x0A:
                    slot = Value::Null();
                    run = 1;
                    return true;
                case 0x0D:
                case 0x0E: {
                    if (!allowRuns)
                        return Bad("null run outside an array");
                    std::int32_t count = 0;
                    // The short form holds its count in one byte, up to 255, and the long form in
                    // four.
                    if (type == 0x0D) {
                        std::uint8_t c = 0;
                        if (!U8(c))
                            return false;
                        count = c;
                    } else if (!I32(count)) {
                        return false;
                    }
                    if (count < 1)
                        return Bad("empty null run");
                    run = count;
                    // Only the first slot of the run is set here. The caller moves on by run, and
                    // the other slots keep the value they got when the array was sized.
                    slot = Value::Null();
                    return true;
                }
                case 0x09: {
                    std::int32_t ref = 0;
                    if (!I32(ref))
                        return false;
                    // Noted for the end of Run, even if the target has already been read; until
                    // then the slot holds null.
                    pending_.push_back({owner, member, index, ref});
                    slot = Value::Null();
                    run = 1;
                    return true;
                }
                // A primitive in a place not declared as one, such as an Object field, brings its
                // own type byte.
                case 0x08: {
                    PrimitiveType p = PrimitiveType::None;
                    std::uint64_t bits = 0;
                    if (!PrimitiveByte(p) || !Raw(PrimitiveSize(p), bits))
                        return false;
                    slot = Value::Primitive(p, bits);
                    run = 1;
                    return true;
                }
                default: {
                    Node* n = nullptr;
                    // The record lies inside its owner, hence one level deeper and marked as in
                    // place. An end record here also lands in this call and is refused as an
                    // unexpected type.
                    if (!ObjectRecord(type, depth + 1, true, n))
                        return false;
                    // `slot` may not move: owner's vectors were sized before reading.
                    (member ? owner->members[index].value : owner->items[index]) = Value::Ref(n);
                    run = 1;
                    return true;
                }
            }
        }
    }

    // Charges an array to a budget shared by the whole stream, so many medium arrays are limited
    // just like one huge one. With 1000 left, a first array of 600 passes and leaves 400, and a
    // second of 600 is refused. Must be called before items are allocated.
    bool TakeElements(std::int64_t count) {
        if (count < 0 || static_cast<std::uint64_t>(count) > elementBudget_)
            return Bad("arrays too large");
        elementBudget_ -= static_cast<std::size_t>(count);
        return true;
    }

    bool PrimitiveArray(Node*& out) {
        std::int32_t id = 0, length = 0;
        PrimitiveType p = PrimitiveType::None;
        if (!I32(id) || !I32(length) || !PrimitiveByte(p))
            return false;
        if (length < 0)
            return Bad("negative array length");
        int size = PrimitiveSize(p);
        // The product is taken in 64 bits, where a 31-bit length times a small width cannot
        // overflow. An Int32 array of length 1000 thus needs 4000 bytes left before anything is
        // allocated.
        if (static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(size) > Left())
            return Bad("stream ends early");
        if (!TakeElements(length))
            return false;
        out = graph_.NewArray(ArrayKind::SinglePrimitive, TypeRef::Of(p), {length});
        if (!Register(id, out))
            return false;
        out->items.resize(static_cast<std::size_t>(length));
        for (auto& item : out->items) {
            std::uint64_t bits = 0;
            // The result can be ignored because the size check above has already ensured that all
            // the bytes are there.
            Raw(size, bits);
            item = Value::Primitive(p, bits);
        }
        return true;
    }

    // Fills an already sized array from records, where one record may cover several elements. In
    // an array of 5, a null run of 3 at index 1 continues at index 4; a run of 5 there would
    // exceed the 4 elements left and fails.
    bool Elements(Node* a, int depth) {
        for (std::size_t i = 0; i < a->items.size();) {
            std::int64_t run = 1;
            if (!ValueRecord(depth, a, false, i, a->arrayKind != ArrayKind::SinglePrimitive, run))
                return false;
            if (run > static_cast<std::int64_t>(a->items.size() - i))
                return Bad("null run past the end of the array");
            i += static_cast<std::size_t>(run);
        }
        return true;
    }

    // Reads a one-dimensional array of objects (10) or strings (11). The length is limited by the
    // element budget and not by the bytes left, since a five-byte null run can stand for a great
    // many elements.
    bool SingleArray(std::uint8_t type, int depth, Node*& out) {
        std::int32_t id = 0, length = 0;
        if (!I32(id) || !I32(length))
            return false;
        if (length < 0)
            return Bad("negative array length");
        if (!TakeElements(length))
            return false;
        TypeRef element;
        element.kind = type == 0x10 ? BinaryType::Object : BinaryType::String;
        out = graph_.NewArray(type == 0x10 ? ArrayKind::SingleObject : ArrayKind::SingleString,
                              element, {length});
        if (!Register(id, out))
            return false;
        out->items.resize(static_cast<std::size_t>(length));
        return Elements(out, depth);
    }

    // Reads the general array record: kind, rank, one length per dimension, then the element type,
    // then the elements. Kinds 0, 1 and 2 are single, jagged and rectangular; higher ones are
    // refused.
    bool BinaryArray(int depth, Node*& out) {
        std::int32_t id = 0, rank = 0;
        std::uint8_t kind = 0;
        if (!I32(id) || !U8(kind) || !I32(rank))
            return false;
        if (kind > 2)
            return Bad("unsupported array kind");
        // Only a rectangular array may have more than one dimension, up to 32.
        if (rank < 1 || rank > 32 || (kind != 2 && rank != 1))
            return Bad("array rank out of range");
        std::vector<std::int32_t> lengths(static_cast<std::size_t>(rank));
        std::int64_t count = 1;
        for (auto& len : lengths) {
            if (!I32(len))
                return false;
            if (len < 0)
                return Bad("negative array length");
            count *= len;
            // Tested after each factor, so the product is stopped as soon as it passes the budget
            // and does not grow on through further dimensions. Lengths 2, 3 and 4 give 2, 6 and 24
            // elements, stored as one flat list.
            if (count > static_cast<std::int64_t>(elementBudget_))
                return Bad("arrays too large");
        }
        TypeRef element;
        if (!TypeByte(element.kind) || !Info(element))
            return false;
        // Primitive elements are packed without record types, so their total size is known and can
        // be checked at once. Other elements are records of varying size, and each checks its own
        // bytes as it is read.
        bool primitive = element.kind == BinaryType::Primitive;
        if (primitive && static_cast<std::uint64_t>(count) *
                                 static_cast<std::uint64_t>(PrimitiveSize(element.primitive)) >
                             Left())
            return Bad("stream ends early");
        if (!TakeElements(count))
            return false;
        ArrayKind ak = kind == 2   ? ArrayKind::Rectangular
                       : kind == 1 ? ArrayKind::Jagged
                                   : ArrayKind::Single;
        out = graph_.NewArray(ak, element, std::move(lengths));
        if (!Register(id, out))
            return false;
        out->items.resize(static_cast<std::size_t>(count));
        if (primitive) {
            int size = PrimitiveSize(element.primitive);
            for (auto& item : out->items) {
                std::uint64_t bits = 0;
                Raw(size, bits);
                item = Value::Primitive(element.primitive, bits);
            }
            return true;
        }
        return Elements(out, depth);
    }

    const std::uint8_t* data_;
    std::size_t size_;
    ReadLimits limits_;
    // Array elements the rest of the stream may still use; TakeElements lowers it.
    std::size_t elementBudget_;
    std::int32_t rootId_ = 0;
    Graph graph_;
    // Every object, string and array read so far by its id, used at the end to resolve references
    // and the root.
    std::unordered_map<std::int32_t, Node*> byId_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, Layout> layouts_;
    std::vector<Pending> pending_;
};

}  // namespace

// Writes the error only on failure and the consumed count only on success. The count is the offset
// just past the end record, so a caller can go on with data that follows the stream.
std::optional<Graph> NrbfReader::Read(std::span<const std::uint8_t> bytes, std::string* error,
                                      std::size_t* consumed, const ReadLimits& limits) {
    Parser p(bytes, limits);
    auto graph = p.Run();
    if (!graph && error)
        *error = p.error;
    if (graph && consumed)
        *consumed = p.pos;
    return graph;
}

}  // namespace engine::nrbf
