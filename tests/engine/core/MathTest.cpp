/*
 * Checks rotations, color parsing and the handling of bad frame times. Euler angles are taken to a
 * quaternion and back and then compared mainly by their effect on vectors, since different angle
 * triples can describe one rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Smallest difference in degrees, with wrap-around: 350 and 5 differ by 345, which is over 180, so
// the result is 15.
float AngleDiff(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},  {0, 0, 90},   {0, 0, 350},    {30, 0, 0},
                             {0, 45, 0}, {10, 20, 30}, {-20, 200, 45}, {80, 10, -170}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        // Same rotation: rotating probe vectors agrees.
        Quaternion a = Quaternion::Euler(e);
        Quaternion b = Quaternion::Euler(back);
        // A rotation is fully fixed by where it takes the three axes.
        for (Vector3 probe : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) {
            Vector3 pa = a * probe;
            Vector3 pb = b * probe;
            EXPECT_NEAR(pa.x, pb.x, 1e-4);
            EXPECT_NEAR(pa.y, pb.y, 1e-4);
            EXPECT_NEAR(pa.z, pb.z, 1e-4);
        }
        // The angles themselves are compared only well away from x = 90, where x and z stop being
        // unique; the case with x = 80 is left out.
        if (std::fabs(e.x) < 60) {
            EXPECT_LT(AngleDiff(back.x, e.x), 1e-2);
            EXPECT_LT(AngleDiff(back.z, e.z), 1e-2);
        }
    }
}

TEST(QuaternionTest, ZRotationTurnsXTowardsY) {
    Vector3 v = Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0};
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
}

TEST(ColorTest, ParsesHexAndRefusesTheRest) {
    EXPECT_EQ(engine::Color::Parse("#00000099")->ToHex(), "#00000099");
    // Six digits mean full opacity, so FF is added as alpha.
    EXPECT_EQ(engine::Color::Parse("#ff8000")->ToHex(), "#FF8000FF");
    // Empty, no leading #, seven digits, letters that are not hex, nine digits.
    for (const char* bad : {"", "00000099", "#0000009", "#GG000000", "#000000990"}) {
        EXPECT_FALSE(engine::Color::Parse(bad)) << bad;
    }
}

class TimeTest : public testing_support::EngineTest {};

// Each bad delta still counts as a frame, but the clock stays at zero.
TEST_F(TimeTest, BadFrameDeltasCountAsZero) {
    app.Frame(std::numeric_limits<float>::quiet_NaN());
    app.Frame(-1);
    app.Frame(std::numeric_limits<float>::infinity());
    EXPECT_EQ(engine::Time::time(), 0.0f);
    EXPECT_EQ(engine::Time::frameCount(), 3u);
}

}  // namespace
