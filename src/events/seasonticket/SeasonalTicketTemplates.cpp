/*
 * Builds the season's user interface in code and registers each piece as a named template. A
 * builder receives a bare root, adds the controls and stores handles to them in the fields of the
 * popup or view component, which later fills in texts and reacts to presses. Small helpers make
 * labels, buttons and panels, so the builders are mostly positions, counted from the parent's
 * centre. The main popup instantiates the stand template, so the stand has to be registered before
 * that popup is built.
 */
#include "events/seasonticket/SeasonalTicketTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "events/seasonticket/PopupSeasonalTicketMain.h"
#include "events/seasonticket/SeasonalTicketPopups.h"
#include "events/seasonticket/SeasonalTicketViews.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/ui/TutorialBubble.h"

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using Popups = KSingletonePopupController;

const Color kPanel = Color::FromRGBA8(58, 40, 92);
const Color kDark = Color::FromRGBA8(34, 24, 56);
const Color kGold = Color::FromRGBA8(250, 205, 70);
// The pink is the ticket track's colour and the blue below the free track's; the reward rows tell
// the tracks apart by these tints.
const Color kTicket = Color::FromRGBA8(214, 92, 140);
const Color kFree = Color::FromRGBA8(80, 140, 200);
const Color kGreen = Color::FromRGBA8(70, 170, 90);

// A function pointer carries no default arguments, so each call has to spell out name, size,
// position and colour.
constexpr auto Block = &DefaultControls::CreateShape;

// With the middle anchor, the last argument is an offset from the parent's centre, and the box is
// the area in which the text is centred. A handle is returned so that components can keep it
// without owning the text.
engine::Handle<engine::Text> Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                                   engine::Vector2 box, engine::Vector2 at) {
    GameObject* object = DefaultControls::CreateText(parent, name, text, size);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, box, at);
    object->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    return object->GetComponent<engine::Text>()->handle<engine::Text>();
}

// Takes a localization key, not a finished text; the lookup happens when the template is built.
// The size is passed on twice, once to create the button and once to place it, so both agree.
engine::Handle<engine::Button> Button(GameObject* parent, const std::string& name, const std::string& key,
                                      engine::Vector2 size, engine::Vector2 at, Color colour = kGreen) {
    GameObject* object = DefaultControls::CreateButton(parent, name, KLocalization::Get(key), size);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, size, at);
    object->GetComponent<engine::Image>()->SetColor(colour);
    return object->GetComponent<engine::Button>()->handle<engine::Button>();
}

GameObject* Panel(GameObject& root, KPopup& popup, engine::Vector2 size, const std::string& titleKey) {
    PlainPopupPanel panel;
    panel.size = size;
    panel.colour = kPanel;
    // This is the only line pushed, which is why the title can be read back as lines[0] below; a
    // line added before it would receive the title instead.
    panel.lines.push_back({"Title", 32, -44, 56});
    const PlainPopupPanel::Parts parts = panel.Build(root);
    if (auto* title = parts.lines[0].get()) title->SetText(KLocalization::Get(titleKey));
    GameObject* close = PopupText::CloseButton(*parts.panel);
    // The popup gets its close button here, so popups built on this helper need no button of their
    // own just to be dismissed.
    popup.closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
    return parts.panel;
}

// A popup of a title, a text and its buttons.
template <class P>
P* Simple(GameObject& root, engine::Vector2 size, const std::string& titleKey, const std::string& textKey) {
    // Returns the popup and not the panel, so builders that add more controls look the panel up
    // again as the root's child "Panel".
    auto* popup = PlainPopupPanel::MakeRoot<P>(root);
    GameObject* panel = Panel(root, *popup, size, titleKey);
    // The text is centred 170 below the panel's top edge and leaves 30 free on each side. For a
    // panel of 460 by 460 that gives a width of 400 and a centre at 230 - 170 = 60, so the text
    // covers 0 to 120 and controls at or below the centre stay clear of it.
    Label(panel, "Text", KLocalization::Get(textKey), 24, {size.x - 60, 120}, {0, size.y / 2 - 170});
    return popup;
}

