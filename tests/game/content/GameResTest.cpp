/*
 * Checks how encoded tables become keyed rows in the game's table store. A test puts bytes into
 * the fake resources, loads them under a message type and a row type, and reads the rows back by
 * row type or by the row type's name. Storage is per row type, so loading two tables with the same
 * row type affects one entry. A load that fails returns false and leaves what was stored before.
 */
#include "game/content/GameRes.h"

#include <gtest/gtest.h>

#include "proto/GomokuNpc.pb.h"
#include "proto/Language.pb.h"
#include "tests/game/content/FakeResources.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

using Tessaro::GameRes;
using Tessaro::GomokuNpc;
using Tessaro::GomokuNpcItem;
using Tessaro::Language;
using Tessaro::LanguageItem;

class GameResTest : public testing_support::EngineTest {
protected:
    // The returned row belongs to the table message, so it must not be used after the table is
    // gone.
    static GomokuNpcItem* AddNpc(GomokuNpc& t, int id, const std::string& name) {
        auto* row = t.add_mszdatalist();
        row->set_mid(id);
        row->set_mname(name);
        return row;
    }

    // Installed when the fixture is constructed, so the fake loader is in place before a test body
    // runs.
    content_testing::FakeResources res;
    testing_support::LogCapture log;
};

TEST_F(GameResTest, LaterRowWithTheSameKeyWinsAndKeepsThePlace) {
    GomokuNpc t;
    AddNpc(t, 5, "first");
    AddNpc(t, 2, "other");
    // Key 5 occurs twice. The later row replaces the content but takes over the first one's
    // position, so the order is 5, 2 and not 2, 5.
    AddNpc(t, 5, "second");
    res.PutTable("GomokuNpc", t);

    ASSERT_TRUE((GameRes::Instance()->LoadData<GomokuNpc, GomokuNpcItem>("GomokuNpc")));
    auto rows = GameRes::Instance()->GetData<GomokuNpcItem>();
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    const GameRes::AnyRowTable* stored = GameRes::Instance()->GetData("GomokuNpcItem");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Find(5).get(), rows->Find(5).get());  // the copy shares the rows
    EXPECT_EQ(rows->Find(5)->mname(), "second");
    EXPECT_EQ(rows->at(0).first, 5);  // table order is that of the first appearance
    EXPECT_EQ(rows->at(1).first, 2);
}

TEST_F(GameResTest, FieldMissingFromARowReadsZeroAndUnknownFieldsAreSkipped) {
    // Written by hand in the wire format: row {mID=3, field 99 = "x", mSkill=-1}; no field 7.
    std::string row;
    // A tag is the field number times 8 plus the wire type: field 1 as varint is 0x08, and field
    // 12 is 96, or 0x60. Field 99 with a length is 794, which needs two varint bytes, 0x9a 0x06.
    row += '\x08';
    row += '\x03';           // field 1 varint 3
    row += "\x9a\x06\x01x";  // field 99, length 1, "x" (not a field of the row)
    row += '\x60';           // field 12 varint
    row += std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 10);  // -1 takes ten bytes
    std::string table = "\x0a";
    // The row has 2 + 4 + 1 + 10 = 17 bytes. A length below 128 fits into one varint byte, so the
    // cast is enough; a longer row would need a real varint.
    table += static_cast<char>(row.size());
    table += row;
    res.PutBytes("CsvBin/GomokuNpc", table);

    ASSERT_TRUE((GameRes::Instance()->LoadData<GomokuNpc, GomokuNpcItem>("GomokuNpc")));
    auto rows = GameRes::Instance()->GetData<GomokuNpcItem>();
    ASSERT_TRUE(rows.has_value());
    auto npc = rows->Find(3);
    ASSERT_NE(npc, nullptr);
    // Absent fields read as the type's default, zero or an empty string, so a reader cannot tell
    // them from stored defaults.
    EXPECT_EQ(npc->munlockprice(), 0);
    EXPECT_EQ(npc->munlockunit(), "");
    EXPECT_EQ(npc->mskill(), -1);
}

TEST_F(GameResTest, MissingTableLogsAndStaysAbsent) {
    EXPECT_FALSE((GameRes::Instance()->LoadData<GomokuNpc, GomokuNpcItem>("GomokuNpc")));
    EXPECT_EQ(log.Count("GomokuNpc is not exist !!!"), 1);
    EXPECT_FALSE(GameRes::Instance()->GetData<GomokuNpcItem>().has_value());
    // Both ways of asking report absence in their own form: an empty optional by type, a null
    // pointer by name.
    EXPECT_EQ(GameRes::Instance()->GetData("GomokuNpcItem"), nullptr);
}

