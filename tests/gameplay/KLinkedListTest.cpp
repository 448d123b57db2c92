/*
 * Tests a doubly linked list that guards its changes and searches with a re-entrant lock. The
 * first tests cover links, node ownership and caller errors on one thread. The later ones hold the
 * lock through a small probe class to see which calls wait, which locking order is refused, and
 * whether parallel adds and the freeing of a very long list leave things whole.
 */
#include "gameplay/KLinkedList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A list whose lock a test can hold while it calls into other lists.
template <class Ref>
class Probe : public KLinkedListOf<Ref> {
public:
    explicit Probe(KLockRank rank = KLockRank::Plain) : KLinkedListOf<Ref>(rank) {}
    template <class F>
    void Locked(F f) {
        // The guard lives until f returns, or until it throws, so each call made by f runs with
        // this list's lock held.
        typename KLinkedListOf<Ref>::Guard guard(*this);
        f();
    }
};

std::vector<int*> Items(KLinkedList<int>& list) {
    return list.ToArray();
}

TEST(KLinkedList, AddsAndRemovesAtBothEndsAndAroundANode) {
    int a = 1, b = 2, c = 3, d = 4;
    KLinkedList<int> list;
    list.AddLast(&b);
    list.AddFirst(&a);
    list.AddLast(&d);
    // Adding before the last node must link in both directions; the neighbours are checked from
    // the new node's side.
    auto cNode = list.AddBefore(list.Last(), &c);
    EXPECT_EQ(Items(list), (std::vector<int*>{&a, &b, &c, &d}));
    EXPECT_EQ(cNode->Previous()->Value(), &b);
    EXPECT_EQ(cNode->Next()->Value(), &d);

    EXPECT_TRUE(list.Remove(&b));
    // The pointer is already gone, and a missing item is an ordinary false result, not an error.
    EXPECT_FALSE(list.Remove(&b));
    EXPECT_EQ(list.AddAfter(list.First(), &b)->Value(), &b);
    EXPECT_EQ(Items(list), (std::vector<int*>{&a, &b, &c, &d}));
    EXPECT_EQ(list.Count(), 4);

    EXPECT_EQ(list.RemoveFirst()->Value(), &a);
    EXPECT_EQ(list.RemoveLast()->Value(), &d);
    EXPECT_EQ(Items(list), (std::vector<int*>{&b, &c}));
    EXPECT_EQ(list.First()->Previous(), nullptr);
    EXPECT_EQ(list.Last()->Next(), nullptr);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
}

TEST(KLinkedList, RemoveFirstOfOneNodeEmptiesTheList) {
    int a = 1;
    KLinkedList<int> list;
    list.AddLast(&a);
    auto node = list.RemoveFirst();
    EXPECT_EQ(node->Value(), &a);
    // A removed node no longer belongs to a list, which is what allows it to be added to another
    // one.
    EXPECT_EQ(node->List(), nullptr);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
    EXPECT_EQ(list.Count(), 0);
}

TEST(KLinkedList, ANodeRemovedFromOneListJoinsAnother) {
    int a = 1, b = 2, c = 3;
    KLinkedList<int> left, right;
    left.AddLast(&a);
    left.AddLast(&b);
    right.AddLast(&c);
    auto moved = left.RemoveLast();
    // Taken before the move empties the pointer. Comparing it later shows that the very same node
    // was relinked, not a new one made for the value.
    KLinkedListNode<int*>* raw = moved.get();
    right.AddFirst(std::move(moved));
    EXPECT_EQ(Items(left), (std::vector<int*>{&a}));
    EXPECT_EQ(Items(right), (std::vector<int*>{&b, &c}));
    EXPECT_EQ(right.First(), raw);
    EXPECT_EQ(raw->List(), &right);
}

TEST(KLinkedList, FindAndContainsCompareByIdentityNearestTheStartFirst) {
    // Both hold 1, so a comparison by value would confuse them. Only the addresses tell them
    // apart.
    int a = 1, b = 1;
    KLinkedList<int> list;
    list.AddLast(&a);
    list.AddLast(&b);
    list.AddLast(&a);
    EXPECT_EQ(list.Find(&a).get(), list.First());
    EXPECT_EQ(list.Find(&b).get(), list.First()->Next());
    int other = 1;
    EXPECT_FALSE(list.Contains(&other));
    EXPECT_EQ(list.Find(&other), nullptr);
    // The value is in the list twice, and only the one nearest the start goes.
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_EQ(Items(list), (std::vector<int*>{&b, &a}));
}

