/*
 * Checks through the fake how push token listeners join, hear tokens and leave, and that a
 * subscription can be made to fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PushMessaging.h"

namespace {

TEST(PushTokenTest, EveryListenerGetsEachNewTokenInJoinOrderUntilItLeaves) {
    platform::FakePushMessaging push;
    std::vector<std::string> heard;
    const uint64_t first =
        push.SubscribeTokenReceived([&](const std::string& t) { heard.push_back("1:" + t); });
    // Declared before the lambda, which captures it by reference: the id is known only once
    // SubscribeTokenReceived has returned.
    uint64_t second = 0;
    second = push.SubscribeTokenReceived([&](const std::string& t) {
        heard.push_back("2:" + t);
        push.UnsubscribeTokenReceived(second);  // leaving while being told is safe
    });
    EXPECT_NE(first, second);
    push.ReceiveToken("a");
    push.ReceiveToken("b");
    push.UnsubscribeTokenReceived(first);
    push.ReceiveToken("c");
    // "a" reaches both, the second leaves during it, "b" reaches the first alone, and "c" finds
    // nobody.
    EXPECT_EQ(heard, (std::vector<std::string>{"1:a", "2:a", "1:b"}));

    push.failSubscribe = true;
    EXPECT_THROW(push.SubscribeTokenReceived([](const std::string&) {}), std::runtime_error);
}

}  // namespace