void Register(Popups::PopupType type, std::function<void(GameObject&)> build) {
    // The template name is derived from the popup type, so registering a popup needs no second
    // name that could drift from the enum.
    engine::Templates::Register(std::string(Popups::PopupTypeName(type)), std::move(build));
}

// Fills one reward cell, used for both tracks. Siblings made later lie over earlier ones, so the
// background comes first and the lock and checkmark last. The root gets no image of its own, which
// RegisterRow relies on when it tints the cell.
void BuildCell(GameObject& root) {
    auto* rt = root.AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({230, 150});
    auto* cell = root.AddComponent<SeasonalTicketRewardObject>();
    GameObject* back = DefaultControls::CreateImage(&root, "Background", {230, 150}, Color::White());
    // Stretching makes the background follow the cell's size instead of keeping the fixed size it
    // was created with.
    back->GetComponent<engine::RectTransform>()->Stretch();
    // The background spans the whole cell, so it is kept out of pointer hits.
    back->GetComponent<engine::Image>()->SetRaycastTarget(false);
    cell->background = back->GetComponent<engine::Image>()->handle<engine::Image>();
    // All three backgrounds are the same plain square, so at this point only the tint tells the
    // tracks apart.
    cell->backgroundFree = engine::Sprite::Square();
    cell->backgroundTicket = engine::Sprite::Square();
    cell->backgroundBeast = engine::Sprite::Square();
    // The bars lie just inside the upper and lower edges: centred at 68 and 6 high, the upper one
    // ends at 71, while the cell ends at 75.
    cell->shines.push_back(Block(&root, "Shine1", {210, 6}, {0, 68}, Color{1, 1, 0.7f, 0.8f})->handle());
    cell->shines.push_back(Block(&root, "Shine2", {210, 6}, {0, -68}, Color{1, 1, 0.7f, 0.8f})->handle());
    GameObject* icon = Block(&root, "RewardIcon", {64, 64}, {0, 28}, Color::White());
    cell->rewardIcon = icon->GetComponent<engine::Image>()->handle<engine::Image>();
    cell->rewardCount = Label(&root, "RewardCount", "", 26, {220, 32}, {0, -16});
    GameObject* beast = GameObject::Create("BeastRewardRoot", &root);
    // A one-unit mount point, not a visible box: it only fixes where a creature is put into the
    // cell.
    engine::PlaceAtKeepingPivot(beast, {0.5f, 0.5f}, {1, 1}, {0, 4});
    cell->beastRewardRoot = beast->handle();
    cell->claimButton = Button(&root, "ClaimButton", "claim", {150, 40}, {0, -50});
    GameObject* lock = Block(&root, "Lock", {40, 40}, {88, 42}, kDark);
    // The shackle spans 19 to 33 above the lock's centre and the body reaches 20, so they overlap
    // by one unit and show no gap.
    Block(lock, "Shackle", {24, 14}, {0, 26}, kDark);
    // The lock and the checkmark share one spot, so both start hidden and must not be shown
    // together.
    lock->SetActive(false);
    cell->lockObject = lock->handle();
    cell->lockAnimator = lock->handle();
    GameObject* check = Block(&root, "ClaimedCheckmark", {44, 44}, {88, 42}, kGreen);
    Label(check, "Mark", "OK", 20, {44, 44}, {0, 0});
    check->SetActive(false);
    cell->claimedCheckmark = check->handle();
}