TEST(KLinkedList, CallerErrorsThrowAndLeaveTheLockFree) {
    int a = 1;
    KLinkedList<int> list, other;
    EXPECT_THROW(list.RemoveFirst(), std::logic_error);
    EXPECT_THROW(list.RemoveLast(), std::logic_error);
    list.AddLast(&a);
    other.AddLast(&a);
    // The shared node is still linked in the other list. Taking it in would leave two lists
    // claiming the same links.
    EXPECT_THROW(list.AddFirst(other.Share(other.First())), std::logic_error);
    EXPECT_THROW(list.AddAfter(other.First(), &a), std::logic_error);
    EXPECT_THROW(list.AddBefore(nullptr, &a), std::invalid_argument);
    EXPECT_EQ(list.Count(), 1);
    // Another thread can still take the lock after the failures.
    auto done = std::async(std::launch::async, [&] { return list.Contains(&a); });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(done.get());
}

TEST(KLinkedList, CountFirstAndLastTakeNoLockButSearchesWait) {
    int a = 1;
    Probe<int*> list;
    list.AddLast(&a);
    std::promise<void> release;
    std::atomic<bool> searched{false};
    std::thread reader;
    list.Locked([&] {
        std::promise<void> read;
        reader = std::thread([&] {
            EXPECT_EQ(list.Count(), 1);
            EXPECT_NE(list.First(), nullptr);
            EXPECT_EQ(list.First(), list.Last());
            read.set_value();
            EXPECT_TRUE(list.Contains(&a));  // waits for the lock
            searched = true;
        });
        // Passes only if the reader got its count and ends while this thread holds the lock; if
        // those calls waited, the test would hang here.
        read.get_future().wait();
        // Gives the reader time to reach its search, which must still be waiting at the check
        // below.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(searched.load());
    });
    // Joined after the lock is released. Inside the block the reader would wait for the lock and
    // this thread for the reader.
    reader.join();
    EXPECT_TRUE(searched.load());
}

TEST(KLinkedList, TheLockIsReentrantForItsHolder) {
    int a = 1;
    Probe<int*> list;
    list.Locked([&] {
        list.AddLast(&a);
        // The second lock and the search inside it both come from the thread that already holds
        // the list.
        list.Locked([&] { EXPECT_TRUE(list.Contains(&a)); });
    });
    EXPECT_EQ(list.Count(), 1);
}

TEST(KLinkedList, ChainsOfAPathAreLockedBeforeTheMarblesOfAChain) {
    int a = 1;
    Probe<int*> chains(KLockRank::ChainsOfPath);
    Probe<int*> chain(KLockRank::MarblesOfChain);
    Probe<int*> otherChain(KLockRank::MarblesOfChain);
    chains.AddLast(&a);
    chain.AddLast(&a);

    // The allowed order: the list of chains first, then the marbles of a chain. While the outer
    // lock is held, two chains may be used together, here to move a marble across.
    chains.Locked([&] {
        EXPECT_TRUE(chain.Contains(&a));
        otherChain.AddLast(chain.RemoveLast());  // two chains under the list of chains
    });
    // The opposite order is refused with an exception, since two threads locking in opposite
    // orders could wait for each other for good.
    chain.Locked([&] { EXPECT_THROW(chains.Contains(&a), std::logic_error); });
    // The refused call left everything usable.
    EXPECT_TRUE(chains.Contains(&a));
    EXPECT_EQ(otherChain.Count(), 1);
    // Re-entering a list of chains that is already held is no new lock.
    chains.Locked([&] { chain.Locked([&] { EXPECT_NO_THROW(chains.Contains(&a)); }); });
}

TEST(KLinkedList, ConcurrentAddsKeepTheListWhole) {
    constexpr int kPerThread = 5000;
    // Sized in full beforehand, so the addresses handed to the list stay valid while both threads
    // run.
    std::vector<int> values(2 * kPerThread);
    KLinkedList<int> list;
    auto add = [&](int from) {
        for (int i = from; i < from + kPerThread; ++i) list.AddLast(&values[static_cast<size_t>(i)]);
    };
    std::thread first(add, 0), second(add, kPerThread);
    first.join();
    second.join();
    ASSERT_EQ(list.Count(), 2 * kPerThread);
    int walked = 0;
    for (auto* n = list.First(); n; n = n->Next()) {
        // Checks the backward link of each neighbouring pair. A lost update could leave the count
        // right and the links broken.
        if (n->Next()) {
            EXPECT_EQ(n->Next()->Previous(), n);
        }
        ++walked;
    }
    EXPECT_EQ(walked, 2 * kPerThread);
}

TEST(KLinkedList, AnOwningListFreesALongRunWithoutRecursion) {
    auto list = std::make_unique<KLinkedListOf<std::shared_ptr<int>>>();
    // If each node freed the next from its own destructor, 200000 nested calls could exhaust the
    // stack.
    for (int i = 0; i < 200000; ++i) list->AddLast(std::make_shared<int>(i));
    // Holds the second node beyond the life of the list. It must keep its value of 1 but no longer
    // point to the destroyed list.
    auto kept = list->Share(list->First()->Next());
    list.reset();
    EXPECT_EQ(*kept->Value(), 1);
    EXPECT_EQ(kept->List(), nullptr);
}

}  // namespace
