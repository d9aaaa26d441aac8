/*
 * Runs small CSV sheets through the reader and the table compiler, then parses the compiled bytes
 * with the generated protobuf classes, so the checks see what a reader of the table would get.
 * Refused sheets are checked by the start of the message, which gives line and column, and by a
 * phrase of the reason. Sheets with a repeated key compile but carry a warning.
 */
#include "tools/tablec/TableCompiler.h"

#include <gtest/gtest.h>

#include <string>

#include "proto/GomokuNpc.pb.h"
#include "proto/Language.pb.h"

namespace {

using tablec::CompileTable;
using tablec::ReadCsv;

// The sheet must be well-formed CSV, since the tests here are about the compile step. A reading
// failure is an EXPECT because gtest allows ASSERT only in functions that return void.
tablec::CompileResult Compile(const std::string& sheet, const std::string& table = "GomokuNpc",
                              const std::string& columns = "") {
    const auto csv = ReadCsv(sheet);
    EXPECT_TRUE(csv.ok) << csv.error;
    tablec::CompileOptions options;
    options.columns = tablec::ParseColumns(columns);
    return CompileTable(tablec::FindTable(table), csv.rows, options);
}

// Key 3 stands before key 1, so a compiler that sorted by key would fail here. The quoted comma
// must stay inside the name, and -7 must keep its sign.
TEST(TableCompilerTest, RowsKeepSheetOrderAndTypes) {
    const auto r = Compile(
        "mID,mName,mUnlockPrice,mUnlockUnit,mSkill\n"
        "3,pebble,0,coin,-7\n"
        "1,\"kuro, master\",50,gem,99\n");
    ASSERT_TRUE(r.ok) << r.error;
    Tessaro::GomokuNpc table;
    ASSERT_TRUE(table.ParseFromString(r.bytes));
    // The size is asserted first because the indexed accessors below need both rows to exist.
    ASSERT_EQ(table.mszdatalist_size(), 2);
    EXPECT_EQ(table.mszdatalist(0).mid(), 3);
    EXPECT_EQ(table.mszdatalist(0).mskill(), -7);
    EXPECT_EQ(table.mszdatalist(1).mname(), "kuro, master");
    EXPECT_EQ(table.mszdatalist(1).munlockprice(), 50);
    EXPECT_EQ(table.mszdatalist(1).munlockunit(), "gem");
}

// Three things are skipped: the column whose header starts with #, the row whose first cell starts
// with #, and the row of empty cells. Row 1 itself stays, and its empty price and name read back
// as the defaults 0 and "".
TEST(TableCompilerTest, EmptyCellsNotesAndBlankRowsAreLeftOut) {
    const auto r = Compile(
        "mID,#designer note,mUnlockPrice,mName\n"
        "1,free opponent,,\n"
        "# a row of notes,,,\n"
        ",,,\n"
        "2,,20,golem\n");
    ASSERT_TRUE(r.ok) << r.error;
    Tessaro::GomokuNpc table;
    ASSERT_TRUE(table.ParseFromString(r.bytes));
    ASSERT_EQ(table.mszdatalist_size(), 2);
    EXPECT_EQ(table.mszdatalist(0).munlockprice(), 0);
    EXPECT_EQ(table.mszdatalist(0).mname(), "");
    EXPECT_EQ(table.mszdatalist(1).mname(), "golem");
}

TEST(TableCompilerTest, ColumnsTakeOneLanguageOutOfTheSheet) {
    const std::string sheet =
        "mID,#key,EN,FR\n"
        "1,KEY_YES,Yes,Oui\n"
        "2,KEY_NO,No,\n";
    // mID fills the field of the same name, and the FR column fills mValue. EN is not listed, so
    // it is not taken. The empty FR cell of row 2 gives an empty value but does not drop the row.
    const auto r = Compile(sheet, "Language", "mID,FR=mValue");
    ASSERT_TRUE(r.ok) << r.error;
    Tessaro::Language fr;
    ASSERT_TRUE(fr.ParseFromString(r.bytes));
    ASSERT_EQ(fr.mszdatalist_size(), 2);
    EXPECT_EQ(fr.mszdatalist(0).mvalue(), "Oui");
    EXPECT_EQ(fr.mszdatalist(1).mvalue(), "");

    const auto missing = Compile(sheet, "Language", "mID,DE=mValue");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("no column \"DE\""), std::string::npos) << missing.error;
}

TEST(TableCompilerTest, RepeatedKeyWarnsAndKeepsBothRows) {
    const auto r = Compile("mID,mName\n1,a\n1,b\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.rowCount, 2);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].rfind("3:1:", 0), 0u) << r.warnings[0];
}

struct BadSheet {
    const char* name;
    std::string sheet;
    std::string where;   // "line:column:"
    std::string reason;  // part of the message
};

TEST(TableCompilerTest, BadSheetNamesLineAndColumn) {
    const std::vector<BadSheet> cases = {
        {"word in a number", "mID,mName,mSkill\n1,a,10\n2,b,ten\n", "3:3:", "mSkill"},
        {"number too large", "mID,mSkill\n1,2147483648\n", "2:2:", "int32"},
        {"fraction in a number", "mID,mSkill\n1,2.5\n", "2:2:", "whole number"},
        {"unknown field", "mID,mSkil\n1,2\n", "1:2:", "no field named \"mSkil\""},
        {"field named twice", "mID,mName,mName\n", "1:3:", "named twice"},
        {"cell without header", "mID,mName\n1,a,extra\n", "2:3:", "no column header"},
        {"not utf-8", "mID,mName\n1,\xC3\x28\n", "2:2:", "not UTF-8"},
        {"bad cell after a multi-line cell", "mID,mName,mSkill\n1,\"a\nb\",x\n", "3:3:", "mSkill"},
    };
    for (const auto& c : cases) {
        const auto r = Compile(c.sheet);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.error.rfind(c.where, 0), 0u) << c.name << ": " << r.error;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(TableCompilerTest, OnlyTableMessagesAreAccepted) {
    EXPECT_NE(tablec::FindTable("GomokuNpc"), nullptr);
    EXPECT_NE(tablec::FindTable("Tessaro.Language"), nullptr);
    EXPECT_EQ(tablec::FindTable("NoSuchTable"), nullptr);
    const auto csv = ReadCsv("mID\n1\n");
    // This descriptor exists but is not a table, and passing it directly goes round FindTable, so
    // CompileTable itself has to refuse it.
    const auto r = CompileTable(Tessaro::GomokuNpcItem::descriptor(), csv.rows, {});
    EXPECT_FALSE(r.ok);
}

}  // namespace
