/*
 * Checks the components that dress objects from the current skin: they look up the skin of their
 * event, often with a key, and put the sprite, colour, text, template or scale they find on their
 * own object. Objects are set up while inactive and then switched on, so the components first run
 * with their fields filled in. The tables pair keys that the skin has with keys it lacks, and the
 * results are compared with the authored values. The button tests extend the same fixture with a
 * button and its tinted images.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/ui/ButtonSwapSpriteSkinable.h"
#include "shell/ui/KBackgroundSkinComponent.h"
#include "shell/ui/KImageColorSkinComponent.h"
#include "shell/ui/KImageSkinComponent.h"
#include "shell/ui/KMaterialSkinComponent.h"
#include "shell/ui/KScaleComponent.h"
#include "shell/ui/KTemplateSkinComponent.h"
#include "shell/ui/KTextSkinComponent.h"
#include "shell/ui/KTextSpriteSkinComponent.h"
#include "shell/ui/LiveEventMapButton.h"
#include "shell/ui/SkinningComponent.h"
#include "shell/ui/TextColorSkinComponent.h"
#include "support/DebugSwitch.h"
#include "support/EngineFixture.h"
#include "support/SkinFixture.h"

using engine::GameObject;

namespace {

using SkinType = KSpecialSkinEdition::SkinType;

// Sprites are compared by name, and a sprite from the skin is named by its resource path.
constexpr const char* kGreen = "Resources/Skins/NORMAL/Sprites/green";
constexpr const char* kRed = "Resources/Skins/NORMAL/Sprites/red";
constexpr const char* kGrey = "Resources/Skins/NORMAL/Sprites/grey";

// The template registry outlives a test, so each name registered in the constructor has to be in
// the destructor's list too.
class SkinComponentsTest : public testsupport::EngineTest {
protected:
    SkinComponentsTest() {
        // The builders are empty because the tests look only at the name of the object that a
        // template makes.
        engine::Templates::Register("SkinTestBackground", [](GameObject&) {});
        engine::Templates::Register("SkinTestBadge", [](GameObject&) {});
        engine::Templates::Register("OtherBadge", [](GameObject&) {});
    }
    ~SkinComponentsTest() override {
        for (const char* name : {"SkinTestBackground", "SkinTestBadge", "OtherBadge"}) engine::Templates::Unregister(name);
    }

    // An object whose components are set before they first run, as authored ones are.
    static GameObject* Authored(const std::string& name, const std::function<void(GameObject&)>& build) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        build(*object);
        // The components run inside this call, so their outcome can be checked right after
        // Authored returns, without a frame.
        object->SetActive(true);
        return object;
    }
    // The name goes on a new sprite made from the square's texture and rect, so the square itself
    // is not renamed for others who use it.
    static engine::SpritePtr Named(const std::string& name) {
        auto sprite = engine::Sprite::Square();
        auto copy = engine::Sprite::Create(sprite->texture(), sprite->rect());
        copy->SetName(name);
        return copy;
    }
    static std::string NameOf(const engine::SpritePtr& sprite) { return sprite ? sprite->name() : "none"; }
    // Counts whole messages at error level since the start of the test, so an expected number has
    // to include what earlier steps logged.
    int ErrorLines(const std::string& text) const {
        int n = 0;
        for (const auto& e : log.Entries())
            if (e.level == engine::LogLevel::Error && e.message == text) ++n;
        return n;
    }

    testsupport::SkinFixtureScope skins;
};

TEST_F(SkinComponentsTest, TheImageComponentThemesTheFirstTargetItFinds) {
    enum class Target { Image, Renderer, Emitter, ImageAndRenderer };
    struct Case {
        const char* name;
        Target target;
        const char* key;
        bool startDisabled;
        bool shown;  // the target's component enabled, or the emitter's object active
        const char* sprite;
    };
    // A missing key hides the target and leaves its sprite as authored, so the player sees no
    // picture rather than a wrong one. A key that is found also switches on a target that began
    // disabled.
    const Case cases[] = {
        {"image found", Target::Image, "Icon", false, true, kGreen},
        {"image missing", Target::Image, "Missing", false, false, "authored"},
        {"disabled image found", Target::Image, "Icon", true, true, kGreen},
        {"renderer found", Target::Renderer, "Icon", false, true, kGreen},
        {"renderer missing", Target::Renderer, "Missing", false, false, "authored"},
        {"disabled renderer found", Target::Renderer, "Icon", true, true, kGreen},
        {"emitter found", Target::Emitter, "Icon", false, true, kGreen},
        {"emitter missing", Target::Emitter, "Missing", false, false, "authored"},
        {"image before renderer", Target::ImageAndRenderer, "Icon", false, true, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled only for the target at hand and null otherwise, so each check below asks for the
        // target before it uses the pointer.
        engine::Image* image = nullptr;
        engine::SpriteRenderer* renderer = nullptr;
        engine::ParticleSystem* emitter = nullptr;
        GameObject* object = Authored("Holder", [&](GameObject& o) {
            if (c.target == Target::Image || c.target == Target::ImageAndRenderer) {
                o.AddComponent<engine::RectTransform>();
                image = o.AddComponent<engine::Image>();
                image->SetSprite(Named("authored"));
                image->SetEnabled(!c.startDisabled);
            }
            if (c.target == Target::Renderer || c.target == Target::ImageAndRenderer) {
                renderer = o.AddComponent<engine::SpriteRenderer>();
                renderer->SetSprite(Named("authored"));
                renderer->SetEnabled(!c.startDisabled || c.target == Target::ImageAndRenderer);
            }
            if (c.target == Target::Emitter) {
                emitter = o.AddComponent<engine::ParticleSystem>();
                emitter->sprite = Named("authored");
            }
            auto* skin = o.AddComponent<KImageSkinComponent>();
            skin->Event = KSkinEvent::Shop;
            skin->ImageKey = c.key;
        });
        if (c.target == Target::Image || c.target == Target::ImageAndRenderer) {
            EXPECT_EQ(image->enabled(), c.shown);
            EXPECT_EQ(NameOf(image->sprite()), c.sprite);
        }
        if (c.target == Target::ImageAndRenderer) {
            // The search ends at the image, so a renderer on the same object keeps its authored
            // sprite.
            EXPECT_EQ(NameOf(renderer->sprite()), "authored");
        }
        if (c.target == Target::Renderer) {
            EXPECT_EQ(renderer->enabled(), c.shown);
            EXPECT_EQ(NameOf(renderer->sprite()), c.sprite);
        }
        if (c.target == Target::Emitter) {
            EXPECT_EQ(object->activeSelf(), c.shown);
            EXPECT_EQ(NameOf(emitter->sprite), c.sprite);
        }
        // The frame lets the destruction take place before the next case builds its own object.
        GameObject::Destroy(object);
        Frames(1);
    }
}

TEST_F(SkinComponentsTest, WithoutATargetOrASkinTheImageComponentChangesNothing) {
    auto bare = [] {
        return Authored("Bare", [](GameObject& o) {
            auto* skin = o.AddComponent<KImageSkinComponent>();
            skin->Event = KSkinEvent::Shop;
            skin->ImageKey = "Icon";
        });
    };
    bare();
    EXPECT_EQ(ErrorLines("Failed to get Image component: Bare"), 0) << "the debug log is off";
    {
        testsupport::DebugSwitch on(true);
        bare();
        // The count covers the whole test, so 1 also confirms that the first bare object logged
        // nothing.
        EXPECT_EQ(ErrorLines("Failed to get Image component: Bare"), 1);
    }
    engine::Image* image = nullptr;
    Authored("NoSkin", [&](GameObject& o) {
        o.AddComponent<engine::RectTransform>();
        image = o.AddComponent<engine::Image>();
        image->SetSprite(Named("authored"));
        auto* skin = o.AddComponent<KImageSkinComponent>();
        skin->Event = KSkinEvent::WelcomePack;  // no such skin
        skin->ImageKey = "Missing";
    });
    // Here the event has no skin at all, which leaves the image alone. A skin that exists but
    // lacks the key would have disabled it, as the cases of the test above show.
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(NameOf(image->sprite()), "authored");
}

TEST_F(SkinComponentsTest, ReEnablingReplacesTheBackgroundBehindTheContent) {
    KBackgroundSkinComponent* component = nullptr;
    GameObject* popup = Authored("Popup", [&](GameObject& o) {
        GameObject::Create("Content", &o);
        component = o.AddComponent<KBackgroundSkinComponent>();
        component->Event = KSkinEvent::Shop;
    });
    GameObject* first = component->_background.get();
    ASSERT_NE(first, nullptr);
    // The first child is drawn first and so lies behind the others. Content was created before the
    // background, so merely adding the background at the end would put it in front.
    EXPECT_EQ(popup->GetChild(0), first);
    popup->SetActive(false);
    popup->SetActive(true);
    // Gives the background of the first run time to go, or it could still be counted beside its
    // replacement.
    Frames(1);
    ASSERT_EQ(popup->childCount(), 2) << "replaced, not added";
    EXPECT_NE(component->_background.get(), nullptr);
    EXPECT_EQ(popup->GetChild(0), component->_background.get());
    EXPECT_EQ(popup->GetChild(1)->name(), "Content");
}

TEST_F(SkinComponentsTest, TemplatesAndScalesApplyOnceAtCreation) {
    struct Case {
        const char* scaleKey;
        float scale;
    };
    // The expected 3 is twice the authored 1.5; the other two keys leave the object at 1.5, one of
    // them because the skin does not have it.
    for (Case c : {Case{"Double", 3.f}, Case{"Keep", 1.5f}, Case{"Missing", 1.5f}}) {
        SCOPED_TRACE(c.scaleKey);
        // The round before left its other skin in TestSkin. Both that and the cache have to go, or
        // this object would be made with OtherBadge.
        KPlayer::TestSkin.reset();
        KPlayer::ClearCachedSkin();
        KTemplateSkinComponent* templ = nullptr;
        GameObject* object = Authored("Decorated", [&](GameObject& o) {
            o.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
            templ = o.AddComponent<KTemplateSkinComponent>();
            templ->eventType = KSkinEvent::Shop;
            templ->templateKey = "Badge";
            auto* scale = o.AddComponent<KScaleComponent>();
            scale->eventType = KSkinEvent::Shop;
            scale->scaleKey = c.scaleKey;
        });
        ASSERT_EQ(object->childCount(), 1);
        EXPECT_EQ(object->GetChild(0)->name(), "SkinTestBadge");
        EXPECT_FLOAT_EQ(object->transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(object->transform().localScale().z, c.scale);

        // The cached skin changes; the element stays as it was made.
        KSkin::Lists other;
        other.Templates.push_back({"Badge", "OtherBadge"});
        // Gives the key of each case a scale in the other skin, even the one that was missing, so
        // a component that looked again would find something to apply.
        other.Scales.push_back({c.scaleKey, 5});
        KPlayer::TestSkin = KSkin("other", other);
        // A component that worked on each enabling would now add an OtherBadge and change the
        // scale; one that works only at creation does nothing.
        object->SetActive(false);
        object->SetActive(true);
        Frames(1);
        ASSERT_EQ(object->childCount(), 1);
        EXPECT_EQ(object->GetChild(0)->name(), "SkinTestBadge");
        EXPECT_FLOAT_EQ(object->transform().localScale().x, c.scale);
        GameObject::Destroy(object);
    }
    // Takes away the other skin that the last round set, so that the missing key is looked up in
    // the fixture's own one.
    KPlayer::TestSkin.reset();
    GameObject* plain = Authored("Plain", [](GameObject& o) {
        auto* templ = o.AddComponent<KTemplateSkinComponent>();
        templ->eventType = KSkinEvent::Shop;
        templ->templateKey = "Missing";
    });
    EXPECT_EQ(plain->childCount(), 0);
}

TEST_F(SkinComponentsTest, ColoursTextsAndMaterialsComeFromTheSkinOrStayAsAuthored) {
    const engine::Color authored{1, 0, 1, 1};
    struct Case {
        const char* key;
        bool found;
    };
    // Keys are matched with their case: "title" does not find "Title" and counts as missing.
    for (Case c : {Case{"Title", true}, Case{"Missing", false}, Case{"title", false}}) {
        SCOPED_TRACE(c.key);
        engine::Image* image = nullptr;
        engine::Text* text = nullptr;
        Authored("Coloured", [&](GameObject& o) {
            o.AddComponent<engine::RectTransform>();
            image = o.AddComponent<engine::Image>();
            image->SetColor(authored);
            auto* colour = o.AddComponent<KImageColorSkinComponent>();
            colour->Event = KSkinEvent::Shop;
            colour->ColorKey = c.key;
        });
        Authored("Label", [&](GameObject& o) {
            o.AddComponent<engine::RectTransform>();
            text = o.AddComponent<engine::Text>();
            text->SetColor(authored);
            text->SetText("authored");
            auto* colour = o.AddComponent<TextColorSkinComponent>();
            colour->Event = KSkinEvent::Shop;
            colour->ColorKey = c.key;
            auto* words = o.AddComponent<KTextSkinComponent>();
            words->Event = KSkinEvent::Shop;
            words->TextKey = c.key;
            auto* atlas = o.AddComponent<KTextSpriteSkinComponent>();
            atlas->Event = KSkinEvent::Shop;
            // The atlas has a key of its own in the skin, so the found case cannot use c.key here.
            atlas->assetKey = c.found ? "Emoji" : c.key;
        });
        engine::Color expected = c.found ? engine::Color{0.2f, 0.4f, 0.6f, 1} : authored;
        EXPECT_EQ(image->color(), expected);
        EXPECT_EQ(text->color(), expected);
        // Text differs from colour when the key is missing: the colours stay as authored, while
        // the label's "authored" is replaced by an empty string.
        EXPECT_EQ(text->text(), c.found ? "Shop Title" : "");
        EXPECT_EQ(text->spriteAsset(), c.found ? "EmojiAtlas" : "");
    }
    engine::Image* image = nullptr;
    Authored("Material", [&](GameObject& o) {
        o.AddComponent<engine::RectTransform>();
        image = o.AddComponent<engine::Image>();
        // The material needs no key, the event alone selects it.
        o.AddComponent<KMaterialSkinComponent>()->Event = KSkinEvent::Shop;
    });
    EXPECT_EQ(image->material(), "SkinTestMaterial");

    // The line about a missing Text component is looked for with the switch on, as the one about a
    // missing Image is written only then.
    testsupport::DebugSwitch on(true);
    Authored("NoText", [](GameObject& o) {
        auto* words = o.AddComponent<KTextSkinComponent>();
        words->Event = KSkinEvent::Shop;
        words->TextKey = "Title";
    });
    EXPECT_EQ(ErrorLines("Failed to get Text component: NoText"), 1);
}

TEST_F(SkinComponentsTest, TheWinterLookShowsOnlyInTheWinterEdition) {
    struct Case {
        SkinType edition;
        bool winterSet;
        const char* shown;
    };
    // Christmas does not count as winter and shows the normal look. In the winter edition an
    // object without a winter look keeps the normal one, as hiding it would leave nothing to see.
    for (Case c : {Case{SkinType::WINTER, true, "Winter"}, Case{SkinType::NORMAL, true, "Normal"},
                   Case{SkinType::CHRISTMAS, true, "Normal"}, Case{SkinType::WINTER, false, "Normal"}}) {
        SCOPED_TRACE(std::string(KSpecialSkinEdition::Name(c.edition)) + (c.winterSet ? "" : " without winter"));
        // Has to come before the object is built, since the component chooses its look when it
        // runs.
        skins.UseEdition(c.edition);
        GameObject* normal = GameObject::Create("Normal");
        GameObject* winter = GameObject::Create("Winter");
        Authored("Look", [&](GameObject& o) {
            auto* look = o.AddComponent<SkinningComponent>();
            look->Normal = normal->handle();
            if (c.winterSet) look->Winter = winter->handle();
        });
        Frames(1);
        EXPECT_EQ(normal->activeSelf(), std::string(c.shown) == "Normal");
        if (c.winterSet) {
            EXPECT_EQ(winter->activeSelf(), std::string(c.shown) == "Winter");
        }
    }
}

// Leaves the button, its image and its two tinted images in members, where the tests read them
// after MakeButton. They always refer to the latest button, except that tints grows with each
// call.
class SkinnedButtonTest : public SkinComponentsTest {
protected:
    ButtonSwapSpriteSkinable* MakeButton(KSkinEvent event, const char* normalKey = "ButtonNormal") {
        GameObject* object = Authored("Button", [&](GameObject& o) {
            o.AddComponent<engine::RectTransform>();
            image = o.AddComponent<engine::Image>();
            // The three authored sprites have names of their own, so a test can tell for each
            // state whether the skin replaced it.
            image->SetSprite(Named("authored normal"));
            button = o.AddComponent<ButtonSwapSpriteSkinable>();
            button->transition = engine::Selectable::Transition::SpriteSwap;
            button->spriteState.pressedSprite = Named("authored pressed");
            button->spriteState.disabledSprite = Named("authored disabled");
            button->Event = event;
            button->NormalKey = normalKey;
            button->PressedKey = "ButtonPressed";
            button->DisableKey = "ButtonDisabled";
            for (const char* name : {"TintA", "TintB"}) {
                GameObject* tinted = GameObject::Create(name, &o);
                tinted->AddComponent<engine::RectTransform>();
                auto* t = tinted->AddComponent<engine::Image>();
                // Red is neither the white nor the grey that the button gives, so a tint that was
                // never applied stands out.
                t->SetColor({1, 0, 0, 1});
                button->TintOnDisableImages.push_back(t->handle<engine::Image>());
                tints.push_back(t);
            }
        });
        (void)object;
        return button;
    }
    ButtonSwapSpriteSkinable* button = nullptr;
    engine::Image* image = nullptr;
    std::vector<engine::Image*> tints;
};

TEST_F(SkinnedButtonTest, TakesItsSpriteStatesFromTheSkin) {
    struct Case {
        KSkinEvent event;
        const char* normalKey;
        const char* normal;
        const char* pressed;
        const char* disabled;
    };
    // A single state can be missing: Shop has no disabled sprite and keeps the authored one, while
    // normal and pressed change. Without the normal sprite nothing changes, though: in the third
    // case the pressed key is the one that gave red in the first, yet the authored pressed sprite
    // stays.
    const Case cases[] = {
        {KSkinEvent::Shop, "ButtonNormal", kGreen, kRed, "authored disabled"},  // no disabled sprite in the skin
        {KSkinEvent::Arena, "ButtonNormal", kGreen, kRed, kGrey},
        {KSkinEvent::Shop, "Missing", "authored normal", "authored pressed", "authored disabled"},
        {KSkinEvent::WelcomePack, "ButtonNormal", "authored normal", "authored pressed", "authored disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KSkinEventName(c.event)) + " " + c.normalKey);
        // MakeButton adds to this list, and the entries of the round before point to images that
        // are destroyed by now.
        tints.clear();
        MakeButton(c.event, c.normalKey);
        EXPECT_EQ(NameOf(image->sprite()), c.normal);
        EXPECT_EQ(NameOf(button->spriteState.pressedSprite), c.pressed);
        EXPECT_EQ(NameOf(button->spriteState.disabledSprite), c.disabled);
        // Highlighted and selected have no keys here; they take the normal sprite, but only when
        // the skin had one.
        if (std::string(c.normal) != "authored normal") {
            EXPECT_EQ(NameOf(button->spriteState.highlightedSprite), c.normal);
            EXPECT_EQ(NameOf(button->spriteState.selectedSprite), c.normal);
        }
        GameObject::Destroy(&button->gameObject());
        Frames(1);
    }
}

TEST_F(SkinnedButtonTest, AMissingSkinIsAlwaysLoggedAndLeavesTheButtonAsAuthored) {
    MakeButton(KSkinEvent::WelcomePack);
    EXPECT_EQ(ErrorLines("Missing skin KButtonSkinC for skin for WelcomePack on Button"), 1)
        << "written with the debug switch off";
    EXPECT_EQ(NameOf(image->sprite()), "authored normal");
}

TEST_F(SkinnedButtonTest, TintsItsImagesGreyWhileDisabled) {
    // Arena is used because its skin has a disabled sprite, which the check of the override below
    // needs.
    MakeButton(KSkinEvent::Arena);
    const engine::Color white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1}, marked{0, 0, 1, 1};
    auto tintsAre = [&](engine::Color c) { return tints[0]->color() == c && tints[1]->color() == c; };
    EXPECT_TRUE(tintsAre(white)) << "normal";
    button->SetInteractable(false);
    EXPECT_TRUE(tintsAre(grey)) << "disabled";
    // Swapping sets the override and not the image's own sprite, so the normal look comes back
    // when the override is dropped.
    EXPECT_EQ(NameOf(image->overrideSprite()), kGrey);
    button->SetInteractable(true);
    EXPECT_TRUE(tintsAre(white)) << "normal again";
    // Blue is a colour that no state of the button gives, so finding it after the selection shows
    // that nothing was written. Had the tints been left white, a selection that wrote white would
    // go unnoticed.
    for (auto* t : tints) t->SetColor(marked);
    button->OnSelect();
    Frames(1);
    EXPECT_EQ(button->currentState(), engine::Selectable::State::Selected);
    EXPECT_TRUE(tintsAre(marked)) << "selected changes no tint";
    // Takes the button out of the selected state first, so the press starts from the normal one.
    button->OnDeselect();
    engine::PointerEventData press;
    button->OnPointerDown(press);
    EXPECT_TRUE(tintsAre(white)) << "pressed";
    EXPECT_EQ(NameOf(image->overrideSprite()), kRed);
}

TEST(LiveEventMapButtonTest, MapsEventKindsToSkinEvents) {
    struct Case {
        int32_t type;
        int32_t skinEvent;
    };
    // An answer of -1 means that the kind has no skin. The two numberings part after 2: 0 to 2
    // stay the same, while 7, 8 and 9 become 4, 5 and 6. The input -1 checks that a value that is
    // no kind is answered in the same way.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}, {4, -1}, {5, -1}, {6, -1}, {7, 4},
                          {8, 5}, {9, 6}, {10, -1}, {11, -1}, {16, -1}, {-1, -1}};
    for (Case c : cases)
        EXPECT_EQ(static_cast<int32_t>(LiveEventMapButton::EventTypeToSkinEvent(static_cast<LiveEventType>(c.type))),
                  c.skinEvent)
            << "type " << c.type;
}

TEST_F(SkinComponentsTest, ALiveEventMapButtonThemesItsIconAndTitleOnlyForSkinnedKinds) {
    struct Case {
        LiveEventType type;
        const char* sprite;
        const char* title;
    };
    // An event that has a skin gets both sprite and title from it; for the other two both have to
    // stay as they were.
    for (Case c : {Case{LiveEventType::ArenaEvent, kGreen, "Shop Title"},
                   Case{LiveEventType::CharmedChest, "authored", "Authored"},
                   Case{LiveEventType::Tribes, "authored", "Authored"}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameObject* root = GameObject::Create("EventButton");
        GameObject* icon = GameObject::Create("Icon", root);
        icon->AddComponent<engine::RectTransform>();
        auto* picture = icon->AddComponent<engine::Image>();
        picture->SetSprite(Named("authored"));
        GameObject* title = GameObject::Create("Title", root);
        title->AddComponent<engine::RectTransform>();
        auto* label = title->AddComponent<engine::Text>();
        label->SetText("Authored");
        auto* button = root->AddComponent<LiveEventMapButton>();
        button->icon = icon->handle();
        button->iconTitle = label->handle<engine::Text>();
        // The theming is done by this call, so the object can be built while active; what matters
        // is that icon and iconTitle are set before it.
        button->Setup(c.type, nullptr);
        EXPECT_TRUE(root->activeSelf());
        // For a kind without a skin the icon has to stay visible. Being hidden is what a missing
        // key in an existing skin would bring.
        EXPECT_TRUE(picture->enabled());
        EXPECT_EQ(NameOf(picture->sprite()), c.sprite);
        EXPECT_EQ(label->text(), c.title);
        GameObject::Destroy(root);
        Frames(1);
    }
}

}  // namespace
