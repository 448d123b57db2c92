/*
 * Builds the events sidebar and the wild-wonders button in code, object by object. Build registers
 * the templates first, then makes the fader, the panel with its rows and quest cards, and last the
 * handle with its slides, storing handles to the parts on the KQuestsSidebar component as it goes.
 * The helpers at the top return rows and slides switched off, so apart from the no-event slide
 * none of them shows until something turns it on. Clicks go back to the component through handles
 * that are checked at the time of the click.
 */
#include "map/hud/SidebarArt.h"

#include <string>

#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/KLocalization.h"
#include "events/chests/UserJourneyChestsIcon.h"
#include "gameplay/MarbleArt.h"
#include "map/hud/KQuestSidebarElement.h"
#include "map/hud/KQuestsSidebar.h"
#include "map/hud/KRazoRaviverButton.h"
#include "map/hud/QuestsSidebarIcon.h"

using engine::Color;
using engine::GameObject;
using engine::Handle;

namespace SidebarArt {

namespace {

constexpr float kRowWidth = 380;
constexpr float kCardHeight = 110;

// Turns off raycasts on the text so that a tap on it reaches the control behind. Callers that need
// the text later take a handle from the returned pointer.
engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                    engine::Vector2 anchor, engine::Vector2 box, engine::Vector2 position) {
    GameObject* object = engine::DefaultControls::CreateText(parent, name, text, size, Color::White());
    engine::PlaceAt(object, anchor, box, position);
    auto* label = object->GetComponent<engine::Text>();
    label->SetRaycastTarget(false);
    return label;
}

// The object must already have an Image, as it is used without a check. Sliced drawing keeps the
// corners at their own size when the box is stretched.
void Rounded(GameObject* object, int radius) {
    auto* image = object->GetComponent<engine::Image>();
    image->SetSprite(engine::Sprite::RoundedBox(radius));
    image->SetType(engine::Image::Type::Sliced);
}

// Children keep the sizes they were given, while the fitter sets the object's own height to the
// sum its layout asks for. The layout is returned so that a caller can change these defaults, as
// the quest columns do for width.
engine::VerticalLayoutGroup* Column(GameObject* object, float spacing) {
    auto* layout = object->AddComponent<engine::VerticalLayoutGroup>();
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->spacing = spacing;
    object->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return layout;
}

// Passes the size to layout groups as a preferred size; the rect itself is not touched here.
void FixedHeight(GameObject* object, float width, float height) {
    auto* layout = object->AddComponent<engine::LayoutElement>();
    layout->preferredWidthValue = width;
    layout->preferredHeightValue = height;
}

// A fixed row: the row template with its title, colour and click.
Handle<GameObject> Row(GameObject* rows, const std::string& name, const std::string& titleKey, Color colour,
                       std::function<void()> click) {
    // The row template must be registered by now, which is why Build calls RegisterTemplates
    // before anything else.
    GameObject* row = engine::Templates::Instantiate(KQuestSidebarElement::TemplateName, rows);
    row->SetName(name);
    auto* element = row->GetComponent<KQuestSidebarElement>();
    // The row's name is part of the picture's name, so "EventArena" asks for "SidebarEventArena".
    // Two rows should not share a name if their colours differ.
    engine::SpritePtr picture = MarbleArt::Marble("Sidebar" + name, colour, MarbleArt::Pattern::Facets, Color::White());
    // The same picture fills both picture arguments. An empty click is passed on as it is, which
    // is how the jewel and no-event rows are made.
    element->Initialize(picture, picture, KLocalization::Get(titleKey), std::move(click));
    row->SetActive(false);
    return row->handle();
}

// A slide of the handle: a coloured picture with its time left below.
Handle<GameObject> Slide(GameObject* handle, const std::string& name, const std::string& caption, Color colour,
                         Handle<engine::Text>* text) {
    // Slides share the centre of the handle and so lie on top of each other; each one starts
    // inactive.
    GameObject* slide = engine::CreatePlaced(handle, name, {0.5f, 0.5f}, {100, 100}, {0, 0});
    slide->AddComponent<engine::CanvasGroup>();
    GameObject* picture = engine::DefaultControls::CreateImage(slide, "Icon", {70, 70}, colour);
    engine::PlaceAt(picture, {0.5f, 0.5f}, {70, 70}, {0, 12});
    picture->GetComponent<engine::Image>()->SetSprite(
        MarbleArt::Marble("SidebarSlide" + name, colour, MarbleArt::Pattern::Facets, Color::White()));
    // The picture already carries the colour, and an Image multiplies its sprite by its own
    // colour. White leaves the sprite as drawn, where the colour given to CreateImage would tint
    // it a second time.
    picture->GetComponent<engine::Image>()->SetColor(Color::White());
    picture->GetComponent<engine::Image>()->SetRaycastTarget(false);
    Label(slide, "Caption", caption, 16, {0.5f, 1}, {100, 24}, {0, 0});
    engine::Text* time = Label(slide, "Time", "", 17, {0.5f, 0}, {110, 24}, {0, 0});
    // Callers without a countdown pass null; the time label is still created but stays empty.
    if (text) *text = time->handle<engine::Text>();
    slide->SetActive(false);
    return slide->handle();
}

}  // namespace

