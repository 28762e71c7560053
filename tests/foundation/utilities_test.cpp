/*
 * Checks small foundation helpers one by one: singletons, coroutines, easing curves, a growable
 * list, matrix products and property setters. The tests share no fixture; the coroutine test makes
 * its own, since starting a task needs a running host. Expected values are mostly exact numbers,
 * so they also pin down edge behaviour that callers can notice, such as curve ends and stale list
 * slots.
 */
#include <gmock/gmock.h>

#include "foundation/common/quick_list.h"
#include "foundation/common/singleton.h"
#include "foundation/math/ss_matrix.h"
#include "foundation/math/tween.h"
#include "foundation/scene/property_utility.h"
#include "platform/engine/frame/task.h"
#include "support/foundation_fixture.h"
#include "support/frames.h"

namespace vyr {
namespace {

using namespace testing;

struct Manager : Singleton<Manager> {
    int state = 0;
};

TEST(Singletons, AreMadeOnDemandAndOutliveTheirSlotWhileHeld) {
    // With an index, `GetInstance` looks without creating. `Instance` creates on demand, and
    // `CreateInstance` leaves an existing instance alone, as its state of 1 shows.
    EXPECT_EQ(Manager::GetInstance(0), nullptr);
    Manager::Instance().state = 1;
    Manager::CreateInstance();
    EXPECT_EQ(Manager::GetInstance(0)->state, 1);
    EXPECT_EQ(Manager::GetInstance(1), nullptr);

    // Sharing keeps the object alive after its slot is emptied. The next `GetInstance` without an
    // index makes a fresh one with state 0, and a use count of 1 proves that the slot gave up its
    // share.
    const std::shared_ptr<Manager> held = Share(&Manager::Instance());
    Manager::DestroyInstance();
    EXPECT_EQ(Manager::GetInstance().state, 0);
    EXPECT_EQ(held->state, 1);
    EXPECT_EQ(held.use_count(), 1);
}

// Counts before the first wait, so starting the task already takes one step. The counter belongs
// to the caller and must outlive the task.
Task CountFrames(int* count) {
    for (;; co_await NextFrame()) ++*count;
}

TEST(Tasks, RunOnTheHostUntilStopped) {
    int steps = 0;
    // Without a host the start fails before the body runs; otherwise the later count of 1 would be
    // 2.
    EXPECT_THROW(Util::StartCoroutineFunc(CountFrames(&steps)), Error);
    const FoundationFixture game;
    const TaskId task = Util::StartCoroutineFunc(CountFrames(&steps));
    EXPECT_EQ(steps, 1);
    RunFrames(2);
    Util::StopCoroutineFunc(task);
    RunFrames(2);
    // One step at the start and one for each of two frames; the frames after the stop add none.
    EXPECT_EQ(steps, 3);
}

TEST(Easing, EveryTypeGivesItsCurve) {
    // At 0.3 and at 0.8, by `TweenType` from `Linear` on.
    constexpr float kExpected[][2] = {
        {0.300000, 0.800000},  {0.108993, 0.690983},  {0.453990, 0.951057},   {0.206107, 0.904508},
        {0.090000, 0.640000},  {0.510000, 0.960000},  {0.180000, 0.920000},   {0.027000, 0.512000},
        {0.657000, 0.992000},  {0.108000, 0.968000},  {0.008100, 0.409600},   {0.759900, 0.998400},
        {0.064800, 0.987200},  {0.002430, 0.327680},  {0.831930, 0.999680},   {0.038880, 0.994880},
        {0.006812, 0.249000},  {0.875000, 0.996094},  {0.031250, 0.992188},   {0.046061, 0.400000},
        {0.714143, 0.979796},  {0.100000, 0.958258},  {-0.003906, -0.125000}, {0.875000, 1.001953},
        {-0.015625, 0.992188}, {-0.080200, 0.294198}, {0.907132, 1.046451},   {-0.078833, 1.092556},
        {0.069375, 0.697500},  {0.680625, 0.940000},  {0.045000, 0.886250},
    };
    // The row number is the enum value, so rows and enum must keep the same order. Row 4, for
    // instance, is the square: 0.3 gives 0.09 and 0.8 gives 0.64. Some curves leave the range from
    // 0 to 1, as -0.080200 and 1.092556 do, so results must not be clamped.
    for (int type = 0; type < std::ssize(kExpected); ++type) {
        EXPECT_NEAR(Tween::tweenTo(0.3f, TweenType(type)), kExpected[type][0], 1e-5) << type;
        EXPECT_NEAR(Tween::tweenTo(0.8f, TweenType(type)), kExpected[type][1], 1e-5) << type;
    }
    EXPECT_EQ(Tween::tweenTo(0.25f, TweenType::None), Tween::sineEaseInOut(0.25f));
}

TEST(Easing, EndsAndFreeCurves) {
    EXPECT_EQ(Tween::expoEaseIn(0), 0);
    // Not each curve meets its ends exactly: this one stops at 0.999, and `expoEaseInOut` starts
    // at 1/2048, half of 2 to the power -10.
    EXPECT_FLOAT_EQ(Tween::expoEaseIn(1), 0.999f);
    EXPECT_EQ(Tween::expoEaseOut(1), 1);
    EXPECT_EQ(Tween::expoEaseInOut(0), 1.0f / 2048);
    EXPECT_EQ(Tween::elasticEaseIn(0, 0.3f), 0);
    EXPECT_EQ(Tween::elasticEaseInOut(1, 0.3f), 1);
    // The second argument is an exponent. Here 0.25 to the power 1/2 is 0.5; below, 0.75 with 3
    // gives 1 - 0.5 * 0.5^3 = 0.9375.
    EXPECT_FLOAT_EQ(Tween::easeOut(0.25f, 2), 0.5f);
    EXPECT_FLOAT_EQ(Tween::easeInOut(0.75f, 3), 0.9375f);
    // A cubic with four control values: at 0.25 the weighted parts are 27 + 54 + 27 + 10 = 118.
    EXPECT_FLOAT_EQ(Tween::bezieratFunction(64, 128, 192, 640, 0.25f), 118);
}

TEST(QuickLists, GrowByDoublingAndLayTheirStorageOpen) {
    QuickList<std::string> list(0);
    list.Add(std::string(40, 'a'));
    EXPECT_EQ(list.Capacity(), 32);
    while (list.Count() < 32) list.Add("b");
    // The list is full here, so an unchanged capacity shows that the index is checked before any
    // growth.
    EXPECT_THROW(list.Insert(-1, "x"), Error);
    EXPECT_EQ(list.Capacity(), 32);
    // The argument refers into the list's own storage, which this call replaces by a larger one.
    // The text must be carried over before the old storage goes.
    list.Add(list[0]);
    EXPECT_EQ(list.Capacity(), 64);
    EXPECT_EQ(list[32], std::string(40, 'a'));

    list.Clear();
    // `Clear` resets the count but leaves the slots filled, and indexing is bounded by the
    // capacity of 64, not by the count.
    EXPECT_EQ(list[1], "b");
    EXPECT_THROW(list[64], Error);
    // An index past the count appends, giving x, y, x; after "z" goes in at 1, the list is x, z,
    // y, x. `Remove` takes the first "x" and blanks the slot left at the end. "b" is not found,
    // because it survives only beyond the count.
    for (const char* item : {"x", "y", "x"}) list.Insert(5, item);
    list.Insert(1, "z");
    EXPECT_TRUE(list.Remove("x"));
    EXPECT_FALSE(list.Remove("b"));
    EXPECT_EQ(list[3], "");
    EXPECT_THROW(list.RemoveAt(-1), Error);
    // `ToArray` trims the storage to the count and returns that storage itself, so the write shows
    // up in the next call.
    list.ToArray()[0] = "w";
    EXPECT_THAT(list.ToArray(), ElementsAre("w", "y", "x"));
    EXPECT_EQ(list.Capacity(), 3);
}

TEST(MatrixProducts, AgreeExceptInTheForcedRow) {
    const Matrix4x4 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const Matrix4x4 b = Compose({1, 2, 3}, {}, {2, 3, 4});
    Matrix4x4 product;
    SSMatrix::Mul_v3_ref(product, a, b);
    // The last vector weights those of `a` by the translation 1, 2, 3 and by 1: its first number
    // is 1 + 2 * 5 + 3 * 9 + 13 = 51.
    EXPECT_EQ(product[3], Vector4(51, 58, 65, 72));
    EXPECT_EQ(SSMatrix::Mul_v1_naive(a, b), product);
    EXPECT_EQ(SSMatrix::Mul_v2_naive_expanded(a, b), product);
    // This variant takes the last components as given, 0 in the first three vectors and 1 in the
    // fourth. The full product has 8 and 72 where 0 and 1 are checked.
    SSMatrix::Mul_v4_for_3d_trans(product, a, b);
    EXPECT_EQ(product[0], Vector4(2, 4, 6, 0));
    EXPECT_EQ(product[3], Vector4(51, 58, 65, 1));
}

TEST(Properties, AreAssignedOnlyWhenTheyDiffer) {
    using Engine::Utils::PropertyUtility;
    Color color = kBlack;
    EXPECT_FALSE(PropertyUtility::SetColor(color, kBlack));
    EXPECT_TRUE(PropertyUtility::SetColor(color, kTransparent));
    EXPECT_EQ(color, kTransparent);

    std::shared_ptr<int> value;
    EXPECT_FALSE(PropertyUtility::SetClass(value, {}));
    EXPECT_TRUE(PropertyUtility::SetClass(value, std::make_shared<int>(1)));
    // A different pointer to an equal value counts as no change, so the comparison is by content.
    // Null equals null and differs from a value.
    EXPECT_FALSE(PropertyUtility::SetClass(value, std::make_shared<int>(1)));
    EXPECT_TRUE(PropertyUtility::SetClass(value, {}));
}

}  // namespace
}  // namespace vyr
