/*
 * Tests an object pool whose objects are plain integers numbered in order of creation, so a value
 * shows whether it is new or reused. Callbacks write takes, returns and discards to a journal that
 * the tests compare with the pool's counts.
 */
#include "engine/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

// The pool's callbacks hold a reference to it, so it must outlive the pool; the tests declare it
// first for that reason.
struct Journal {
    int made = 0;
    std::vector<std::string> events;
};

engine::ObjectPool<int> MakePool(Journal& j, size_t maxSize) {
    engine::ObjectPool<int>::Callbacks callbacks;
    // The first object is 1, the next 2. Creation adds no event, only the count.
    callbacks.create = [&j] { return ++j.made; };
    callbacks.onTake = [&j](int& o) { j.events.push_back("take " + std::to_string(o)); };
    callbacks.onReturn = [&j](int& o) { j.events.push_back("return " + std::to_string(o)); };
    callbacks.onDiscard = [&j](int& o) { j.events.push_back("discard " + std::to_string(o)); };
    return engine::ObjectPool<int>(std::move(callbacks), true, 200, maxSize);
}

TEST(ObjectPoolTest, ObjectsAreMadeOnlyWhenNoneIsIdleAndReusedAfterTheirReturn) {
    Journal j;
    auto pool = MakePool(j, 10);
    EXPECT_GE(pool.Capacity(), 200u);
    const int a = pool.Get();
    const int b = pool.Get();
    EXPECT_EQ(j.made, 2);
    EXPECT_TRUE(pool.Release(a));
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(j.made, 2);
    EXPECT_EQ(pool.CountActive(), 2u);
    EXPECT_EQ(j.events, (std::vector<std::string>{"take 1", "take 2", "return 1", "take 1"}));
    (void)b;
}

TEST(ObjectPoolTest, ADoubleReturnIsReportedAndChangesNothing) {
    engine::LogCapture log;
    Journal j;
    auto pool = MakePool(j, 10);
    const int a = pool.Get();
    pool.Release(a);
    EXPECT_FALSE(pool.Release(a));
    EXPECT_EQ(pool.CountInactive(), 1u);
    EXPECT_EQ(log.CountContaining("returned to the pool twice", engine::LogLevel::Error), 1);
    EXPECT_EQ(pool.Get(), a);
    // Had the second return been stored, this would give 1 again; with nothing idle, the pool
    // makes 2.
    EXPECT_EQ(pool.Get(), 2) << "the object came out once only";
}

TEST(ObjectPoolTest, AReturnBeyondTheIdleLimitIsDiscarded) {
    Journal j;
    auto pool = MakePool(j, 1);
    const int a = pool.Get();
    const int b = pool.Get();
    pool.Release(a);
    // The limit of 1 is filled by the first return, so object 2 is discarded.
    pool.Release(b);
    EXPECT_EQ(pool.CountInactive(), 1u);
    EXPECT_EQ(j.events.back(), "discard 2");
    pool.Clear();
    EXPECT_EQ(j.events.back(), "discard 1");
    EXPECT_EQ(pool.CountInactive(), 0u);
}

}  // namespace
