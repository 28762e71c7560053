/*
 * Runs Lua snippets on the vector, quaternion and colour values, checking their arithmetic and
 * that the shared named ones cannot be altered.
 */
#include "support/lua.h"

namespace vyr {
namespace {

using ValueTypes = LuaTest;

TEST_F(ValueTypes, HaveFieldsAndArithmeticFromTheStart) {
    // After the write to y, v is (1, 5, 3), so adding one to each part gives (2, 6, 4).
    Run(R"(
        local v = Vector3(1, 2, 3)
        v.y = 5
        assert(v + Vector3.one == Vector3.New(2, 6, 4) and v - v == Vector3())
        assert(2 * v == v * 2 and -v / 2 == Vector3(-0.5, -2.5, -1.5))
        assert(Vector2(3, 4).length == 5 and Vector4(1, 2, 3, 4).w == 4)
        assert(Vector3.Cross(Vector3.right, Vector3.up) == Vector3.forward)
        assert(Vector3.Distance(Quaternion.Euler(0, 90, 0) * Vector3.forward, Vector3.right) < 1e-5)
        assert(Quaternion(1, 2, 3, 4).w == 4 and Quaternion() == Quaternion.identity)
        assert(Color(1, 0, 0).a == 1 and Color.Lerp(Color.black, Color.white, 0.5).g == 0.5)
        assert(tostring(v) == '(1.0, 5.0, 3.0)')
    )");
    EXPECT_THAT(ErrorOf("return Vector3() + Vector2()"), testing::HasSubstr("Vector3 expected, got Vector2"));
}

TEST_F(ValueTypes, NamedValuesCannotBeSpoiled) {
    // Assigning to a field of a named value raises no error, yet the next read of the name must
    // still give the original numbers.
    Run("Vector3.up.y = 7; Color.white.r = 0; assert(Vector3.up.y == 1 and Color.white.r == 1)");
    EXPECT_THAT(ErrorOf("Vector3.up = Vector3()"), testing::HasSubstr("Vector3.up: cannot be written"));
}

}  // namespace
}  // namespace vyr
