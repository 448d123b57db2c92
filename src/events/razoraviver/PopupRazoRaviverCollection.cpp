/*
 * Runs the collection popup from the shared RazoRaviver beast record. OnShow wires the tabs, then
 * presses the hatchery tab and one element tab. Tab clicks arrive by name in TabClicked, which
 * rebuilds either the hatchery egg or the tile list. A clicked tile puts a large copy of its beast
 * on the beastiary page, and a watched advertisement adds a level to the hatchery and closes the
 * popup if the event is complete.
 */
#include "events/razoraviver/PopupRazoRaviverCollection.h"

#include "analytics/KAnalyticsController.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "events/razoraviver/RazoRaviver.h"
#include "foundation/Extensions.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/AdsManager.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// The types gathered under the one special tab. OpenATabContainingBeasts reaches that tab through
// its default case, so a type added here needs no new case there, while a type with its own tab
// does.
const std::vector<BeastType> kSpecialTypes = {BeastType::Halloween, BeastType::Christmas, BeastType::Seasonal,
                                              BeastType::Easter};

void ShowObject(const engine::Handle<engine::GameObject>& object, bool on) {
    if (auto* o = object.get()) o->SetActive(on);
}

}  // namespace

void PopupRazoRaviverCollection::OnShow(const Parameters&) {
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    // Handles from an earlier showing are dropped before the tab presses below fill the list anew.
    beastiaryWindows.clear();
    auto self = handle<PopupRazoRaviverCollection>();
    for (auto* tab : {&beastiaryTab, &hatcheryTab, &friendsTab, &fireTab, &windTab, &earthTab, &watterTab, &specialTab})
        if (UITabButton* button = tab->get()) {
            button->tabClickedEvent.RemoveAllListeners();
            button->AddOnClickListener([self](const std::string& name) {
                if (auto* popup = self.get()) popup->TabClicked(name);
            });
        }
    ww = RazoRaviver::Current();
    // The device's record stands in until the backend's answer arrives.
    if (!RazoRaviver::beastData) RazoRaviver::beastData = RazoRaviver::GetBeastDataLocal();
    // Pressed only after the listeners are attached and the beast record is present, because the
    // hatchery and tile pages are filled from that record.
    if (UITabButton* tab = hatcheryTab.get()) tab->TabClicked();
    OpenATabContainingBeasts();
    if (auto* close = closeButton.get()) {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([self] {
            if (auto* popup = self.get()) popup->Hide();
        });
    }
    if (auto* info = infoButton.get()) {
        info->onClick.RemoveAllListeners();
        info->onClick.AddListener(&PopupRazoRaviverCollection::OpenInfo);
    }
    // The coming-soon notice and the progress bar are opposites, so one of them is switched on and
    // the other off. The grow offer needs both a running event and a ready advertisement.
    const bool active = EventActive();
    ShowObject(commingSoonRoot, !active);
    ShowObject(progressBarRoot, active);
    ShowObject(growMeRoot, active && GrowAdReady());
    if (auto* grow = growMeAddButton.get()) {
        grow->onClick.RemoveAllListeners();
        grow->onClick.AddListener([self] {
            if (auto* popup = self.get()) popup->WatchAddToGrow();
        });
    }
}

// Reads the flag left by the last status check and does not look at the clock itself; without an
// event the answer is false.
bool PopupRazoRaviverCollection::EventActive() const { return ww && ww->isActive; }

bool PopupRazoRaviverCollection::GrowAdReady() const {
    const AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsAdReady<RazoRaviverAd>(true);
}