void RegisterRow() {
    engine::Templates::Register(SeasonalTicketTemplates::rowTemplate, [](GameObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({607.5f, 300});
        auto* row = root.AddComponent<SeasonalTicketScrollRewardObject>();
        // Makes one cell under the row. The lambda borrows the root by reference, which is fine
        // because it is used only while the builder runs.
        auto cell = [&](const char* name, Color colour) {
            GameObject* object = GameObject::Create(name, &root);
            BuildCell(*object);
            // Takes the first image found under the cell, which is the background because
            // BuildCell creates it before the others. An image added ahead of it would get the
            // track's tint instead.
            object->GetComponentInChildren<engine::Image>()->SetColor(colour);
            return object;
        };
        GameObject* top = cell("RewardTop", kTicket);
        GameObject* bottom = cell("RewardBottom", kFree);
        // The row keeps each cell both as a component, for its content, and as a rectangle, for
        // its position. The cells are given no position in this builder.
        row->rewardTop = top->GetComponent<SeasonalTicketRewardObject>()->handle<SeasonalTicketRewardObject>();
        row->rewardBottom = bottom->GetComponent<SeasonalTicketRewardObject>()->handle<SeasonalTicketRewardObject>();
        row->rectRewardTop = top->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
        row->rectRewardBottom = bottom->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
        // The last colour value is the alpha, so the divider is there but invisible as built.
        GameObject* divider = Block(&root, "Divider", {12, 280}, {0, 0}, Color{1, 1, 1, 0});
        row->divider = divider->GetComponent<engine::Image>()->handle<engine::Image>();
        row->rectDivider = divider->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
        engine::Handle<engine::Text> level = Label(&root, "RewardLevelCount", "0", 34, {60, 50}, {0, 0});
        row->rewardLevelCount = level;
        row->rectLevelCount = level.get()->gameObject().GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
    });
}

void RegisterStand() {
    engine::Templates::Register(SeasonalTicketTemplates::standTemplate, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
        auto* stand = root.AddComponent<SeasonalTicketBeastStandController>();
        // The base is 30 high and centred at -80, so it ends at -95, inside the 200-unit root
        // whose lower edge is at -100.
        Block(&root, "Stand", {180, 30}, {0, -80}, kDark);
        GameObject* spot = GameObject::Create("BeastRoot", &root);
        engine::PlaceAtKeepingPivot(spot, {0.5f, 0.5f}, {1, 1}, {0, 10});
        // The creature is not part of the template; the stand only records the point where one is
        // attached.
        stand->beastRoot = spot->handle();
    });
}

// The list: the row template's own layout scaled down to the popup.
void BuildList(GameObject* panel, PopupSeasonalTicketMain& popup) {
    // In the panel's units the 1150 by 1300 view becomes 460 by 520, which fits the 520-wide
    // panel. Centred at -50 it runs from 210 down to -310, between the track headings at 240 and
    // the buttons at -400.
    constexpr float scale = 0.4f;
    GameObject* view = DefaultControls::CreateScrollView(panel, "Scroll", {1150, 1300});
    engine::PlaceAtKeepingPivot(view, {0.5f, 0.5f}, {1150, 1300}, {0, -50});
    view->transform().SetLocalScale({scale, scale, 1});
    auto* scroll = view->GetComponent<engine::ScrollRect>();
    GameObject* content = view->FindChild("Viewport/Content");
    // The scroll view's content may come with a vertical layout group. It is removed, since two
    // layout groups on one object would both try to place the rows.
    if (auto* vertical = content->GetComponent<engine::VerticalLayoutGroup>()) GameObject::Destroy(vertical);
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->constraintCount = 1;
    popup.scroll = scroll->handle<engine::ScrollRect>();
    popup.scrollViewContent = content->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
    // Only the template's name is handed over; no row is created while the popup is being built.
    popup.scrollRewardTemplate = SeasonalTicketTemplates::rowTemplate;
}

