/*
 * Checks how PlayerPrefsExtend spreads values over flat PlayerPrefs entries. The type's name
 * decides the kind of entry, or that there is none, and the key is built from the given name:
 * "M.id" for a record's field, "L" for a list's count and "L0.a" for a field of its first element.
 * Records list their fields in VisitFields, and saving, reading and deleting all work from the
 * record type. Most tests write through the extension and read the plain store, so the key layout
 * itself is fixed and not just the round trip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/services/prefs/PlayerPrefs.h"
#include "game/foundation/settings/PlayerPrefsExtend.h"
#include "tests/game/foundation/settings/PrefsFixture.h"
#include "tests/support/LogCapture.h"

using engine::PlayerPrefs;
using engine::PrefKind;
using Tessaro::PlayerPrefsExtend;

namespace {

// The smallest record with two storable fields. It serves as a single value, as a list element and
// as a field nested in Mixed.
struct Pair {
    static constexpr std::string_view kRecordName = "Pair";
    std::int32_t a = 0;
    std::string b;
    // A template over the visitor, so one list of fields serves every operation. A field left out
    // here would be neither saved nor read nor deleted.
    template <class V>
    void VisitFields(V& v) {
        v.Field("a", a);
        v.Field("b", b);
    }
};

struct Base {
    static constexpr std::string_view kRecordName = "Base";
    std::int32_t id = 0;
    template <class V>
    void VisitFields(V& v) {
        v.Field("id", id);
    }
};

// Fields of every kind, and fields of no kind that must be skipped.
struct Mixed : Base {
    // Hides the constant inherited from Base, so Mixed goes by its own record name.
    static constexpr std::string_view kRecordName = "Mixed";
    float scale = 0;
    std::int64_t big = 0;
    std::uint32_t count = 0;
    bool flag = true;             // "Boolean": no kind
    double ratio = 0.5;           // "Double": no kind
    std::vector<int> list{1, 2};  // a list: no kind
    Pair nested{7, "n"};          // a record: no kind
    template <class V>
    void VisitFields(V& v) {
        // The base part is visited as a reference to this same object, so reading fills it in
        // place. Its field is stored as "M.id", with no level for Base in the key.
        v.Base("Base", static_cast<Base&>(*this));
        v.Field("scale", scale);
        v.Field("big", big);
        v.Field("count", count);
        v.Field("flag", flag);
        v.Field("ratio", ratio);
        v.Field("list", list);
        v.Field("nested", nested);
    }
};

}  // namespace

class PlayerPrefsExtendTest : public PrefsFixture {};

TEST_F(PlayerPrefsExtendTest, TypeNamesChooseTheEntryKind) {
    // Writing and reading have separate columns because the rules differ: EnProjectile is written
    // as an integer but not read, and StringBuilder is read but not written.
    struct Case {
        const char* typeName;
        std::optional<PrefKind> write;
        std::optional<PrefKind> read;
    };
    const Case cases[] = {
        {"Int32", PrefKind::Int, PrefKind::Int},
        {"Int", PrefKind::Int, PrefKind::Int},
        {"Int64", PrefKind::Int, PrefKind::Int},
        {"uInt", PrefKind::Int, PrefKind::Int},
        {"EnProjectile", PrefKind::Int, std::nullopt},
        {"Float", PrefKind::Float, PrefKind::Float},
        {"String", PrefKind::String, PrefKind::String},
        {"StringBuilder", std::nullopt, PrefKind::String},
        {"Single", std::nullopt, std::nullopt},
        {"Boolean", std::nullopt, std::nullopt},
        {"int32", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    // Names match by exact case: "Int32" has a kind and "int32" has none. Nor does "Single",
    // although that is .NET's own name for a float.
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerPrefsExtend::KindForWrite(c.typeName), c.write) << c.typeName;
        EXPECT_EQ(PlayerPrefsExtend::KindForRead(c.typeName), c.read) << c.typeName;
    }
    EXPECT_EQ(Tessaro::PrefsTypeNameOf<std::int32_t>, "Int32");
    EXPECT_EQ(Tessaro::PrefsTypeNameOf<float>, "Float");
    EXPECT_EQ(Tessaro::PrefsTypeNameOf<std::string>, "String");
    EXPECT_EQ(Tessaro::PrefsTypeNameOf<Pair>, "Pair");
    // bool maps to the empty name, which the last row of the table gives no kind. That is why bool
    // values are skipped.
    EXPECT_EQ(Tessaro::PrefsTypeNameOf<bool>, "");
}

TEST_F(PlayerPrefsExtendTest, ValuesOfAKindGoUnderTheNameItself) {
    PlayerPrefsExtend::Save("GDPRTip", std::string("true"));
    PlayerPrefsExtend::Save("Level", std::int32_t{12});
    PlayerPrefsExtend::Save("Scale", 1.25f);
    PlayerPrefsExtend::Save("Skipped", true);
    EXPECT_EQ(PlayerPrefs::GetString("GDPRTip", ""), "true");
    EXPECT_EQ(PlayerPrefs::KindOf("Level"), PrefKind::Int);
    EXPECT_EQ(PlayerPrefs::GetFloat("Scale", 0), 1.25f);
    // A value of no kind is passed over without an entry, so a caller can't learn from the store
    // that it was ever given.
    EXPECT_FALSE(PlayerPrefs::HasKey("Skipped"));
    EXPECT_EQ(PlayerPrefsExtend::GetValue<std::string>("GDPRTip"), "true");
    EXPECT_EQ(PlayerPrefsExtend::GetValue<std::int32_t>("Level"), 12);
    EXPECT_EQ(PlayerPrefsExtend::GetValue<float>("Scale"), 1.25f);
    // Absent entries read 0, 0 and "".
    EXPECT_EQ(PlayerPrefsExtend::GetValue<std::string>("Absent"), "");
    EXPECT_EQ(PlayerPrefsExtend::GetValue<std::int32_t>("Absent"), 0);
    EXPECT_EQ(PlayerPrefsExtend::GetValue<float>("Absent"), 0.0f);
}

TEST_F(PlayerPrefsExtendTest, RecordsWriteEachFieldOfAKindUnderNameDotField) {
    Mixed m;
    m.id = 5;
    m.scale = 0.5f;
    m.big = -40;
    m.count = 3000000000u;  // beyond 32 bits: refused, not cut short
    testing_support::LogCapture log;
    PlayerPrefsExtend::Save("M", m);
    // An entry holds a signed 32-bit number, at most 2147483647. Cut to 32 bits, 3000000000 would
    // come back as -1294967296, so it is refused and the full key is logged.
    EXPECT_TRUE(log.Contains("\"M.count\" not written"));
    EXPECT_EQ(PlayerPrefs::GetInt("M.id", -1), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("M.scale", -1), 0.5f);
    // A 64-bit field is stored as long as its value fits. It is the value that decides here, not
    // the width of the type.
    EXPECT_EQ(PlayerPrefs::GetInt("M.big", 0), -40);
    // The record has no entry under its bare name, and "M.nested.a" is missing because saving does
    // not descend into a nested record.
    for (const char* key :
         {"M", "M.count", "M.flag", "M.ratio", "M.list", "M.nested", "M.nested.a"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;

    Mixed back = PlayerPrefsExtend::GetValue<Mixed>("M");
    EXPECT_EQ(back.id, 5);
    EXPECT_EQ(back.scale, 0.5f);
    EXPECT_EQ(back.big, -40);
    EXPECT_EQ(back.count, 0u);  // absent: reads 0
    // Fields of no kind keep their initial values.
    EXPECT_TRUE(back.flag);
    // The initial values are not zero, so a reader that reset skipped fields would be caught here.
    // Compare count above, which has a kind and so is set to 0.
    EXPECT_EQ(back.ratio, 0.5);
    EXPECT_EQ(back.list, (std::vector<int>{1, 2}));
    EXPECT_EQ(back.nested.a, 7);
}

TEST_F(PlayerPrefsExtendTest, ListsUseNamePlusIndexAndTheCountUnderTheName) {
    // The index follows the name directly and the dot comes only before the field: "L" + "0" +
    // ".a" is "L0.a".
    PlayerPrefsExtend::SaveList("L", std::vector<Pair>{{1, "x"}, {2, "y"}});
    EXPECT_EQ(PlayerPrefs::GetInt("L", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("L0.a", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetString("L0.b", ""), "x");
    EXPECT_EQ(PlayerPrefs::GetInt("L1.a", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetString("L1.b", ""), "y");
    // An element that is a record has no entry of its own, just as a single record has none.
    EXPECT_FALSE(PlayerPrefs::HasKey("L0"));
    EXPECT_FALSE(PlayerPrefs::HasKey("L.0.a"));

    auto pairs = PlayerPrefsExtend::GetValueList<Pair>("L");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].a, 2);
    EXPECT_EQ(pairs[1].b, "y");

    PlayerPrefsExtend::SaveList("V", std::vector<std::int32_t>{10, 20, 30});
    // Elements of a plain kind sit directly under name and index, so the third one is "V2".
    EXPECT_EQ(PlayerPrefs::GetInt("V2", 0), 30);
    EXPECT_EQ(PlayerPrefsExtend::GetValueList<std::int32_t>("V"),
              (std::vector<std::int32_t>{10, 20, 30}));
}

TEST_F(PlayerPrefsExtendTest, EmptyListWritesOnlyTheCountAndUnwrittenListsReadEmpty) {
    PlayerPrefsExtend::SaveList("E", std::vector<Pair>{});
    EXPECT_EQ(PlayerPrefs::KindOf("E"), PrefKind::Int);
    // The stored 0 is told from a missing entry by the fallback of -1. Both read back as an empty
    // list.
    EXPECT_EQ(PlayerPrefs::GetInt("E", -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("E0.a"));
    EXPECT_TRUE(PlayerPrefsExtend::GetValueList<Pair>("E").empty());
    EXPECT_TRUE(PlayerPrefsExtend::GetValueList<Pair>("NeverWritten").empty());
    // A damaged count neither reads millions of entries nor a negative number of them.
    PlayerPrefs::SetInt("Huge", 2000000000);
    PlayerPrefs::SetInt("Negative", -3);
    testing_support::LogCapture log;
    // The list is refused as a whole and the claimed count is logged. It is not cut down to some
    // smaller number of elements.
    EXPECT_TRUE(PlayerPrefsExtend::GetValueList<Pair>("Huge").empty());
    EXPECT_TRUE(log.Contains("claims 2000000000 elements"));
    // Turned into an unsigned size, -3 would be an enormous count, so negative counts need their
    // own check.
    EXPECT_TRUE(PlayerPrefsExtend::GetValueList<Pair>("Negative").empty());
}

TEST_F(PlayerPrefsExtendTest, DelRemovesTheFieldEntriesButNotTheNameItself) {
    PlayerPrefsExtend::Save("P", Pair{4, "four"});
    PlayerPrefs::SetInt("P", 1);
    PlayerPrefs::SetInt("P.other", 1);
    // Del goes by the fields of the given type and not by the "P." prefix. That leaves "P.other",
    // which Pair doesn't have, and the bare "P" in place.
    PlayerPrefsExtend::Del<Pair>("P");
    EXPECT_FALSE(PlayerPrefs::HasKey("P.a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("P.b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("P"));
    EXPECT_TRUE(PlayerPrefs::HasKey("P.other"));
    PlayerPrefsExtend::Del<Mixed>("Nothing");  // absent fields: nothing happens
}

TEST_F(PlayerPrefsExtendTest, SingleEntryStepsAnswerWhetherTheyCould) {
    // The key is the name, a dot and the field, here "S.x".
    EXPECT_TRUE(PlayerPrefsExtend::SetValue("Int", "S", "x", 3));
    EXPECT_EQ(PlayerPrefs::GetInt("S.x", 0), 3);
    // With an empty field the dot is dropped too, and the entry goes under "S" itself.
    EXPECT_TRUE(PlayerPrefsExtend::SetValue("String", "S", "", 42));  // the value's text
    EXPECT_EQ(PlayerPrefs::GetString("S", ""), "42");
    EXPECT_FALSE(PlayerPrefsExtend::SetValue("Boolean", "S", "y", 1));
    // The type name asks for an integer but the value is text. Nothing is converted, and the
    // refused call leaves no entry.
    EXPECT_FALSE(PlayerPrefsExtend::SetValue("Int32", "S", "z", std::string("text")));
    EXPECT_FALSE(PlayerPrefs::HasKey("S.y"));
    EXPECT_FALSE(PlayerPrefs::HasKey("S.z"));

    std::string text = "before";
    // Reads the entry written as String above, since both names lead to the same kind when
    // reading.
    EXPECT_TRUE(PlayerPrefsExtend::GetValue("StringBuilder", "S", "", text));
    EXPECT_EQ(text, "42");
    int n = -1;
    EXPECT_FALSE(PlayerPrefsExtend::GetValue("EnProjectile", "S", "x", n));
    // A refused read leaves the caller's variable alone, so its earlier value can serve as a
    // default.
    EXPECT_EQ(n, -1);
    // The same key now answers, so it was the type name that stopped the read before and not a
    // missing entry.
    EXPECT_TRUE(PlayerPrefsExtend::GetValue("Int32", "S", "x", n));
    EXPECT_EQ(n, 3);
}

TEST_F(PlayerPrefsExtendTest, ValuesSurviveARestart) {
    PlayerPrefsExtend::SaveList("L", std::vector<Pair>{{1, "x"}, {2, "y"}});
    PlayerPrefsExtend::Save("GDPRTip", std::string("true"));
    Restart();
    // The length comes from the stored count, so this shows that the count survived along with the
    // elements.
    EXPECT_EQ(PlayerPrefsExtend::GetValueList<Pair>("L").size(), 2u);
    EXPECT_EQ(PlayerPrefsExtend::GetValue<std::string>("GDPRTip"), "true");
}
