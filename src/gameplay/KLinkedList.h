#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

template <class Ref>
class KLinkedListBase;

// One node of a KLinkedList. A node removed from its list belongs to none and may be added to
// another. Outside code may keep a node (the shot's hit marble, say); it stays valid, and reads
// as free, once its list lets it go.
template <class Ref>
class KLinkedListNode {
public:
    explicit KLinkedListNode(Ref value) : value_(std::move(value)) {}
    KLinkedListNode(const KLinkedListNode&) = delete;
    KLinkedListNode& operator=(const KLinkedListNode&) = delete;

    const Ref& Value() const { return value_; }
    KLinkedListNode* Next() const { return next_.get(); }
    KLinkedListNode* Previous() const { return previous_; }
    const KLinkedListBase<Ref>* List() const { return list_; }

private:
    friend class KLinkedListBase<Ref>;
    Ref value_;
    std::shared_ptr<KLinkedListNode> next_;
    KLinkedListNode* previous_ = nullptr;
    const KLinkedListBase<Ref>* list_ = nullptr;
};

// Lists that hold other lists come first in the lock order: the chains of a path are locked before
// the marbles of a chain, never the other way round.
enum class KLockRank : int32_t { Plain = 0, ChainsOfPath = 1, MarblesOfChain = 2 };

// A doubly linked list that takes its own re-entrant lock around every changing or searching
// operation. First, Last and Count and walks over the nodes take no lock.
//
// Ref is how the list refers to its items: a plain pointer where the items live elsewhere (the
// marbles of a chain belong to the scene), a shared pointer where the list owns them. Items are
// compared by identity.
template <class Ref>
class KLinkedListBase {
public:
    using Node = KLinkedListNode<Ref>;
    using NodePtr = std::shared_ptr<Node>;

    explicit KLinkedListBase(KLockRank rank = KLockRank::Plain) : rank_(rank) {}
    virtual ~KLinkedListBase() { ReleaseAll(); }
    KLinkedListBase(const KLinkedListBase&) = delete;
    KLinkedListBase& operator=(const KLinkedListBase&) = delete;

    virtual void AddFirst(Ref value) { AddFirst(std::make_shared<Node>(std::move(value))); }
    virtual void AddFirst(NodePtr node) {
        Guard guard(*this);
        RequireFree(node);
        LinkBefore(first_.get(), std::move(node));
    }
    virtual void AddLast(Ref value) { AddLast(std::make_shared<Node>(std::move(value))); }
    virtual void AddLast(NodePtr node) {
        Guard guard(*this);
        RequireFree(node);
        LinkBefore(nullptr, std::move(node));
    }
    virtual NodePtr AddAfter(Node* node, Ref value) {
        Guard guard(*this);
        RequireMine(node);
        auto added = std::make_shared<Node>(std::move(value));
        LinkBefore(node->Next(), added);
        return added;
    }
    virtual NodePtr AddBefore(Node* node, Ref value) {
        Guard guard(*this);
        RequireMine(node);
        auto added = std::make_shared<Node>(std::move(value));
        LinkBefore(node, added);
        return added;
    }
    virtual bool Remove(const Ref& value) {
        Guard guard(*this);
        Node* node = FindUnlocked(value);
        if (!node) return false;
        Unlink(node);
        return true;
    }
    virtual NodePtr RemoveFirst() {
        Guard guard(*this);
        if (!first_) throw std::logic_error("KLinkedList: RemoveFirst on an empty list");
        return Unlink(first_.get());
    }
    virtual NodePtr RemoveLast() {
        Guard guard(*this);
        if (!last_) throw std::logic_error("KLinkedList: RemoveLast on an empty list");
        return Unlink(last_);
    }
    virtual void Clear() {
        Guard guard(*this);
        ReleaseAll();
    }
    virtual bool Contains(const Ref& value) {
        Guard guard(*this);
        return FindUnlocked(value) != nullptr;
    }
    // The node nearest the start that holds `value`.
    virtual NodePtr Find(const Ref& value) {
        Guard guard(*this);
        Node* node = FindUnlocked(value);
        return node ? Share(node) : nullptr;
    }
    virtual std::vector<Ref> ToArray() {
        Guard guard(*this);
        std::vector<Ref> out;
        out.reserve(static_cast<size_t>(count_));
        for (Node* n = first_.get(); n; n = n->Next()) out.push_back(n->value_);
        return out;
    }
    virtual std::vector<Ref> ToList() { return ToArray(); }