void RegisterMain() {
    Register(Popups::PopupType::PopupSeasonalTicketMain, [](GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupSeasonalTicketMain>(root);
        GameObject* panel = Panel(root, *popup, {520, 900}, "seasonal_ticket_title");
        // These two fields hold whole objects, not texts, so the label's handle is followed back
        // to its object.
        popup->ticketRewardsImage = Label(panel, "TicketRewards", KLocalization::Get("seasonal_ticket_ticket_track"), 22,
                                          {200, 30}, {110, 240}).get()->gameObject().handle();
        popup->freeRewardsImage = Label(panel, "FreeRewards", KLocalization::Get("seasonal_ticket_free_track"), 22,
                                        {200, 30}, {-110, 240}).get()->gameObject().handle();
        BuildList(panel, *popup);
        GameObject* bar = Block(panel, "ProgressBarPanel", {300, 34}, {-30, 300}, kDark);
        popup->progressBarPanel = bar->handle();
        // The fill is 4 units smaller than the bar each way, which leaves a dark rim of 2 units
        // around it.
        GameObject* fill = Block(bar, "Foreground", {296, 30}, {0, 0}, kGold);
        auto* fillImage = fill->GetComponent<engine::Image>();
        // The fill amount works only on an image of the filled type. Progress is then a value from
        // 0 to 1 that uncovers the bar horizontally without resizing it, starting empty.
        fillImage->SetType(engine::Image::Type::Filled);
        fillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
        fillImage->SetFillAmount(0);
        popup->progressBarForeground = fillImage->handle<engine::Image>();
        popup->counter = Label(bar, "Counter", "", 22, {290, 30}, {0, 0});
        GameObject* bubblePoint = GameObject::Create("ProgressBarBubblePoint", panel);
        // Shares the bar's horizontal centre and lies 80 units below it, as a point to which a
        // bubble can be attached.
        engine::PlaceAtKeepingPivot(bubblePoint, {0.5f, 0.5f}, {1, 1}, {-30, 220});
        popup->progressBarBubblePoint = bubblePoint->handle();
        // The two numbers flank the bar. It spans -180 to 120, the stage label ends at -185 and
        // the next one begins at 125, so each side has a gap of 5; a wider bar means moving both
        // labels.
        popup->currentRewardStage = Label(panel, "CurrentRewardStage", "0", 26, {50, 40}, {-210, 300});
        popup->nextLevelText = Label(panel, "NextLevelText", "1", 26, {50, 40}, {150, 300});
        popup->timerLabelPort = Label(panel, "TimerLabel", "", 22, {300, 30}, {0, 350});
        // The button sits on the same spot as the progress bar, so it starts hidden and the bar is
        // what shows first.
        popup->exchangeButton = Button(panel, "ExchangeButton", "seasonal_ticket_exchange", {200, 40}, {-30, 300}, kGold);
        popup->exchangeButton.get()->gameObject().SetActive(false);
        GameObject* beastHolder = GameObject::Create("PortraitBeastHolder", panel);
        engine::PlaceAtKeepingPivot(beastHolder, {0.5f, 0.5f}, {160, 160}, {210, 300});
        engine::Templates::Instantiate(SeasonalTicketTemplates::standTemplate, beastHolder);
        // Halves the 200-unit stand to 100 units. Around x = 210 it then ends at 260, exactly the
        // edge of the 520-wide panel.
        beastHolder->transform().SetLocalScale({0.5f, 0.5f, 1});
        popup->portraitBeastHolder = beastHolder->handle();
        // The three bottom buttons share one line: play covers -240 to -90, activate -75 to 95 and
        // claim all 105 to 245. The gaps are only 15 and 10 units, so widening one button means
        // shifting its neighbours.
        popup->playButtonPortrait = Button(panel, "PlayButton", "play", {150, 56}, {-165, -400});
        popup->infoButtonPortrait = Button(panel, "InfoButton", "seasonal_ticket_info", {48, 48}, {-226, 406}, kFree);
        popup->activateButton = Button(panel, "ActivateButton", "seasonal_ticket_activate", {170, 56}, {10, -400}, kTicket);
        GameObject* claimAll = GameObject::Create("ClaimAll", panel);
        engine::PlaceAtKeepingPivot(claimAll, {0.5f, 0.5f}, {140, 56}, {175, -400});
        popup->claimAllPortraitButton = Button(claimAll, "ClaimAllButton", "seasonal_ticket_claim_all", {140, 56}, {0, 0});
        // The bubble template is shared, so it is registered only if nobody has done so yet.
        if (!engine::Templates::Has(TutorialBubble::TemplateName)) TutorialBubble::RegisterTemplate();
        GameObject* bubble = engine::Templates::Instantiate(TutorialBubble::TemplateName, panel);
        // If the bubble cannot be made, the popup's handle stays empty and the rest of the popup
        // is still built. The bubble starts hidden and, being created last, lies over the other
        // controls.
        if (bubble) {
            bubble->SetActive(false);
            popup->tutorialBubble = bubble->GetComponent<TutorialBubble>()->handle<TutorialBubble>();
        }
    });
}