void PopupRazoRaviverCollection::TabClicked(const std::string& tabName) {
    // The page is filled before the border is handled below, so that the tiles just made are the
    // ones whose background changes. BeastiaryTab and FriendsTab match no branch and load nothing.
    if (tabName == "HatcheryTab") LoadEggFromHatchery();
    else if (tabName == "FireTab") PopulateBeastiaryScrollView({BeastType::Fire});
    else if (tabName == "WindTab") PopulateBeastiaryScrollView({BeastType::Wind});
    else if (tabName == "EarthTab") PopulateBeastiaryScrollView({BeastType::Earth});
    else if (tabName == "WatterTab") PopulateBeastiaryScrollView({BeastType::Watter});
    else if (tabName == "SpecialTab") PopulateBeastiaryScrollView(kSpecialTypes);
    // These three switch pages, not elements, so the border and the tile backgrounds stay as the
    // last element tab left them.
    if (tabName == "BeastiaryTab" || tabName == "HatcheryTab" || tabName == "FriendsTab") return;
    const bool special = tabName == "SpecialTab";
    engine::GameObject* border = borderSeasonal.get();
    // Only a change between special and ordinary goes on: Fire to Wind stops here, Fire to
    // SpecialTab switches the border on and repaints the tiles.
    if (!border || border->activeSelf() == special) return;
    border->SetActive(special);
    ChangeBackgroundOfBeastWindows(special);
}

void PopupRazoRaviverCollection::OpenATabContainingBeasts() {
    const BeastData* beasts = RazoRaviver::GetBeastData();
    engine::Handle<UITabButton>* tab = &fireTab;
    // The first beast in the collection decides: a Wind beast in front opens the wind tab, a
    // Christmas one the special tab. With no record or an empty collection the fire tab opens.
    if (beasts && !beasts->beastiary.collection.empty()) {
        switch (beasts->beastiary.collection.front().beastType) {
            case BeastType::Fire: tab = &fireTab; break;
            case BeastType::Wind: tab = &windTab; break;
            case BeastType::Earth: tab = &earthTab; break;
            case BeastType::Watter: tab = &watterTab; break;
            default: tab = &specialTab; break;
        }
    }
    if (UITabButton* button = tab->get()) button->TabClicked();
}

void PopupRazoRaviverCollection::LoadEggFromHatchery() {
    // The old egg is removed before the early returns below, so a hatchery without an egg shows
    // none instead of the previous one.
    if (engine::GameObject* root = eggRoot.get())
        for (const auto& child : root->children()) engine::GameObject::Destroy(child.get());
    shownEgg = {};
    const BeastData* beasts = RazoRaviver::GetBeastData();
    if (!beasts) return;
    const std::string name = beasts->hatchery.GetCurrentEggTemplate();
    if (name.empty()) return;
    if (engine::GameObject* egg = engine::Templates::Instantiate(name, eggRoot.get())) {
        egg->transform().SetLocalScale({200, 200, 200});
        shownEgg = egg->handle();
    }
    if (auto* bar = progressBarForegroundImage.get()) bar->SetFillAmount(MapLevelsForProgressBar(beasts->hatchery.levelsPassed));
}

// Rebuilds the tile list with the collected beasts of the given types, in collection order, and
// fills up to at least four tiles with blank ones.
void PopupRazoRaviverCollection::PopulateBeastiaryScrollView(const std::vector<BeastType>& types) {
    engine::GameObject* container = beastiaryScrollViewRoot.get();
    if (!container) return;
    for (const auto& child : container->children()) engine::GameObject::Destroy(child.get());
    beastiaryWindows.clear();
    int32_t count = 0;
    auto self = handle<PopupRazoRaviverCollection>();
    // Registers blank tiles as well, so that Deactivate and SetBackground reach them too. Yields
    // null when the template cannot be made or carries no RazoRaviverBeastWindow.
    auto makeTile = [&]() -> RazoRaviverBeastWindow* {
        engine::GameObject* tile = engine::Templates::Instantiate(tileTemplate, container);
        auto* window = tile ? tile->GetComponent<RazoRaviverBeastWindow>() : nullptr;
        if (window) beastiaryWindows.push_back(window->handle<RazoRaviverBeastWindow>());
        return window;
    };
    if (const BeastData* beasts = RazoRaviver::GetBeastData())
        for (const RazoRaviverBeast& beast : beasts->beastiary.collection) {
            if (std::find(types.begin(), types.end(), beast.beastType) == types.end()) continue;
            RazoRaviverBeastWindow* window = makeTile();
            if (!window) continue;
            window->Init(beast);
            window->AddWindowClickedListener([self](RazoRaviverBeastWindow* clicked) {
                if (auto* popup = self.get()) popup->BeastiaryWindowClicked(clicked);
            });
            ++count;
        }
    // count covers only tiles that show a beast: two matches add two blanks, five add none. Blanks
    // get neither Init nor a click listener.
    for (int32_t i = count; i < 4; ++i) makeTile();
}

