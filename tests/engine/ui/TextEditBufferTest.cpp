/*
 * Checks cursor movement, deletion and the length limit of a text buffer that counts in visible
 * characters, not bytes. Each test edits a fresh buffer and compares the resulting text; the edit
 * calls return whether they changed anything.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextEditBuffer.h"

namespace {

using engine::TextEditBuffer;

TEST(TextEditBufferTest, TypesAtTheCursorAndMovesByCharacters) {
    TextEditBuffer b;
    EXPECT_TRUE(b.Insert("héllo"));
    b.Left();
    b.Left();
    // Two steps left from the end of "héllo" put the cursor after "hél", although é takes two
    // bytes.
    EXPECT_TRUE(b.Insert("X"));
    EXPECT_EQ(b.Text(), "hélXlo");
    b.Home();
    EXPECT_TRUE(b.Delete());
    EXPECT_EQ(b.Text(), "élXlo");
    b.End();
    EXPECT_TRUE(b.Backspace());
    EXPECT_EQ(b.Text(), "élXl");
}

TEST(TextEditBufferTest, BackspaceRemovesAWholeCluster) {
    TextEditBuffer b;
    b.Insert("नमस्ते");  // clusters न, म, स्ते
    std::size_t before = b.Length();
    EXPECT_TRUE(b.Backspace());
    EXPECT_EQ(b.Length(), before - 1);
    EXPECT_EQ(b.Text(), "नम");
    // The thumb and its skin tone are two code points but one cluster, so the length is 2 and one
    // Backspace removes both.
    b.SetText("a👍🏽");
    EXPECT_EQ(b.Length(), 2u);
    b.Backspace();
    EXPECT_EQ(b.Text(), "a");
}

TEST(TextEditBufferTest, LimitCutsTypedAndSetTextAndDropsControlCharacters) {
    TextEditBuffer b;
    b.SetLimit(5);
    // The newline and the control byte are dropped, which leaves four of five places taken. The
    // next insert therefore keeps one of its two characters and still returns true.
    EXPECT_TRUE(b.Insert("ab\ncd\x01"));
    EXPECT_EQ(b.Text(), "abcd");
    EXPECT_TRUE(b.Insert("你好"));
    EXPECT_EQ(b.Text(), "abcd你");
    EXPECT_FALSE(b.Insert("z"));
    b.SetText("0123456789");
    EXPECT_EQ(b.Text(), "01234");
    EXPECT_FALSE(b.Insert("\xff\xfe"));  // invalid bytes only
}

TEST(TextEditBufferTest, EditsAtTheEdgesDoNothing) {
    TextEditBuffer b;
    EXPECT_FALSE(b.Backspace());
    EXPECT_FALSE(b.Delete());
    b.Left();
    b.Right();
    EXPECT_EQ(b.Cursor(), 0u);
}

}  // namespace
