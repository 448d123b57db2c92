/*
 * Shows popup types for which the fixture registers no template, so that KPopupPlaceholder stands
 * in for them on the controller's stack. The fixture creates the controller and installs the
 * placeholder; a test then shows popups, runs a frame and reads popupStack through Top() and
 * Stack(). Closing is tried from both sides: through the placeholder's own button and fader, and
 * through the controller's HidePopup and ClosePopupByType. The installation and the onClosed
 * callback are static and would outlive a test, so the destructor takes both back.
 */
#include "shell/popups/KPopupPlaceholder.h"

#include <gtest/gtest.h>

#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/EngineFixture.h"

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;
using PopupState = Popups::PopupState;

namespace {

class PopupPlaceholderTest : public testsupport::EngineTest {
protected:
    PopupPlaceholderTest() {
        manager = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
        KPopupPlaceholder::Install();
    }
    ~PopupPlaceholderTest() override {
        KPopupPlaceholder::Uninstall();
        // Two tests store a lambda that holds a reference to a local vector. Left in place, a
        // close in a later test would write to a vector that is gone.
        KPopupPlaceholder::onClosed = nullptr;
    }
    std::vector<std::pair<PopupType, PopupState>> Stack() const {
        std::vector<std::pair<PopupType, PopupState>> out;
        for (const auto& e : manager->popupStack.elements()) out.emplace_back(e->type, e->state);
        return out;
    }
    // Gives nullptr for an empty stack, for an entry without an object and for an object without
    // the placeholder component, so a test's null check covers all three.
    KPopupPlaceholder* Top() const {
        auto top = manager->popupStack.Top();
        return top && top->popupObject ? top->popupObject->GetComponent<KPopupPlaceholder>() : nullptr;
    }
    Popups* manager = nullptr;
};

}  // namespace

TEST_F(PopupPlaceholderTest, ATypeWithoutATemplateShowsAPanelNamingIt) {
    manager->ShowPopupNow(PopupType::PopupLevelComplete);
    Frames(1);
    KPopupPlaceholder* popup = Top();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->StandsFor(), PopupType::PopupLevelComplete);
    EXPECT_EQ(popup->title->text(), "PopupLevelComplete");
    EXPECT_EQ(log.CountContaining("PopupLevelComplete is shown as a placeholder"), 1);
}

TEST_F(PopupPlaceholderTest, ClosingTakesItOutShowsTheOneBelowAndTellsTheGame) {
    std::vector<PopupType> closed;
    KPopupPlaceholder::onClosed = [&](PopupType t) { closed.push_back(t); };
    manager->ShowPopupNow(PopupType::PopupLevelFailed);
    manager->ShowPopupNow(PopupType::PopupLevelRewind);
    Frames(1);
    // Kept from before the close, so that the same entry can be checked again afterwards. It was
    // shown first and stays on the stack, but its object is switched off while another popup is
    // above it.
    auto below = manager->popupStack.Bottom();
    EXPECT_FALSE(below->popupObject->activeSelf());

    Top()->closeButton->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(closed, std::vector<PopupType>{PopupType::PopupLevelRewind});
    EXPECT_EQ(Stack(), (std::vector<std::pair<PopupType, PopupState>>{
                           {PopupType::PopupLevelFailed, PopupState::ACTIVE}}));
    EXPECT_TRUE(below->popupObject->activeSelf());
    EXPECT_EQ(engine::GameObject::Find("PopupLevelRewind"), nullptr);
}

TEST_F(PopupPlaceholderTest, ATapOnTheFaderClosesItLikeItsButton) {
    std::vector<PopupType> closed;
    KPopupPlaceholder::onClosed = [&](PopupType t) { closed.push_back(t); };
    manager->ShowPopupNow(PopupType::PopupLevelFailed);
    Frames(1);
    engine::GameObject* fader = Top()->gameObject().FindChild("BlackFader");
    ASSERT_NE(fader, nullptr);
    ASSERT_NE(fader->GetComponent<engine::Button>(), nullptr);
    fader->GetComponent<engine::Button>()->Press();
    Frames(1);
    EXPECT_EQ(closed, std::vector<PopupType>{PopupType::PopupLevelFailed});
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

TEST_F(PopupPlaceholderTest, CloseByTypeAndHideOnAnEmptyOrForeignStackAreHarmless) {
    manager->HidePopup();
    manager->ClosePopupByType(PopupType::PopupInfo);
    manager->ShowPopupNow(PopupType::PopupLevelFailed);
    // The stack is no longer empty here, but holds another type: closing by type must leave that
    // one open.
    manager->ClosePopupByType(PopupType::PopupInfo);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLevelFailed));
    manager->HidePopup();
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

TEST_F(PopupPlaceholderTest, WithoutThePlaceholderATypeWithoutATemplateIsAnError) {
    // Takes back what the constructor installed. The destructor calls Uninstall again, so a second
    // call has to do no harm.
    KPopupPlaceholder::Uninstall();
    manager->ShowPopupNow(PopupType::PopupLevelComplete);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}
