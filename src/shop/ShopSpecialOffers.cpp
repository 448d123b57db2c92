/*
 * Keeps a column of offer buttons in step with what the shop manager reports as on sale. Enabling
 * refreshes the list and starts a loop that keeps refreshing it. The remembered list and the tap
 * handlers hold contents weakly, so neither keeps an ended offer alive.
 */
#include "shop/ShopSpecialOffers.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "shop/ShopManager.h"

namespace {

bool SameContents(const std::vector<std::weak_ptr<IShopContent>>& shown,
                  const std::vector<std::shared_ptr<IShopContent>>& available) {
    if (shown.size() != available.size()) return false;
    // Order counts too, and an expired entry locks to null, which differs from a live content.
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].lock() != available[i]) return false;
    return true;
}

}  // namespace

void ShopSpecialOffers::OnEnable() {
    Refresh();
    // Ends the loop of an earlier enabling, so loops don't pile up.
    StopCoroutine(follow_);
    follow_ = StartCoroutine(Follow());
}

engine::Routine ShopSpecialOffers::Follow() {
    for (;;) {
        co_await engine::WaitForSeconds(refreshSeconds);
        Refresh();
    }
}

void ShopSpecialOffers::Refresh() {
    const std::vector<std::shared_ptr<IShopContent>> available = ShopManager::AvailableSpecialContents();
    if (SameContents(shown_, available) && gameObject().childCount() == static_cast<int>(available.size())) return;
    while (gameObject().childCount() > 0) {
        engine::GameObject* old = gameObject().GetChild(0);
        // The loop ends on the child count, so detaching must lower it whenever Destroy takes
        // effect.
        old->SetParent(nullptr, false);
        engine::GameObject::Destroy(old);
    }
    shown_.assign(available.begin(), available.end());
    for (size_t i = 0; i < available.size(); ++i) {
        const std::shared_ptr<IShopContent>& content = available[i];
        // A title of the product's own ("shop_offer_" + its id) and its store price.
        const std::string label = KLocalization::Get("shop_offer_" + content->ID()) + "  " + content->GetPackagePriceString();
        engine::GameObject* tile = engine::DefaultControls::CreateButton(&gameObject(), "Offer_" + content->ID(), label, {440, tileHeight - 10});
        // Offsets run -45, -135, -225: buttons 80 high in steps of 90 leave gaps of 10.
        engine::PlaceAt(tile, {0.5f, 1}, {440, tileHeight - 10}, {0, -tileHeight * (static_cast<float>(i) + 0.5f)});
        tile->GetComponent<engine::Button>()->onClick.AddListener([weak = std::weak_ptr<IShopContent>(content)] {
            // Checked again at the tap, since an offer can end between two refreshes.
            if (auto offer = weak.lock(); offer && offer->IsAvailable()) offer->Buy();
        });
    }
}
