/*
 * Checks the generator, formatter and validator of textual identifiers, first on fresh random
 * values, then on fixed bytes and strings.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/foundation/settings/RandomIdentifier.h"

using Tessaro::RandomIdentifier;

TEST(RandomIdentifierTest, NewIdentifiersAreWellFormedVersion4AndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        auto id = RandomIdentifier::New();
        ASSERT_TRUE(id);
        EXPECT_TRUE(RandomIdentifier::IsWellFormed(*id)) << *id;
        // With dashes at 8, 13, 18 and 23, index 14 opens the third group (version) and index 19
        // the fourth (variant).
        EXPECT_EQ((*id)[14], '4');
        EXPECT_NE(std::string("89ab").find((*id)[19]), std::string::npos);
        seen.insert(*id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(RandomIdentifierTest, FormatWritesGroupsOfLowerCaseHex) {
    std::array<std::uint8_t, 16> bytes{};
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<std::uint8_t>(0xf0 + i);
    // Format sets the version and variant bits itself: byte 6 turns from f6 into 46, byte 8 from
    // f8 into b8.
    EXPECT_EQ(RandomIdentifier::Format(bytes), "f0f1f2f3-f4f5-46f7-b8f9-fafbfcfdfeff");
}

TEST(RandomIdentifierTest, WellFormedNeedsTheExactShape) {
    EXPECT_TRUE(RandomIdentifier::IsWellFormed("0f3c2a8e-1b2c-4d5e-8f90-a1b2c3d4e5f6"));
    for (const char* bad :
         {"", "0f3c2a8e1b2c4d5e8f90a1b2c3d4e5f6", "0F3C2A8E-1B2C-4D5E-8F90-A1B2C3D4E5F6",
          "0f3c2a8e-1b2c-4d5e-8f90-a1b2c3d4e5f", "0f3c2a8e-1b2c-4d5e-8f90-a1b2c3d4e5f6a",
          "0f3c2a8e-1b2c-4d5e-8f90_a1b2c3d4e5f6", "0f3c2a8g-1b2c-4d5e-8f90-a1b2c3d4e5f6"})
        EXPECT_FALSE(RandomIdentifier::IsWellFormed(bad)) << bad;
}