// Each template is registered only if its name is not taken yet, so a second sidebar or an earlier
// call from elsewhere does no harm.
void RegisterTemplates() {
    if (!engine::Templates::Has(KQuestSidebarElement::TemplateName)) KQuestSidebarElement::RegisterTemplate();
    if (!engine::Templates::Has(QuestsSidebarIcon::TemplateName)) QuestsSidebarIcon::RegisterTemplate();
}

// Builds from back to front, because later siblings are drawn over earlier ones: the fader comes
// before the panel, and the quest cards before their cover. The order also matters for data, since
// the chest slides must exist before their time labels are collected further down.
KQuestsSidebar* Build(GameObject* canvas) {
    RegisterTemplates();
    GameObject* root = GameObject::Create("Sidebar", canvas);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* sorting = root->AddComponent<engine::Canvas>();
    // Without the override, the sorting order set below would have no effect on a nested canvas.
    sorting->SetOverrideSorting(true);
    // Above the pins and their stars, below the flying owl.
    sorting->SetSortingOrder(10);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->LoadController("Sidebar");
    auto* bar = root->AddComponent<KQuestsSidebar>();
    bar->anim = animator->handle<engine::Animator>();

    // The fader darkens the map while the panel is out; a tap on it closes the panel.
    GameObject* fader = engine::DefaultControls::CreateImage(root, "BlackFader", {0, 0}, Color{0, 0, 0, 0.55f});
    fader->GetComponent<engine::RectTransform>()->Stretch();
    // The panel starts closed, so the map starts undarkened.
    fader->GetComponent<engine::Image>()->SetEnabled(false);
    // The listener holds a handle, not the raw pointer, so a tap after the sidebar is gone finds
    // null and does nothing.
    fader->AddComponent<engine::Button>()->onClick.AddListener([self = bar->handle<KQuestsSidebar>()] {
        if (KQuestsSidebar* sidebar = self.get()) sidebar->CloseSidebar();
    });
    bar->blackFader = fader->handle();

    GameObject* panel = engine::CreatePlaced(root, "Panel", {0.5f, 0.5f}, {kPanelWidth, kPanelHeight}, {0, 0});
    // The closed place replaces the centre given above. The panel is 420 wide about its middle, so
    // at x -480 its right edge is at -480 + 210 = -270, the left edge of a centred canvas 540
    // wide. Changing the panel's width means changing kClosedX and kOpenX with it.
    panel->transform().SetLocalPosition({kClosedX, -40, 0});
    GameObject* back = engine::DefaultControls::CreateImage(panel, "Background", {kPanelWidth, kPanelHeight},
                                                            Color::FromRGBA8(24, 34, 72, 245));
    engine::PlaceAt(back, {0.5f, 0.5f}, {kPanelWidth, kPanelHeight}, {0, 0});
    Rounded(back, 22);
    bar->panelBackground = back->GetComponent<engine::Image>()->handle<engine::Image>();
    // The picture takes no taps itself; the scroll area and the handle have graphics of their own
    // for that.
    back->GetComponent<engine::Image>()->SetRaycastTarget(false);
    Label(panel, "Title", KLocalization::Get("sidebar_title"), 30, {0.5f, 1}, {360, 50}, {0, -8});

    GameObject* particles = engine::DefaultControls::CreateImage(panel, "SidebarParticles", {kPanelWidth, 16},
                                                                 Color::FromRGBA8(250, 220, 120, 160));
    engine::PlaceAt(particles, {0.5f, 1}, {kPanelWidth - 40, 6}, {0, -60});
    particles->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The strip under the title starts off; the sidebar gets its handle to switch it.
    particles->SetActive(false);
    bar->sidebarParticles = particles->handle();

    // The scrolled events and quests.
    GameObject* scroll = engine::CreatePlaced(panel, "EventsScroll", {0.5f, 0.5f}, {kPanelWidth - 20, kPanelHeight - 80},
                                              {0, -30});
    // A scroll area needs a graphic to receive drags between the rows. An alpha of 0.01 makes it
    // all but invisible while still leaving one there.
    scroll->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.01f});
    auto* alpha = scroll->AddComponent<engine::CanvasGroup>();
    // The scrolled part starts unseen and lets touches through, to match the closed panel. Both
    // settings have to be turned back when it opens, or the rows would show without reacting.
    alpha->SetAlpha(0);
    alpha->SetBlocksRaycasts(false);
    GameObject* viewport = GameObject::Create("Viewport", scroll);
    auto* viewRt = viewport->AddComponent<engine::RectTransform>();
    viewRt->Stretch();
    // The mask takes its shape from this image, so the image must stay although showMaskGraphic
    // keeps it from being drawn.
    viewport->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.01f});
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    GameObject* content = GameObject::Create("EventsContent", viewport);
    auto* contentRt = content->AddComponent<engine::RectTransform>();
    // The content is anchored to the whole top edge, so a width delta of 0 means as wide as the
    // viewport. With the pivot at the top, a change of height moves the bottom edge and leaves the
    // first row in place.
    contentRt->SetAnchors({0, 1}, {1, 1});
    contentRt->SetPivot({0.5f, 1});
    contentRt->SetAnchoredPosition({0, 0});
    contentRt->SetSizeDelta({0, kPanelHeight});
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->SetViewport(viewRt);
    scrollRect->SetContent(contentRt);
    // Leaves only vertical scrolling.
    scrollRect->horizontal = false;

    GameObject* section = engine::CreatePlaced(content, "EventsSection", {0.5f, 1}, {kRowWidth, 100}, {0, -6});
    // The column's fitter changes the height as rows come and go; a pivot at the top makes the
    // section grow downwards only.
    section->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
    Column(section, 12);

    GameObject* rows = GameObject::Create("Rows", section);
    // The height of 100 is only a start, as the fitter added by Column replaces it.
    rows->AddComponent<engine::RectTransform>()->SetSizeDelta({kRowWidth, 100});
    Column(rows, 8);

    auto self = bar->handle<KQuestsSidebar>();
    // Makes a click handler from a member function of the sidebar. Like the fader's listener it
    // keeps a handle and looks the sidebar up at each click, so it can outlive the sidebar.
    auto call = [self](void (KQuestsSidebar::*method)()) {
        return [self, method] {
            if (KQuestsSidebar* sidebar = self.get()) (sidebar->*method)();
        };
    };
    // The rows stand in the column in the order they are made here, so moving a line moves its row
    // on screen. The arena and challenge rows share one click method. Most colours are repeated in
    // the slides below and should be changed in both places.
    bar->eventArenaRoot = Row(rows, "EventArena", "sidebar_title_arena", Color::FromRGBA8(200, 70, 70),
                              call(&KQuestsSidebar::btnGoToArena));
    bar->eventChallengeRoot = Row(rows, "EventChallenge", "sidebar_title_challenge", Color::FromRGBA8(230, 120, 40),
                                  call(&KQuestsSidebar::btnGoToArena));
    bar->eventRazoRaviverRoot = Row(rows, "EventRazoRaviver", "sidebar_title_razo_raviver",
                                    Color::FromRGBA8(90, 180, 90), call(&KQuestsSidebar::btnRazoRaviverClick));
    bar->eventSeasonalTicketRoot = Row(rows, "EventSeasonalTicket", "sidebar_title_seasonal_ticket",
                                       Color::FromRGBA8(220, 180, 60), call(&KQuestsSidebar::btnSeasonalTicketClick));
    // The empty braces give this row no click action.
    bar->eventJewelCarnivalRoot = Row(rows, "EventJewelCarnival", "sidebar_title_jewel", Color::FromRGBA8(80, 200, 220),
                                      {});
    bar->eventTreasureChestsRoot = Row(rows, "EventTreasureChests", "sidebar_title_treasure_chest",
                                       Color::FromRGBA8(190, 130, 60), call(&KQuestsSidebar::btnOpenChestPopup));
    bar->eventStarChestRoot = Row(rows, "EventStarChest", "sidebar_title_star_chest", Color::FromRGBA8(250, 210, 60),
                                  call(&KQuestsSidebar::btnOpenStarChestPopup));
    bar->eventCharmedChestRoot = Row(rows, "EventCharmedChest", "sidebar_title_charmed_chest",
                                     Color::FromRGBA8(200, 90, 200), call(&KQuestsSidebar::btnOpenCharmedChestPopup));
    bar->eventStickersRoot = Row(rows, "EventStickers", "sidebar_title_stickers", Color::FromRGBA8(150, 80, 170),
                                 call(&KQuestsSidebar::btnStickerEvent));
    bar->eventMakeoverRoot = Row(rows, "EventMakeover", "sidebar_title_makeover", Color::FromRGBA8(240, 120, 170),
                                 call(&KQuestsSidebar::btnOpenMakeoverPurchasePopup));
    bar->eventNoEventRoot = Row(rows, "EventNoEvent", "sidebar_no_event", Color::FromRGBA8(120, 130, 160), {});
    // This row leads nowhere, so its go banner is hidden. Both lookups are checked, and a row
    // without a banner is left as it is.
    if (auto* none = KQuestsSidebar::Element(bar->eventNoEventRoot))
        if (GameObject* banner = none->goButtonBanner.get()) banner->SetActive(false);
    bar->rowsRoot = rows->handle();

    // The quests: three card slots under a cover until quests unlock.
    GameObject* questsTitle = engine::CreatePlaced(section, "QuestsTitle", {0.5f, 1}, {kRowWidth, 40}, {0, 0});
    FixedHeight(questsTitle, kRowWidth, 40);
    Label(questsTitle, "Text", KLocalization::Get("sidebar_quests_title"), 26, {0.5f, 0.5f}, {kRowWidth, 40}, {0, 0});
    // The starting height is 3 * 110 + 16 = 346: three cards and the two gaps of 8 between them.
    GameObject* quests = engine::CreatePlaced(section, "QuestsSection", {0.5f, 1}, {kRowWidth, 3 * kCardHeight + 16},
                                              {0, 0});
    // As tall as its cards, whose own heights follow their looks (quest, countdown, grey).
    engine::VerticalLayoutGroup* questsLayout = Column(quests, 0);
    // Column turns width control off; here it goes back on so that the card area fills the
    // section's width. Heights stay with the children.
    questsLayout->childControlWidth = questsLayout->childForceExpandWidth = true;
    auto* questsAlpha = quests->AddComponent<engine::CanvasGroup>();
    GameObject* fields = engine::CreatePlaced(quests, "QuestsFields", {0.5f, 1}, {kRowWidth, 3 * kCardHeight + 16}, {0, 0});
    fields->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
    engine::VerticalLayoutGroup* cardsLayout = Column(fields, 8);
    cardsLayout->childControlWidth = cardsLayout->childForceExpandWidth = true;
    // The cards are the column's own children: a card moves itself after the others.
    for (int i = 0; i < 3; ++i) {
        // Without the card template (a test of the panel alone) each place is an empty one.
        GameObject* card = engine::Templates::Has("QuestCard") ? engine::Templates::Instantiate("QuestCard", fields) : nullptr;
        // The empty name is replaced just below. A placeholder has no SidebarQuestCard, so its
        // entry in questsFields is not set and users of that array must expect an empty handle.
        if (!card) card = engine::CreatePlaced(fields, "", {0.5f, 1}, {kRowWidth, kCardHeight}, {0, 0});
        card->SetName("QuestCard" + std::to_string(i));
        if (auto* component = card->GetComponent<SidebarQuestCard>())
            bar->questsFields[static_cast<size_t>(i)] = component->handle<SidebarQuestCard>();
    }
    // Made after the cards so that it is drawn over them.
    GameObject* cover = engine::DefaultControls::CreateImage(quests, "QuestsLocked", {kRowWidth, 3 * kCardHeight + 16},
                                                             Color::FromRGBA8(40, 50, 90, 250));
    cover->GetComponent<engine::RectTransform>()->Stretch();
    // Without this the column would stack the cover below the cards as one more child, and it
    // could not stretch over them.
    cover->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    cover->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(18));
    Label(cover, "Text", KLocalization::Get("sidebar_quests_locked"), 24, {0.5f, 0.5f}, {kRowWidth - 40, 120}, {0, 0});
    cover->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
    // The group is the inner column with the cards alone, so it can be switched without the cover.
    // The CanvasGroup sits one level higher and fades the cards and the cover together.
    bar->questsGroup = fields->handle();
    bar->questsLockedObject = cover->handle();
    bar->questsAlpha = questsAlpha->handle<engine::CanvasGroup>();

    bar->eventsScrollView = scrollRect->handle<engine::ScrollRect>();
    bar->eventsSection = section->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
    bar->eventsContent = contentRt->handle<engine::RectTransform>();
    bar->eventsAlpha = alpha->handle<engine::CanvasGroup>();

    // The handle sits on the panel's right edge and slides with it.
    GameObject* handleObject = engine::DefaultControls::CreateImage(panel, "SidebarHandle", {110, 110},
                                                                    Color::FromRGBA8(24, 34, 72, 245));
    // The handle's left edge is pinned to the panel's right edge. With the panel closed that edge
    // is at x -270, so the handle covers -270 to -160 and stays on screen to be tapped.
    engine::PlaceWithPivot(handleObject, {1, 0.5f}, {0, 0.5f}, {110, 110}, {0, 115});
    Rounded(handleObject, 22);
    auto* toggle = handleObject->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(handleObject->GetComponent<engine::Image>());
    // Sets the closed state without calling listeners, so building the sidebar does not count as a
    // tap.
    toggle->SetIsOnWithoutNotify(false);
    bar->sidebarButton = toggle->handle<engine::Toggle>();
    bar->eventButtonToggle = handleObject->handle();

    // The last argument is where Slide stores the handle to its time label. The treasure-map slide
    // has no row above, and the stickers row has no slide here.
    bar->buttonArenaRoot = Slide(handleObject, "SlideArena", "Arena", Color::FromRGBA8(200, 70, 70), &bar->arenaText);
    bar->buttonChallengeRoot = Slide(handleObject, "SlideChallenge", "Challenge", Color::FromRGBA8(230, 120, 40),
                                     &bar->challngeTimeText);
    bar->buttonRazoRaviver = Slide(handleObject, "SlideRazoRaviver", "Wild", Color::FromRGBA8(90, 180, 90), &bar->wildWonText);
    bar->buttonSeasonalTicket = Slide(handleObject, "SlideSeasonalTicket", "Ticket", Color::FromRGBA8(220, 180, 60),
                                      &bar->seasonalTicketText);
    bar->buttonTreasureChestRoot = Slide(handleObject, "SlideTreasureChests", "Chests", Color::FromRGBA8(190, 130, 60),
                                         &bar->treasureChestText);
    bar->buttonStarChestRoot = Slide(handleObject, "SlideStarChest", "Stars", Color::FromRGBA8(250, 210, 60),
                                     &bar->starChestText);
    bar->buttonCharmedChestRoot = Slide(handleObject, "SlideCharmedChest", "Charm", Color::FromRGBA8(200, 90, 200),
                                        &bar->charmedChestText);
    // A new player's chests have no window: their slides then show the events title, not a time.
    {
        GameObject* journey = engine::CreatePlaced(handleObject, "UserJourneyChests", {0.5f, 0.5f}, {100, 100}, {0, 0});
        auto* icon = journey->AddComponent<UserJourneyChestsIcon>();
        icon->eventsTitle = Label(journey, "EventsTitle", KLocalization::Get("sidebar_title"), 17, {0.5f, 0},
                                  {110, 24}, {0, 0})->gameObject().handle();
        // The three chest slides above have just filled these handles; run earlier, this loop
        // would find them empty and collect nothing.
        for (const Handle<engine::Text>* time : {&bar->treasureChestText, &bar->starChestText, &bar->charmedChestText})
            if (engine::Text* label = time->get()) icon->timeLabels.push_back(label->gameObject().handle());
        journey->SetActive(false);
        bar->userJourneyChestsRoot = journey->handle();
    }
    // Null because the sidebar keeps no time label for this slide, as with the no-event slide
    // below.
    bar->buttonJewelCarnivalRoot = Slide(handleObject, "SlideJewelCarnival", "Jewels", Color::FromRGBA8(80, 200, 220), nullptr);
    bar->buttonMakeoverRoot = Slide(handleObject, "SlideMakeover", "Style", Color::FromRGBA8(240, 120, 170),
                                    &bar->makeoverText);
    bar->buttonTreasureMap = Slide(handleObject, "SlideTreasureMap", "Map", Color::FromRGBA8(120, 160, 230),
                                   &bar->treasureMapText);
    bar->buttonNoEventRoot = Slide(handleObject, "SlideNoEvent", "Events", Color::FromRGBA8(120, 130, 160), nullptr);
    // An empty holder placed over the slides; Build only hands it to the sidebar and puts nothing
    // in it.
    GameObject* generated = engine::CreatePlaced(handleObject, "EventsIconsGroup", {0.5f, 0.5f}, {100, 100}, {0, 0});
    bar->rootEventsIconsGroup = generated->handle();
    // Slide returned it inactive like the others. Turning on this one gives the handle a picture
    // before any event is known.
    bar->buttonNoEventRoot->SetActive(true);
    // The count of completed quests waiting to be collected, shown by the map while there are any.
    GameObject* badge = engine::DefaultControls::CreateImage(handleObject, "QuestBadge", {34, 34}, Color::FromRGBA8(226, 60, 60));
    engine::PlaceAt(badge, {1, 1}, {34, 34}, {-8, -8});
    // A radius of 17 is half the side of 34, which makes the badge a circle.
    badge->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(17));
    badge->GetComponent<engine::Image>()->SetRaycastTarget(false);
    Label(badge, "Count", "0", 20, {0.5f, 0.5f}, {34, 34}, {0, 0});
    // Build stores no handle to the badge on the sidebar, unlike the slides.
    badge->SetActive(false);
    return bar;
}