    Node* First() const { return first_.get(); }
    Node* Last() const { return last_; }
    int32_t Count() const { return count_; }

    // The owning pointer of one of this list's nodes.
    NodePtr Share(Node* node) const {
        if (!node || node->list_ != this) return nullptr;
        return node->previous_ ? node->previous_->next_ : first_;
    }

protected:
    // Holds the list's lock for a scope and enforces the lock order on this thread.
    class Guard {
    public:
        explicit Guard(const KLinkedListBase& list);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        const KLinkedListBase& list_;
        bool counted_ = false;
    };

private:
    Node* FindUnlocked(const Ref& value) const {
        for (Node* n = first_.get(); n; n = n->Next())
            if (n->value_ == value) return n;
        return nullptr;
    }
    static void RequireFree(const NodePtr& node) {
        if (!node) throw std::invalid_argument("KLinkedList: no node");
        if (node->list_) throw std::logic_error("KLinkedList: the node belongs to a list");
    }
    void RequireMine(const Node* node) const {
        if (!node) throw std::invalid_argument("KLinkedList: no node");
        if (node->list_ != this) throw std::logic_error("KLinkedList: the node is not in this list");
    }
    // Puts `node` before `at` (at the end when `at` is none).
    void LinkBefore(Node* at, NodePtr node) {
        node->list_ = this;
        Node* previous = at ? at->previous_ : last_;
        node->previous_ = previous;
        if (at) {
            node->next_ = previous ? std::move(previous->next_) : std::move(first_);
            at->previous_ = node.get();
        } else {
            last_ = node.get();
        }
        if (previous)
            previous->next_ = std::move(node);
        else
            first_ = std::move(node);
        ++count_;
    }
    NodePtr Unlink(Node* node) {
        NodePtr owned = Share(node);
        Node* previous = node->previous_;
        NodePtr next = std::move(node->next_);
        if (next)
            next->previous_ = previous;
        else
            last_ = previous;
        if (previous)
            previous->next_ = std::move(next);
        else
            first_ = std::move(next);
        node->previous_ = nullptr;
        node->list_ = nullptr;
        --count_;
        return owned;
    }
    // Frees the nodes one by one (a long chain of owning links must not unwind recursively).
    void ReleaseAll() {
        NodePtr node = std::move(first_);
        while (node) {
            node->list_ = nullptr;
            node->previous_ = nullptr;
            node = std::move(node->next_);
        }
        last_ = nullptr;
        count_ = 0;
    }

    mutable std::recursive_mutex lock_;
    mutable std::atomic<std::thread::id> owner_{};
    mutable int32_t depth_ = 0;
    KLockRank rank_;
    NodePtr first_;
    Node* last_ = nullptr;
    int32_t count_ = 0;
};

// The lock ranks held by this thread, one count per rank.
struct KLinkedListLocks {
    static inline thread_local int32_t held[3] = {0, 0, 0};
};

template <class Ref>
KLinkedListBase<Ref>::Guard::Guard(const KLinkedListBase& list) : list_(list) {
    const bool reentry = list.owner_.load() == std::this_thread::get_id();
    if (!reentry) {
        for (int32_t r = static_cast<int32_t>(list.rank_) + 1; r < 3; ++r)
            if (KLinkedListLocks::held[r] > 0)
                throw std::logic_error("KLinkedList: lock order broken (a chain's lock is held)");
    }
    list.lock_.lock();
    if (list.depth_++ == 0) {
        list.owner_.store(std::this_thread::get_id());
        ++KLinkedListLocks::held[static_cast<int32_t>(list.rank_)];
        counted_ = true;
    }
}

template <class Ref>
KLinkedListBase<Ref>::Guard::~Guard() {
    if (--list_.depth_ == 0) {
        list_.owner_.store(std::thread::id());
        if (counted_) --KLinkedListLocks::held[static_cast<int32_t>(list_.rank_)];
    }
    list_.lock_.unlock();
}

// The list of Part names: KLinkedList<KBall> holds marbles by pointer; a list that owns its items
// names the owning reference instead (KLinkedListOf<std::shared_ptr<KChain>>).
template <class T>
using KLinkedList = KLinkedListBase<T*>;
template <class Ref>
using KLinkedListOf = KLinkedListBase<Ref>;