void PopupRazoRaviverCollection::BeastiaryWindowClicked(RazoRaviverBeastWindow* window) {
    // One child is enough to remove, since this method adds at most one large beast per click and
    // clears the former one first.
    if (engine::GameObject* root = beastRoot.get(); root && !root->children().empty())
        engine::GameObject::Destroy(root->children().front().get());
    // All tiles are deactivated before the clicked one is activated; the other way round this loop
    // would undo the activation, as the clicked tile is in the list too.
    for (auto& tile : beastiaryWindows)
        if (auto* t = tile.get()) t->Deactivate();
    // A null window or one without a beast ends here, with the large beast gone and no tile
    // active.
    if (!window || !window->beast) return;
    window->Activate();
    const std::string name = Beastiary::GetBeastTemplate(*window->beast);
    if (name.empty()) return;
    if (engine::GameObject* large = engine::Templates::Instantiate(name, beastRoot.get())) {
        large->transform().SetLocalScale({220, 220, 220});
        if (UITabButton* tab = beastiaryTab.get()) tab->TabClicked();
    }
}

void PopupRazoRaviverCollection::ChangeBackgroundOfBeastWindows(bool isSpecial) {
    for (auto& tile : beastiaryWindows)
        if (auto* t = tile.get()) t->SetBackground(isSpecial);
}

void PopupRazoRaviverCollection::OpenInfo() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupNow(PopupType::PopupRazoRaviverStart);
}

void PopupRazoRaviverCollection::WatchAddToGrow() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->CheckAndPlayAd<RazoRaviverAd>(
        [self = handle<PopupRazoRaviverCollection>()] {
            if (auto* popup = self.get()) popup->OnGrowAdWatched();
        },
        true, "wildWonderGrow");
}

void PopupRazoRaviverCollection::OnGrowAdWatched() {
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->EvAdWatched("WildWonderGrowAd", 0, "WildWonderGrowAd");
    // The progress goes in before isCompleted is read below, so a completion that this level
    // brings about is noticed in the same call.
    if (BeastData* beasts = RazoRaviver::GetBeastData()) beasts->hatchery.AddLevelProgressFromAd(1);
    ShowObject(growMeRoot, EventActive() && GrowAdReady());
    if (!ww || !ww->isCompleted) {
        // While the event is not complete the popup stays open, and the egg and its bar are drawn
        // again from the changed hatchery.
        LoadEggFromHatchery();
        return;
    }
    Hide();
    // For a completed event that is still active and inside its window, this check runs EndEvent,
    // which queues the outcome popup. Hide comes first so that this popup is already on its way
    // out.
    ww->UpdateAndCheckActiveStatus();
}

void PopupRazoRaviverCollection::Hide() {
    // A second close during the out animation would otherwise start another Closing and call
    // HidePopup twice.
    if (closing_) return;
    closing_ = true;
    StartCoroutine(Closing());
}

engine::Routine PopupRazoRaviverCollection::Closing() {
    if (auto* a = animator.get()) a->Play("PopupDefault_out", -1, 0);
    // The popup stays up for this third of a second so that the out animation can be seen before
    // the controller takes it away.
    co_await engine::WaitForSeconds(0.33f);
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}
