/*
 * Holds the collection popup's tabs, page roots and buttons together with what its pages currently
 * show: the tiles, the hatchery egg and the event it reads its status from.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/razoraviver/BeastData.h"
#include "events/razoraviver/RazoRaviverBeastWindow.h"
#include "shell/popups/KPopup.h"
#include "shell/ui/UITabButton.h"

// A forward declaration is enough while only a pointer is kept; code that uses its members
// includes the full header.
class RazoRaviver;

// The event's home: the hatchery page with the growing egg, its bar and the grow advertisement,
// the collection page with its tiles by element, and an empty friends page.
class PopupRazoRaviverCollection : public KPopup {
public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<UITabButton> beastiaryTab, hatcheryTab, friendsTab, fireTab, windTab, earthTab, watterTab, specialTab;
    engine::Handle<engine::GameObject> beastRoot, eggRoot, progressBarRoot, commingSoonRoot, growMeRoot,
        beastiaryScrollViewRoot, borderSeasonal;
    engine::Handle<engine::Image> progressBarForegroundImage;
    engine::Handle<engine::Button> growMeAddButton, infoButton;
    std::string tileTemplate = RazoRaviverBeastWindow::TemplateName;
    // The tiles of the element tab shown last, blanks included. They are handles because
    // rebuilding the list destroys the tile objects.
    std::vector<engine::Handle<RazoRaviverBeastWindow>> beastiaryWindows;
    // Empty when the hatchery has no egg or its template could not be made.
    engine::Handle<engine::GameObject> shownEgg;
    // Not owned: it points at the event held by LiveOpsService and is null without that service,
    // so check it before use.
    RazoRaviver* ww = nullptr;

    void OnShow(const Parameters& params) override;
    void Hide() override;
    void TabClicked(const std::string& tabName);
    void OpenATabContainingBeasts();
    void LoadEggFromHatchery();
    // Each level adds a twentieth on top of a small base, so the bar is not quite empty at the
    // start: 0 levels give 0.02, 10 give 0.52.
    static float MapLevelsForProgressBar(int32_t levelsPassed) { return static_cast<float>(levelsPassed) * 0.05f + 0.02f; }
    void PopulateBeastiaryScrollView(const std::vector<BeastType>& types);
    void BeastiaryWindowClicked(RazoRaviverBeastWindow* window);
    void ChangeBackgroundOfBeastWindows(bool isSpecial);
    void WatchAddToGrow();
    void OnGrowAdWatched();
    static void OpenInfo();

private:
    bool EventActive() const;
    bool GrowAdReady() const;
    engine::Routine Closing();
    // Set by the first Hide and makes further calls do nothing.
    bool closing_ = false;
};