// Puts the button near the top left of the map's controls and gives its component handles to the
// time label and the ad mark. The caller gets the whole button object back.
GameObject* BuildWildWondersButton(GameObject* hud) {
    GameObject* button = engine::DefaultControls::CreateButton(hud, "RazoRaviverButton", "Wild wonders", {150, 56});
    engine::PlaceAt(button, {0, 1}, {150, 56}, {12, -260});
    button->GetComponent<engine::Image>()->SetColor(Color::FromRGBA8(70, 150, 80));
    auto* self = button->AddComponent<KRazoRaviverButton>();
    // The offset of -24 puts the time below the button's bottom edge.
    engine::Text* time = Label(button, "TimeText", "", 18, {0.5f, 0}, {150, 24}, {0, -24});
    self->timeText = time->handle<engine::Text>();
    GameObject* mark = engine::DefaultControls::CreateImage(button, "AdIndicator", {22, 22}, Color::FromRGBA8(240, 150, 40));
    engine::PlaceAt(mark, {1, 1}, {22, 22}, {6, 6});
    mark->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The ad mark starts hidden; the component holds its handle to show it.
    mark->SetActive(false);
    self->adIndicator = mark->handle();
    // Uses a handle for the same reason as the sidebar's clicks: the component may be gone when
    // the button is pressed.
    button->GetComponent<engine::Button>()->onClick.AddListener([handle = self->handle<KRazoRaviverButton>()] {
        if (KRazoRaviverButton* b = handle.get()) b->btnClick();
    });
    return button;
}

}  // namespace SidebarArt