// Registers the smaller popups. Where a button only has to close its popup, it is wired here;
// where it does more, or the popup binds it in OnShow, the builder only stores its handle.
void RegisterSecondary() {
    using T = Popups::PopupType;
    Register(T::PopupSeasonalTicketStart, [](GameObject& root) {
        auto* popup = Simple<PopupSeasonalTicketStart>(root, {460, 460}, "seasonal_ticket_start_title",
                                                       "seasonal_ticket_start_text");
        // Close is virtual, so calling it through the base's member pointer still reaches the
        // season popup's own Close and with it the follow-up in OnFirstClose.
        Button(root.FindChild("Panel"), "OkButton", "ok", {160, 56}, {0, -160}).get()->onClick.AddListener(
            PlainPopupPanel::Call<PopupBase>(*popup, &PopupBase::Close));
    });
    Register(T::PopupSeasonalTicketEventTutorial, [](GameObject& root) {
        auto* popup = Simple<PopupSeasonalTicketEventTutorial>(root, {460, 460}, "seasonal_ticket_title",
                                                               "seasonal_ticket_event_tutorial_text");
        Button(root.FindChild("Panel"), "OkButton", "ok", {160, 56}, {0, -160}).get()->onClick.AddListener(
            PlainPopupPanel::Call<PopupBase>(*popup, &PopupBase::Close));
    });
    Register(T::PopupSeasonalTicketProgressTutorial, [](GameObject& root) {
        auto* popup = Simple<PopupSeasonalTicketProgressTutorial>(root, {460, 460}, "seasonal_ticket_info",
                                                                  "seasonal_ticket_progress_text");
        // No listener is added here, because the popup binds this button itself when it is shown.
        popup->closeButtonPortrait = Button(root.FindChild("Panel"), "CloseButtonPortrait", "ok", {160, 56}, {0, -160});
    });
    Register(T::PopupSeasonalTicketPlayableLevels, [](GameObject& root) {
        auto* popup = Simple<PopupSeasonalTicketPlayableLevels>(root, {460, 400}, "seasonal_ticket_title", "");
        popup->levelText = Label(root.FindChild("Panel"), "LevelText", "", 26, {400, 80}, {0, 20});
        // The play button only closes the popup; opening the level, or loading its map part, is
        // done by the closing hook.
        Button(root.FindChild("Panel"), "PlayButton", "play", {160, 56}, {0, -130}).get()->onClick.AddListener(
            PlainPopupPanel::Call<PopupBase>(*popup, &PopupBase::Close));
    });
    Register(T::PopupSeasonalTicketEnjoy, [](GameObject& root) {
        auto* popup = Simple<PopupSeasonalTicketEnjoy>(root, {460, 460}, "seasonal_ticket_enjoy_title",
                                                       "seasonal_ticket_enjoy_text");
        GameObject* panel = root.FindChild("Panel");
        GameObject* lives = Block(panel, "EightLives", {120, 90}, {-80, -40}, kTicket);
        // The figure is a literal that matches SeasonalTicket::bonusLives, so a change there has
        // to be repeated here.
        Label(lives, "Text", "8", 40, {120, 90}, {0, 0});
        GameObject* track = Block(panel, "TicketTrack", {120, 90}, {80, -40}, kGold);
        // Once the season can no longer progress, OnShow hides the track block and moves the lives
        // block from x = -80 to 35, to take up the space left free.
        popup->objectsToCenter.push_back(lives->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>());
        popup->objectsToDisableOnEnd.push_back(track->handle());
    });
    Register(T::PopupSeasonalTicketTicketInfo, [](GameObject& root) {
        auto* popup = Simple<PopupSeasonalTicketTicketInfo>(root, {480, 560}, "seasonal_ticket_offer_title",
                                                            "seasonal_ticket_offer_text");
        GameObject* panel = root.FindChild("Panel");
        GameObject* lives = Block(panel, "EightLivesBonus", {180, 70}, {0, 0}, kTicket);
        Label(lives, "Text", KLocalization::Get("seasonal_ticket_offer_lives"), 20, {180, 70}, {0, 0});
        // The extra lives are of use only while the season runs, so the offer hides this block
        // when the season cannot progress.
        popup->endRewardsDisabled.push_back(lives->handle());
        popup->buyButton = Button(panel, "BuyButton", "", {200, 64}, {0, -200}, kGold);
        // The price is written into the button's own label, which is found through the button so
        // that OnShow can fill it in.
        popup->buyPriceText =
            popup->buyButton.get()->gameObject().GetComponentInChildren<engine::Text>()->handle<engine::Text>();
    });
    Register(T::PopupSeasonalTicketTimeUp, [](GameObject& root) {
        auto* popup = Simple<PopupSeasonalTicketTimeUp>(root, {460, 480}, "seasonal_ticket_time_up_title",
                                                        "seasonal_ticket_time_up_text");
        GameObject* panel = root.FindChild("Panel");
        // Both numbers are placeholders until OnShow works out the missing items and their cost.
        // Their boxes are 180 wide at -90 and 90, so they meet at the centre without overlapping.
        popup->itemCountText = Label(panel, "ItemCount", "0", 34, {180, 50}, {-90, -20});
        popup->goldCostText = Label(panel, "GoldCost", "0", 34, {180, 50}, {90, -20});
        popup->exchangeButton = Button(panel, "ExchangeButton", "seasonal_ticket_exchange", {220, 60}, {0, -160}, kGold);
    });
    Register(T::PopupSeasonalTicketCongrats, [](GameObject& root) {
        auto* popup = Simple<PopupSeasonalTicketCongrats>(root, {460, 420}, "birthday2021_gratz",
                                                          "seasonal_ticket_congrats_text");
        Button(root.FindChild("Panel"), "OkButton", "ok", {160, 56}, {0, -140}).get()->onClick.AddListener(
            PlainPopupPanel::Call<PopupBase>(*popup, &PopupBase::Close));
    });
    Register(T::PopupSeasonalTicketAdditionalRewards, [](GameObject& root) {
        auto* popup = Simple<PopupSeasonalTicketAdditionalRewards>(root, {460, 420}, "seasonal_ticket_title",
                                                                   "seasonal_ticket_additional_text");
        // Bound by the popup in OnShow, as it must record the confirmation before closing. Closing
        // in another way leaves that flag unset and counts as a refusal.
        popup->yesButton = Button(root.FindChild("Panel"), "YesButton", "seasonal_ticket_yes", {160, 56}, {0, -140});
    });
}

}  // namespace

