// The reader on damaged, foreign and hand-made hostile streams: always a refusal or a graph,
// never a crash, a hang or an unbounded allocation.

#include <gtest/gtest.h>

#include <memory>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/Record.h"
#include "tests/engine/serial/GoldenFiles.h"
#include "tests/engine/serial/SnapshotRecords.h"

using namespace nrbf_test;
namespace nrbf = engine::nrbf;

namespace {

// Builds streams byte by byte.
struct Bytes {
    // Each method appends to this buffer and returns the object, so a stream is written as one
    // chain in the order of its bytes.
    std::vector<std::uint8_t> b;
    Bytes& U8(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& I32(std::int32_t v) {
        // Writes the lowest byte first, as the format requires. The cast to unsigned makes the
        // shift plain for negative values: -2 becomes FE FF FF FF.
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The format stores a length seven bits at a time, with the high bit meaning that more
    // follows. One byte is therefore enough up to 127 characters, and longer strings must not be
    // passed here.
    Bytes& Str(std::string_view s) {
        U8(static_cast<std::uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Names object 1 as the root and gives format version 1.0, so a stream that should read needs
    // an object with id 1.
    Bytes& Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0); }
    Bytes& Library(std::int32_t id) { return U8(0x0C).I32(id).Str("Lib"); }
    // A class "Tessaro.Chain" with one member "next" of its own type.
    Bytes& ChainClass(std::int32_t id) {
        // The final two numbers both name library 2, for the member's type and for the class
        // itself, so Library(2) has to come first. The record ends before the member's value,
        // which the caller must append.
        return U8(0x05)
            .I32(id)
            .Str("Tessaro.Chain")
            .I32(1)
            .Str("next")
            .U8(4)
            .Str("Tessaro.Chain")
            .I32(2)
            .I32(2);
    }
};

// Each link is owned by the one before it, so binding goes one level deeper per link; the cyclic
// test depends on that.
struct Chain {
    static constexpr std::string_view kRecordName = "Chain";
    std::unique_ptr<Chain> next;
    template <class V>
    void VisitFields(V& v) {
        v.Field("next", next);
    }
};

// The reason must appear in the error text. A stream that is refused for some other cause fails
// the test, which keeps each case aimed at its own check.
void ExpectRefused(const std::vector<std::uint8_t>& stream, const char* why) {
    std::string error;
    EXPECT_FALSE(nrbf::NrbfReader::Read(stream, &error)) << why;
    EXPECT_NE(error.find(why), std::string::npos) << "error was: " << error;
}

}  // namespace

TEST(NrbfHostileInputTest, HandMadeStreamsAreRefusedWithAReason) {
    struct Case {
        const char* name;
        Bytes stream;
        const char* why;
    };
    std::vector<Case> cases;
    cases.push_back(
        {"foreign", Bytes{{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
         "not a serialization header"});
    cases.push_back(
        {"version 2", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(0x0B), "format version"});
    // The length bytes FF FF 03 decode to 127 + 127 * 128 + 3 * 16384 = 65535, but no text
    // follows.
    cases.push_back({"string length past the end",
                     Bytes().Header().U8(0x06).I32(1).U8(0xff).U8(0xff).U8(0x03), "ends early"});
    // Five groups of seven set bits make a 35 bit number, more than a 32 bit length can hold.
    cases.push_back({"string length too wide",
                     Bytes().Header().U8(0x06).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f),
                     "out of range"});
    // The array claims over two billion integers and the stream stops right after the element
    // type, so the length has to be held against the bytes that remain before memory is reserved.
    cases.push_back(
        {"huge int[]", Bytes().Header().U8(0x0F).I32(1).I32(0x7fffffff).U8(8), "ends early"});
    // A null run fills any number of elements from five bytes, so the remaining input gives no
    // limit here. The refusal has to come from a bound on the array size itself.
    cases.push_back({"huge null run",
                     Bytes()
                         .Header()
                         .U8(0x07)
                         .I32(1)
                         .U8(0)
                         .I32(1)
                         .I32(0x7fffffff)
                         .U8(1)
                         .U8(0x0E)
                         .I32(0x7fffffff)
                         .U8(0x0B),
                     "arrays too large"});
    // 0x10000 * 0x10000 is 2^32, which wraps to 0 in 32 bits, so the product of the lengths must
    // be checked in a wider type.
    cases.push_back(
        {"huge rectangle",
         Bytes().Header().U8(0x07).I32(1).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(0).U8(8),
         "arrays too large"});
    cases.push_back(
        {"negative length", Bytes().Header().U8(0x0F).I32(1).I32(-5).U8(8), "negative"});
    cases.push_back({"member count", Bytes().Header().U8(0x04).I32(1).Str("X").I32(0x7fffffff),
                     "member count"});
    cases.push_back({"unknown layout", Bytes().Header().U8(0x01).I32(1).I32(7).U8(0x0B),
                     "unknown class layout"});
    // Leaves out Library(2), which the class record refers to.
    cases.push_back({"unknown library", Bytes().Header().ChainClass(1), "unknown library"});
    cases.push_back({"missing reference",
                     Bytes().Header().Library(2).ChainClass(1).U8(0x09).I32(99).U8(0x0B),
                     "missing object 99"});
    // The only object has id 5, while the header names 1 as the root.
    cases.push_back({"no root", Bytes().Header().U8(0x06).I32(5).Str("x").U8(0x0B),
                     "root object 1 is missing"});
    cases.push_back({"id twice",
                     Bytes().Header().U8(0x06).I32(1).Str("x").U8(0x06).I32(1).Str("y").U8(0x0B),
                     "given twice"});
    cases.push_back({"null run in a member",
                     Bytes().Header().Library(2).ChainClass(1).U8(0x0D).U8(3).U8(0x0B),
                     "null run outside"});
    // The array has two elements and the null run claims three.
    cases.push_back(
        {"run past the array",
         Bytes().Header().U8(0x07).I32(1).U8(0).I32(1).I32(2).U8(1).U8(0x0D).U8(3).U8(0x0B),
         "past the end"});
    cases.push_back({"bad record", Bytes().Header().U8(0x2A), "unexpected record type 42"});
    cases.push_back(
        {"bad primitive", Bytes().Header().U8(0x0F).I32(1).I32(1).U8(18), "unsupported primitive"});
    {
        // Records in place inside records, far deeper than any real file.
        Bytes deep;
        deep.Header().Library(2).ChainClass(1);
        // Each record reuses the layout of object 1 and stands in place as the "next" of the one
        // before, giving 101 nested objects. The ids run from -2 to -101, so none repeats and the
        // depth is the sole reason for refusal.
        for (int i = 0; i < 100; ++i)
            deep.U8(0x01).I32(-2 - i).I32(1);
        // The null closes the innermost member, which leaves the stream well formed apart from its
        // depth.
        deep.U8(0x0A).U8(0x0B);
        cases.push_back({"deep nesting", deep, "nested too deeply"});
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.stream.b, c.why);
    }
}

// A graph whose object refers to itself reads as a graph, but binding it to records stops at
// the depth bound instead of recursing forever.
TEST(NrbfHostileInputTest, CyclicReferencesDoNotRecurseForever) {
    Bytes cyclic;
    // The value of "next" is a reference to id 1, the very object that holds it.
    cyclic.Header().Library(2).ChainClass(1).U8(0x09).I32(1).U8(0x0B);
    // Reading succeeds because a reference is a link to an existing node and needs no descent; the
    // depth bound comes into play when the records are built.
    ASSERT_TRUE(nrbf::NrbfReader::Read(cyclic.b));
    std::string error;
    EXPECT_FALSE(nrbf::Deserialize<Chain>(cyclic.b, &error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

// Every byte of every golden file replaced by a few values: the reader and the record binding
// either refuse or succeed (the sanitizer run checks that nothing reads out of bounds).
TEST(NrbfHostileInputTest, DamagedGoldenFilesNeverCrash) {
    int refused = 0, read = 0;
    for (const auto& file : GoldenFiles()) {
        auto original = Golden(file);
        for (std::size_t i = 0; i < original.size(); ++i) {
            // One value sets all the bits and the other flips the lowest. A byte that is already
            // 0xff is skipped for the first, since nothing would change.
            for (std::uint8_t v : {std::uint8_t(0xff), std::uint8_t(original[i] ^ 0x01)}) {
                if (v == original[i])
                    continue;
                // A fresh copy each time keeps the damage to a single byte.
                auto damaged = original;
                damaged[i] = v;
                auto graph = nrbf::NrbfReader::Read(damaged);
                if (!graph) {
                    ++refused;
                    continue;
                }
                // Both bindings are tried whatever the root type is, and their results are
                // dropped: a refusal is as good as a record here.
                ++read;
                (void)nrbf::FromGraph<MineGameSnapshot>(*graph);
                (void)nrbf::FromGraph<SudokuGameSnapshot>(*graph);
            }
        }
    }
    // Both counters must move, or the loop would have exercised just one of the two outcomes.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);  // changed values inside primitives still read
}
