/*
 * Runs purchases through two interchangeable stores, one that asks on the screen and one that a
 * test scripts, and hands out the current one through a shared slot. In the sandbox a purchase
 * looks up the product, builds a canvas and binds the caller's callback to a component on it; a
 * button, the component's destruction or the store's destructor then ends it through one answer
 * method. The scripted store queues its purchases and ends them oldest first, at once, after a
 * wait or when the test says so. Both take the callback out of their own state before running it,
 * so it finds that purchase already closed.
 */
#include "platform/Store.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ServiceSlot.h"

namespace platform {

const char* PurchaseStatusName(PurchaseStatus status) {
    switch (status) {
        case PurchaseStatus::Completed: return "completed";
        case PurchaseStatus::Cancelled: return "cancelled";
        case PurchaseStatus::Failed: return "failed";
    }
    // Reached only by a value outside the enumerators, so the caller gets a printable string even
    // then.
    return "failed";
}

std::string IStore::GetPrice(const std::string& productId) {
    StoreProduct product;
    return FindProduct(productId, product) ? product.priceText : std::string();
}

namespace {

// A scripted failure of "gems" logs: Fake store: purchase of "gems" failed (scripted failure).
// Without an error text the brackets are left out.
void Report(const std::string& store, const PurchaseResult& result) {
    std::string line = store + ": purchase of \"" + result.productId + "\" " + PurchaseStatusName(result.status);
    if (!result.error.empty()) line += " (" + result.error + ")";
    engine::Log::Info(line);
}

// Answers the confirmation once: by its buttons, or as a cancel when it goes away unanswered
// (a scene change, the app quitting), so the caller never waits for ever.
class SandboxConfirmation : public engine::Component {
public:
    void Bind(std::string productId, IStore::OnResult onResult, std::shared_ptr<bool> asking) {
        productId_ = std::move(productId);
        onResult_ = std::move(onResult);
        asking_ = std::move(asking);
    }
    // The bound callback doubles as the "still unanswered" mark: it is emptied before anything
    // else happens, so a second tap, or the OnDestroy that follows Destroy, returns at the first
    // check. The asking flag is cleared before the callback runs, which lets the callback open the
    // next purchase.
    void Answer(PurchaseStatus status, bool close = true) {
        if (!onResult_) return;
        auto onResult = std::move(onResult_);
        onResult_ = nullptr;
        *asking_ = false;
        if (close) engine::GameObject::Destroy(&gameObject());
        PurchaseResult result{productId_, status, {}};
        Report("Sandbox store", result);
        onResult(result);
    }
    // Passes false because the object is already being destroyed and must not be destroyed again.
    void OnDestroy() override { Answer(PurchaseStatus::Cancelled, false); }

private:
    std::string productId_;
    IStore::OnResult onResult_;
    // Shared with the store, so clearing the flag stays valid even if this component outlives it.
    std::shared_ptr<bool> asking_;
};

engine::GameObject* AddText(engine::GameObject* parent, const std::string& name, const std::string& text,
                            float size, float y) {
    engine::GameObject* label = engine::DefaultControls::CreateText(parent, name, text, size);
    auto* rect = label->GetComponent<engine::RectTransform>();
    // The box height follows the font size: 30 gives 48, leaving room around one line.
    rect->SetSizeDelta({380, size * 1.6f});
    rect->SetAnchoredPosition({0, y});
    label->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

}  // namespace

SandboxStore::SandboxStore() {
    AddProduct({"monthly_pass_premium", "Monthly pass premium", "$4.99", 4.99});
    AddProduct({"seasonal_ticket", "Season ticket", "$9.99", 9.99});
}

// The handle yields null once the confirmation is gone, and the cast passes that on, so nothing is
// answered then. Otherwise the caller's callback runs inside this destructor.
SandboxStore::~SandboxStore() {
    if (auto* confirmation = dynamic_cast<SandboxConfirmation*>(confirmation_.get()))
        confirmation->Answer(PurchaseStatus::Cancelled);
}

// Listing an id again replaces the whole entry, title and both prices.
void SandboxStore::AddProduct(StoreProduct product) {
    std::string id = product.id;
    products_[id] = std::move(product);
}

bool SandboxStore::FindProduct(const std::string& productId, StoreProduct& product) {
    if (productId.empty()) return false;
    auto it = products_.find(productId);
    // An unlisted id serves as its own title and takes the current defaults. The made-up product
    // is not stored, so a later change of the defaults shows in the next lookup.
    product = it != products_.end() ? it->second : StoreProduct{productId, productId, defaultPriceText, defaultPrice};
    return true;
}

bool SandboxStore::IsAsking() const {
    return *asking_;
}

// Refusals are answered before this returns and leave an open confirmation untouched. Only an
// empty id counts as unknown here; if a confirmation is also open, its error text is the one
// reported.
void SandboxStore::Purchase(const std::string& productId, OnResult onResult) {
    StoreProduct product;
    std::string error;
    if (!FindProduct(productId, product)) error = "no such product";
    if (*asking_) error = "another purchase is waiting for its confirmation";
    if (!error.empty()) {
        PurchaseResult result{productId, PurchaseStatus::Failed, error};
        Report("Sandbox store", result);
        if (onResult) onResult(result);
        return;
    }
    engine::Log::Info("Sandbox store: asking to buy \"" + productId + "\" for " + product.priceText);
    using engine::DefaultControls;
    engine::GameObject* canvas = DefaultControls::CreateCanvas(kCanvasName);
    // Over everything the game draws, popups included: the top sorting layer, high in it.
    auto* canvasComponent = canvas->GetComponent<engine::Canvas>();
    canvasComponent->SetSortingLayerName(engine::SortingLayers::Names().back());
    canvasComponent->SetSortingOrder(30000);
    engine::GameObject::DontDestroyOnLoad(canvas);
    // The dimmed backdrop takes every tap that misses the window: nothing under it is reachable.
    DefaultControls::CreatePanel(canvas, "Dim", engine::Color(0, 0, 0, 0.6f));
    engine::GameObject* window =
        DefaultControls::CreateImage(canvas, "Window", {420, 300}, engine::Color::FromRGBA8(40, 44, 60));
    AddText(window, "Title", "Sandbox store", 26, 110);
    AddText(window, "Product", product.title, 22, 50);
    AddText(window, "Price", product.priceText, 30, 0);
    engine::GameObject* buy = DefaultControls::CreateButton(window, "Buy", "Buy", {160, 56});
    buy->GetComponent<engine::RectTransform>()->SetAnchoredPosition({90, -90});
    engine::GameObject* cancel = DefaultControls::CreateButton(window, "Cancel", "Cancel", {160, 56});
    cancel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-90, -90});

