#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace platform {

// How one store purchase ended.
enum class PurchaseStatus {
    Completed,  // paid: the caller grants what the product unlocks
    Cancelled,  // the player backed out; nothing was paid
    Failed,     // the store refused or could not reach its service; nothing was paid
};

struct PurchaseResult {
    std::string productId;
    PurchaseStatus status = PurchaseStatus::Failed;
    std::string error;  // why a purchase failed, for the log; empty otherwise

    bool completed() const { return status == PurchaseStatus::Completed; }
};

// A product as the store lists it.
struct StoreProduct {
    std::string id;
    std::string title;
    std::string priceText;  // the localised price the store shows ("$4.99")
    double price = 0.0;     // the same price as a number, in the store's currency
};

const char* PurchaseStatusName(PurchaseStatus status);

// The platform's store of real-money purchases.
class IStore {
public:
    using OnResult = std::function<void(const PurchaseResult&)>;

    virtual ~IStore() = default;
    // The product as the store lists it; false when the store does not sell it.
    virtual bool FindProduct(const std::string& productId, StoreProduct& product) = 0;
    // The price text of the product, empty when the store does not sell it.
    std::string GetPrice(const std::string& productId);
    // Buys one unit of `productId`. `onResult` runs exactly once, on the main thread, when the
    // store has an answer (which may be never, when the store does not answer).
    virtual void Purchase(const std::string& productId, OnResult onResult) = 0;
};

// The desktop has no store: a sandbox that asks on the screen. A purchase opens a confirmation
// over everything (the product and its price, "Buy" and "Cancel"); Buy completes it, Cancel
// cancels it, and each is logged. It sells every product id; those it was not told about get a
// generic title and `defaultPriceText`.
class SandboxStore : public IStore {
public:
    // Names of the confirmation's elements, for tests and scripted input.
    static constexpr const char* kCanvasName = "SandboxStoreCanvas";
    static constexpr const char* kConfirmPath = "SandboxStoreCanvas/Window/Buy";
    static constexpr const char* kCancelPath = "SandboxStoreCanvas/Window/Cancel";
    static constexpr const char* kProductPath = "SandboxStoreCanvas/Window/Product";
    static constexpr const char* kPricePath = "SandboxStoreCanvas/Window/Price";

    SandboxStore();
    // An open confirmation is answered as cancelled: nothing waits on a store that is gone.
    ~SandboxStore() override;
    // Lists (or relists) a product with its title and price.
    void AddProduct(StoreProduct product);
    bool FindProduct(const std::string& productId, StoreProduct& product) override;
    // A second purchase while one confirmation is open fails at once.
    void Purchase(const std::string& productId, OnResult onResult) override;
    bool IsAsking() const;

    std::string defaultPriceText = "$0.99";
    double defaultPrice = 0.99;

private:
    std::map<std::string, StoreProduct> products_;
    std::shared_ptr<bool> asking_ = std::make_shared<bool>(false);
    engine::Handle<engine::Component> confirmation_;
};

// A store the test scripts: each purchase completes, is cancelled, fails or stays unanswered,
// at once or after `lateSeconds` on the frame loop.
class FakeStore : public IStore {
public:
    enum class Answer { Complete, Cancel, Fail, Never };

    FakeStore() = default;
    FakeStore(const FakeStore&) = delete;
    FakeStore& operator=(const FakeStore&) = delete;

    Answer answer = Answer::Complete;
    float lateSeconds = 0.0f;  // 0: before Purchase returns
    std::map<std::string, StoreProduct> products;
    std::vector<std::string> purchases;  // every product id asked for, in order

    void AddProduct(const std::string& id, const std::string& priceText, double price = 0.0);
    bool FindProduct(const std::string& productId, StoreProduct& product) override;
    void Purchase(const std::string& productId, OnResult onResult) override;
    // Ends the oldest unanswered purchase with `status`; false when none waits.
    bool Respond(PurchaseStatus status);
    size_t pending() const { return pending_.size(); }

private:
    struct Pending {
        std::string productId;
        OnResult onResult;
    };
    std::vector<Pending> pending_;
    std::shared_ptr<FakeStore*> alive_ = std::make_shared<FakeStore*>(this);  // for late answers
};

// The store the game uses; SandboxStore until another is installed.
IStore& Store();
// Replaces it (nullptr puts the sandbox back).
void InstallStore(std::unique_ptr<IStore> store);

}  // namespace platform
