// Dressing the heroine: owned items over the default skin's parts, the three kinds of parts when
// an item has nothing for their key, template parts replacing each other, the sorting layers of a
// popup figure, the avatar following skin changes, the map's makeover button and the touch area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "events/skins/PlayerSkinController.h"
#include "events/skins/PlayerSkinItemController.h"
#include "events/skins/PlayerSkinMapHandler.h"
#include "events/skins/PlayerSkinSelection.h"
#include "PlayerSkinsSupport.h"

namespace {

using engine::GameObject;
using skins_test::PlayerSkinsTest;
using skins_test::PopupType;

// Figure() builds a small heroine and points the members at her parts; the tests then dress her
// directly, through the skin change notification, or as a popup figure, and read the renderers. A
// second call to Figure() moves the members to the new figure, so a test with two figures reads
// the later one through them.
class HeroineSkinPresentationTest : public PlayerSkinsTest {
protected:
    // A small figure drawn with sprite renderers: one part of each kind, and an aura authored on
    // the character's own layer.
    PlayerSkinController& Figure() {
        GameObject* root = GameObject::Create("Figure");
        hair = Part<PlayerSkinImageController>(root, "Hair", PlayerSkinItemType::Head, "Hair");
        // CapeShine and Cape share slot and key but differ in class, so one item shows how both
        // kinds of part react to it.
        capeShine = Part<PlayerSkinImageController>(root, "CapeShine", PlayerSkinItemType::Shoulders, "Cape");
        cape = Part<PlayerSkinSpriteController>(root, "Cape", PlayerSkinItemType::Shoulders, "Cape");
        dress = Part<PlayerSkinImageController>(root, "Dress", PlayerSkinItemType::Body, "Dress");
        headpiece = Part<PlayerSkinTemplateController>(root, "Headpiece", PlayerSkinItemType::Head, "Headpiece");
        // Has no skin part component, so dressing leaves it alone and only the change of sorting
        // layer could affect it.
        aura = GameObject::Create("Aura", root)->AddComponent<engine::SpriteRenderer>();
        aura->SetSortingLayerName("LioraCharacter");
        // Added last, when the parts already exist below the root, so it can find them whenever it
        // looks.
        return *root->AddComponent<PlayerSkinController>();
    }
    template <class C>
    static C* Part(GameObject* root, const std::string& name, PlayerSkinItemType slot, const std::string& key) {
        GameObject* object = GameObject::Create(name, root);
        // The renderer is there before the part component, and slot and key are filled in before a
        // frame runs.
        object->AddComponent<engine::SpriteRenderer>();
        auto* part = object->AddComponent<C>();
        part->itemType = slot;
        part->key = key;
        return part;
    }
    // An empty result means no renderer or no sprite. A disabled renderer still reports its
    // sprite, so visibility has to be checked separately.
    static std::string SpriteOf(const engine::Component* part) {
        const auto* renderer = part->gameObject().GetComponent<engine::SpriteRenderer>();
        return renderer && renderer->sprite() ? renderer->sprite()->name() : "";
    }
    // The parts made from templates that stay after this frame.
    static std::vector<std::string> CreatedParts(const PlayerSkinController& figure) {
        std::vector<std::string> names;
        // Inactive children are included. Destruction is deferred, so a replaced part can still
        // hang below the figure and is left out by its destroy request.
        for (auto* part : figure.gameObject().GetComponentsInChildren<PlayerSkinTemplateController>(true))
            if (!part->IsDefault && !part->gameObject().IsDestroyRequested()) names.push_back(part->gameObject().name());
        return names;
    }