TEST_F(GameResTest, ResourceOfAnotherKindIsRefusedWithAWarning) {
    res.PutPicture("CsvBin/GomokuNpc");
    EXPECT_FALSE((GameRes::Instance()->LoadData<GomokuNpc, GomokuNpcItem>("GomokuNpc")));
    ASSERT_EQ(log.Count("LoadData GomokuNpc Error !!!  Please Check FileName!!!"), 1);
    EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Warning);
    EXPECT_FALSE(GameRes::Instance()->GetData<GomokuNpcItem>().has_value());
}

TEST_F(GameResTest, DamagedTableIsRefusedWholeAndKeepsTheStoredOne) {
    GomokuNpc good;
    AddNpc(good, 1, "kept");
    res.PutTable("GomokuNpc", good);
    ASSERT_TRUE((GameRes::Instance()->LoadData<GomokuNpc, GomokuNpcItem>("GomokuNpc")));

    // The row announces 0x7f = 127 bytes, but only one follows. The explicit length of 3 gives the
    // exact size of the damaged data.
    res.PutBytes("CsvBin/Broken", std::string("\x0a\x7f\x08", 3));  // row longer than the data
    EXPECT_FALSE((GameRes::Instance()->LoadData<GomokuNpc, GomokuNpcItem>("Broken")));
    EXPECT_TRUE(log.Contains("LoadData Broken: the table cannot be decoded"));
    auto rows = GameRes::Instance()->GetData<GomokuNpcItem>();
    ASSERT_TRUE(rows.has_value());
    // Broken has the same row type as the good table, so a partial load would have shown up in
    // this entry.
    EXPECT_EQ(rows->Find(1)->mname(), "kept");
}

TEST_F(GameResTest, SecondTableOfTheSameRowTypeReplacesTheFirstUnlessMerged) {
    // Builds a Language table from pairs of id and text.
    auto lang = [](std::initializer_list<std::pair<int, const char*>> rows) {
        Language t;
        for (auto [id, text] : rows) {
            auto* r = t.add_mszdatalist();
            r->set_mid(id);
            r->set_mvalue(text);
        }
        return t;
    };
    res.PutTable("Language_EN", lang({{1, "Yes"}, {2, "No"}}));
    res.PutTable("Language_FR", lang({{1, "Oui"}}));
    GameRes& g = *GameRes::Instance();

    ASSERT_TRUE((g.LoadData<Language, LanguageItem>("Language_EN")));
    auto english = g.GetData<LanguageItem>();
    ASSERT_TRUE((g.LoadData<Language, LanguageItem>("Language_FR")));
    auto french = g.GetData<LanguageItem>();
    ASSERT_EQ(french->size(), 1u);
    EXPECT_EQ(french->Find(1)->mvalue(), "Oui");
    // The copy taken before is untouched by the replacement.
    ASSERT_EQ(english->size(), 2u);
    EXPECT_EQ(english->Find(1)->mvalue(), "Yes");

    // The last argument asks for merging into the stored French table. Key 1 is overwritten with
    // "Yes" in its old place and key 2 is appended, which makes two rows.
    ASSERT_TRUE((g.LoadData<Language, LanguageItem>("Language_EN", "mID", true)));
    auto merged = g.GetData<LanguageItem>();
    ASSERT_EQ(merged->size(), 2u);
    EXPECT_EQ(merged->Find(1)->mvalue(), "Yes");
    EXPECT_EQ(merged->at(0).first, 1);
}

TEST_F(GameResTest, KeyFieldThatIsNotAnIntegerIsRefused) {
    GomokuNpc t;
    AddNpc(t, 1, "a");
    res.PutTable("GomokuNpc", t);
    // mName exists but holds text and mNope does not exist at all. Both fail, and nothing is
    // stored.
    EXPECT_FALSE((GameRes::Instance()->LoadData<GomokuNpc, GomokuNpcItem>("GomokuNpc", "mName")));
    EXPECT_FALSE((GameRes::Instance()->LoadData<GomokuNpc, GomokuNpcItem>("GomokuNpc", "mNope")));
    EXPECT_FALSE(GameRes::Instance()->GetData<GomokuNpcItem>().has_value());
}

}  // namespace