// Registers the row and the stand ahead of the main popup that refers to them.
void SeasonalTicketTemplates::RegisterTemplates() {
    RegisterRow();
    RegisterStand();
    RegisterMain();
    RegisterSecondary();
    engine::Templates::Register(SeasonalTicketMapButton::TemplateName, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({150, 64});
        GameObject* object = DefaultControls::CreateButton(&root, "Button", KLocalization::Get("sidebar_title_seasonal_ticket"), {150, 64});
        // The inner button follows the root's size from here on, so resizing the root is enough to
        // resize the button.
        object->GetComponent<engine::RectTransform>()->Stretch();
        object->GetComponent<engine::Image>()->SetColor(kTicket);
        auto* button = root.AddComponent<SeasonalTicketMapButton>();
        button->button = object->GetComponent<engine::Button>()->handle<engine::Button>();
        // The time sits directly under the button: 24 high and centred at -44, it begins at -32,
        // the button's lower edge.
        button->timeText = Label(&root, "TimeText", "", 18, {150, 24}, {0, -44});
    });
}

void SeasonalTicketTemplates::BuildMapButton(engine::GameObject* eventsRoot) {
    // A map without an events root simply gets no season button.
    if (!eventsRoot) return;
    // The holder carries the position and stays active, so the button inside can be switched off
    // without losing its place. The popups find the button by its component among all descendants,
    // so this extra level does not matter to them.
    GameObject* holder = GameObject::Create("SeasonalTicketButtonHolder", eventsRoot);
    engine::PlaceAtKeepingPivot(holder, {0.5f, 0.5f}, {150, 64}, {0, -20});
    if (GameObject* button = engine::Templates::Instantiate(SeasonalTicketMapButton::TemplateName, holder)) {
        // Switching on an object that is already active changes nothing, so it is switched off
        // first to make the next line a real activation.
        button->SetActive(false);
        button->SetActive(true);  // checks the season
    }
}