    PlayerSkinImageController *hair = nullptr, *capeShine = nullptr, *dress = nullptr;
    PlayerSkinSpriteController* cape = nullptr;
    PlayerSkinTemplateController* headpiece = nullptr;
    engine::SpriteRenderer* aura = nullptr;
};

// The renderers' sprites are named by their resource path, so the expected names start with this.
const std::string kSprites = "Resources/Skins/Player/Sprites/";

TEST_F(HeroineSkinPresentationTest, OwnedItemsGoOverTheDefaultSkinsParts) {
    PlayerSkinController& figure = Figure();
    // Only the head item is owned. Hair and crown therefore come from ice_queen, while dress and
    // cape fall back to amazonian_princess, the default skin.
    Skins().OwnedSkins["ice_queen"] = {"ice_queen_head"};
    figure.ApplySkin("ice_queen", true, false);
    EXPECT_EQ(SpriteOf(hair), kSprites + "ice_queen_hair");
    EXPECT_EQ(SpriteOf(dress), kSprites + "amazonian_princess_dress");
    EXPECT_EQ(SpriteOf(cape), kSprites + "amazonian_princess_cape");
    EXPECT_EQ(CreatedParts(figure), std::vector<std::string>{"SkinPart_ice_queen_crown"});
    EXPECT_FALSE(headpiece->gameObject().activeSelf()) << "hidden, not destroyed";

    // The second argument now drops the ownership check, so the dress changes too although it was
    // never bought.
    figure.ApplySkin("ice_queen", false, false);
    EXPECT_EQ(SpriteOf(dress), kSprites + "ice_queen_dress") << "every item when ownership is not asked";
    figure.ApplySkin("no_such_skin", false, false);
    EXPECT_EQ(SpriteOf(dress), kSprites + "ice_queen_dress") << "an unknown skin changes nothing";
}

TEST_F(HeroineSkinPresentationTest, EachKindOfPartHandlesAnItemWithNothingForItsKey) {
    PlayerSkinController& figure = Figure();
    // Dresses the parts first, so that what disappears below is due to the next item and not to a
    // part that was never shown.
    figure.ApplySkin("amazonian_princess", false, false);
    ASSERT_TRUE(cape->gameObject().activeSelf());
    // This item has nothing under the key "Cape". The image part switches off its renderer and
    // keeps its object active; the sprite part deactivates its whole object.
    figure.ApplySkinItem("forest_ranger", PlayerSkinItemType::Shoulders, false, false);
    EXPECT_FALSE(capeShine->gameObject().GetComponent<engine::SpriteRenderer>()->enabled()) << "renderer off";
    EXPECT_TRUE(capeShine->gameObject().activeSelf());
    EXPECT_FALSE(cape->gameObject().activeSelf()) << "part hidden";

    figure.ApplySkinItem("ice_queen", PlayerSkinItemType::Head, false, false);
    ASSERT_EQ(CreatedParts(figure).size(), 1u);
    // The default head has no template for "Headpiece", so the crown made a moment ago is removed
    // and the authored headpiece is activated again.
    figure.ApplySkinItem("amazonian_princess", PlayerSkinItemType::Head, false, false);
    Frames(1);
    EXPECT_TRUE(CreatedParts(figure).empty());
    EXPECT_TRUE(headpiece->gameObject().activeSelf()) << "the authored part is back";
}

TEST_F(HeroineSkinPresentationTest, TwoTemplatesInARowLeaveOneCreatedPart) {
    PlayerSkinController& figure = Figure();
    Frames(1);  // its first run dresses it in the equipped skin
    // Both skins go on within one frame. The crown of the first is still waiting to be destroyed
    // when the hood of the second is made, and must not survive beside it.
    figure.ApplySkin("ice_queen", false, false);
    figure.ApplySkin("forest_ranger", false, false);
    Frames(1);
    EXPECT_EQ(CreatedParts(figure), std::vector<std::string>{"SkinPart_forest_ranger_hood"});
    EXPECT_FALSE(headpiece->gameObject().activeSelf());
    const GameObject* created = nullptr;
    for (const auto& child : figure.gameObject().children())
        if (child->name() == "SkinPart_forest_ranger_hood") created = child.get();
    ASSERT_NE(created, nullptr);
    // Headpiece is the fifth part made under the root, index 4, so the hood belongs at 5 and the
    // aura moves behind it. At the end of the list it would come after the aura.
    EXPECT_EQ(created->GetSiblingIndex(), headpiece->gameObject().GetSiblingIndex() + 1) << "beside the default";
}

TEST_F(HeroineSkinPresentationTest, APopupFigureMovesEveryLayerButTheCharactersOwn) {
    PlayerSkinController& figure = Figure();
    // The first argument is the sorting layer for the figure's renderers. The aura is exempt
    // because of its layer's name, "LioraCharacter", not because it lacks a part component.
    figure.Initialize("Popup", "ice_queen", true, false);
    EXPECT_EQ(hair->gameObject().GetComponent<engine::SpriteRenderer>()->sortingLayerName(), "Popup");
    EXPECT_EQ(cape->gameObject().GetComponent<engine::SpriteRenderer>()->sortingLayerName(), "Popup");
    EXPECT_EQ(aura->sortingLayerName(), "LioraCharacter");
}

// Initialize is what makes a figure a popup figure. The avatar never gets that call: it dresses
// itself in the equipped skin on its first run and listens for skin changes.
TEST_F(HeroineSkinPresentationTest, TheAvatarFollowsAGivenSkinOnlyUntilAnItemIsBought) {
    PlayerSkinController& avatar = Figure();
    Frames(1);
    EXPECT_EQ(SpriteOf(hair), kSprites + "amazonian_princess_hair") << "the equipped skin from the start";
    Skins().OwnedSkins["ice_queen"] = {"ice_queen_head"};
    Skins().OwnedSkins["forest_ranger"] = {};
    // The avatar keeps the equipped skin even though the ice_queen head it is given is owned.
    PlayerSkinData::OnSkinChanged.Invoke("ice_queen");
    EXPECT_EQ(SpriteOf(hair), kSprites + "amazonian_princess_hair") << "an item is owned: the equipped skin";

    // Leaves forest_ranger with an empty list, an entry without a single item in it.
    Skins().OwnedSkins.erase("ice_queen");
    Skins().OwnedSkins["forest_ranger"] = {};
    PlayerSkinData::OnSkinChanged.Invoke("forest_ranger");
    EXPECT_EQ(SpriteOf(dress), kSprites + "amazonian_princess_dress");
    (void)avatar;

    // From here hair and dress belong to this second figure; the avatar still exists and hears the
    // same notification.
    PlayerSkinController& popup = Figure();
    popup.Initialize("Popup", "amazonian_princess", true, false);
    // The same ownership under which the avatar kept its equipped skin, so the different result
    // comes from Initialize alone.
    Skins().OwnedSkins["ice_queen"] = {"ice_queen_head"};
    PlayerSkinData::OnSkinChanged.Invoke("ice_queen");
    EXPECT_EQ(SpriteOf(hair), kSprites + "ice_queen_hair") << "a popup figure shows what it is given";
}

TEST_F(HeroineSkinPresentationTest, TheMapButtonCountsDownAndHides) {
    struct Case {
        const char* name;
        bool active;
    } cases[] = {{"no makeover running", false}, {"running", true}};
    for (const Case& c : cases) {
        // Clears the makeover left by the case before; the first case needs there to be none.
        liveOps->LioraMakeover_.reset();
        if (c.active) HoldMakeover();
        GameObject* root = GameObject::Create("MakeoverMapButton");
        auto* handler = root->AddComponent<PlayerSkinMapHandler>();
        GameObject* button = GameObject::Create("Button", root);
        // The handler refers to its button and text through handles, which do not own them; the
        // objects belong to the hierarchy under root.
        handler->makeoverButton = button->AddComponent<engine::Button>()->handle<engine::Button>();
        handler->eventDurationText = GameObject::Create("Text", root)->AddComponent<engine::Text>()->handle<engine::Text>();
        Frames(2);
        EXPECT_EQ(root->activeSelf(), c.active) << c.name;
        if (!c.active) continue;
        EXPECT_FALSE(handler->eventDurationText.get()->text().empty());

        Press(handler->makeoverButton.get());
        Frames(1);
        ASSERT_FALSE(Queued().empty());
        EXPECT_EQ(Queued().back(), PopupType::PopupMakeoverPurchase);
        // Puts away the purchase popup that the press opened before the countdown is tested.
        manager->HideAllPopups();

        // Past the end time the button goes, though the event has not ended yet.
        clock().Advance(2 * 86400 + 1);
        // Nothing calls the handler directly; it has to notice the passed end time in its own
        // updates.
        Frames(40);
        EXPECT_FALSE(root->activeSelf());
        // Shows that the button went because of the clock and not because the event was ended.
        EXPECT_FALSE(liveOps->LioraMakeover_->hasEnded);

        // Shown again by hand, so that the next hiding can only come from EndEvent. No frame runs
        // in between, so the handler must react to the notification at once.
        root->SetActive(true);
        liveOps->LioraMakeover_->EndEvent();
        EXPECT_FALSE(root->activeSelf()) << "the makeover ended";
    }
}

TEST_F(HeroineSkinPresentationTest, TheTouchAreaOpensTheSelectionOnlyOnTheAvatar) {
    PlayerSkinController& popupFigure = Figure();
    // Called before the touch area has run, so that it already finds itself on a popup figure.
    popupFigure.Initialize("Popup", "amazonian_princess", true, false);
    GameObject* onPopup = GameObject::Create("Touch", &popupFigure.gameObject());
    onPopup->AddComponent<PlayerSkinSelection>();
    const auto onPopupHandle = onPopup->handle();  // the object itself may be gone after the frames

    PlayerSkinController& avatar = Figure();
    GameObject* onMap = GameObject::Create("Touch", &avatar.gameObject());
    auto* selection = onMap->AddComponent<PlayerSkinSelection>();
    selection->selectionButton = onMap->AddComponent<engine::Button>()->handle<engine::Button>();
    Frames(2);
    GameObject* stillThere = onPopupHandle.get();
    // Deferred destruction may have got to different points by now, so a dead handle, a destroyed
    // object and a requested destruction all count as removed.
    EXPECT_TRUE(!stillThere || stillThere->IsDestroyed() || stillThere->IsDestroyRequested());
    EXPECT_FALSE(onMap->IsDestroyRequested());
    Press(selection->selectionButton.get());
    Frames(1);
    ASSERT_FALSE(Queued().empty());
    EXPECT_EQ(Queued().back(), PopupType::PopupMakeoverSelection);
}

}  // namespace