    auto* confirmation = canvas->AddComponent<SandboxConfirmation>();
    *asking_ = true;
    confirmation->Bind(productId, std::move(onResult), asking_);
    // The listeners hold a handle instead of a raw pointer, so a tap that arrives after the
    // component is gone finds null and does nothing.
    auto handle = confirmation->handle<SandboxConfirmation>();
    confirmation_ = handle;
    buy->GetComponent<engine::Button>()->onClick.AddListener([handle] {
        if (auto* c = handle.get()) c->Answer(PurchaseStatus::Completed);
    });
    cancel->GetComponent<engine::Button>()->onClick.AddListener([handle] {
        if (auto* c = handle.get()) c->Answer(PurchaseStatus::Cancelled);
    });
}

void FakeStore::AddProduct(const std::string& id, const std::string& priceText, double price) {
    products[id] = StoreProduct{id, id, priceText, price};
}

// On a miss `product` keeps what the caller had in it.
bool FakeStore::FindProduct(const std::string& productId, StoreProduct& product) {
    auto it = products.find(productId);
    if (it == products.end()) return false;
    product = it->second;
    return true;
}

namespace {
PurchaseStatus StatusOf(FakeStore::Answer answer) {
    switch (answer) {
        case FakeStore::Answer::Complete: return PurchaseStatus::Completed;
        case FakeStore::Answer::Cancel: return PurchaseStatus::Cancelled;
        default: return PurchaseStatus::Failed;
    }
}

// Holds only a weak reference while it waits: when the store is destroyed first, the lock fails
// and the answer is dropped.
engine::Routine RespondLater(std::weak_ptr<FakeStore*> store, float seconds, PurchaseStatus status) {
    co_await engine::WaitForSeconds(seconds);
    if (auto alive = store.lock()) (*alive)->Respond(status);
}
}  // namespace

// The id is not checked against `products`, so an unlisted one gets the scripted answer too. The
// purchase is queued before the answer is chosen, because Respond works on the queue alone.
void FakeStore::Purchase(const std::string& productId, OnResult onResult) {
    purchases.push_back(productId);
    pending_.push_back({productId, std::move(onResult)});
    if (answer == Answer::Never) return;
    if (lateSeconds > 0.0f) {
        // The status is fixed here; changing `answer` during the wait does not affect this
        // purchase's timer.
        engine::Routines::Start(RespondLater(alive_, lateSeconds, StatusOf(answer)));
    } else {
        Respond(StatusOf(answer));
    }
}

// Takes no id, so the oldest entry is the one that ends: with "a" left waiting by Never, a
// following "b" set to complete at once completes "a" and stays queued itself. The entry is moved
// out and erased before its callback runs, since that callback may call Purchase and grow the
// vector.
bool FakeStore::Respond(PurchaseStatus status) {
    if (pending_.empty()) return false;
    Pending first = std::move(pending_.front());
    pending_.erase(pending_.begin());
    PurchaseResult result{first.productId, status, status == PurchaseStatus::Failed ? "scripted failure" : ""};
    Report("Fake store", result);
    if (first.onResult) first.onResult(result);
    return true;
}

namespace {
std::unique_ptr<IStore> MakeSandbox() {
    return std::make_unique<SandboxStore>();
}
using Slot = ServiceSlot<IStore, &MakeSandbox>;
}  // namespace

IStore& Store() {
    return Slot::Get();
}

void InstallStore(std::unique_ptr<IStore> store) {
    Slot::Install(std::move(store));
}

}  // namespace platform
