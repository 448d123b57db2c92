/*
 * Drives the Apple sign-in button against a fake service that records each request and answers at
 * once, with a failure, or when the test releases the answer. The button keeps the user id in the
 * player prefs; SetButtonStateState reads it, asks the service about it and picks one of three
 * displays. SignInWithApple either logs in and runs that same check, or, on a linked button,
 * forgets the id. The tests read the outcome from the prefs, the display and the order of recorded
 * calls.
 */
#include "social/network/KSigninWithApple.h"

#include <gtest/gtest.h>

#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "player/KPlayerPrefs.h"
#include "support/PlayerPrefsFixture.h"

using platform::AppleCredentialState;
using platform::FakeAnswer;

namespace {

// The button is built from its template and given the fake before any frame has run. Most tests
// run no frame and call the button directly, since its start would hide it.
class AppleButtonTest : public testsupport::PlayerPrefsTest {
protected:
    AppleButtonTest() {
        KLocalization::SetTexts("EN", {{"sign_in_with_apple", "Sign in with Apple"}, {"logout", "Log out"}});
        KSigninWithApple::RegisterTemplate();
        root = engine::Templates::Instantiate(KSigninWithApple::kTemplate);
        button = root->GetComponent<KSigninWithApple>();
        button->appleAuthManager = &apple;
    }

    // A missing element or text yields an empty label, which fails the comparison instead of
    // crashing the test.
    std::string Label() const {
        auto* element = button->localizationElement.get();
        auto* text = element ? element->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "";
    }
    bool Enabled() const { return button->btn->interactable(); }
    bool Ticked() const { return button->checkmark->activeSelf(); }

    platform::FakeAppleSignIn apple;
    engine::GameObject* root = nullptr;
    KSigninWithApple* button = nullptr;
};

TEST_F(AppleButtonTest, HidesItselfWhenItStartsAndTheDesktopHasNoService) {
    // The first frame is what runs the button's start. Hiding must not touch the service, hence
    // the empty call list.
    Frames(1);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(apple.calls.empty());

    platform::DesktopAppleSignIn desktop;
    EXPECT_FALSE(desktop.IsSupported());
    bool failed = false;
    // The flag is read right after the call, so the failure has to be reported before
    // LoginWithAppleId returns.
    desktop.LoginWithAppleId({}, [](const platform::AppleCredential&) { FAIL(); },
                             [&](const std::string&) { failed = true; });
    EXPECT_TRUE(failed);
}

TEST_F(AppleButtonTest, TheThreeDisplayStates) {
    const struct {
        const char* name;
        // A plain function, not a member pointer: with gcc 12 the sanitizers' type check of the
        // fixture fails on a call through a member pointer held in this table.
        void (*show)(KSigninWithApple&);
        bool enabled, connected;
        const char* label;
    } cases[] = {
        {"sign in", [](KSigninWithApple& b) { b.setSignIn(); }, true, false, "Sign in with Apple"},
        {"connecting", [](KSigninWithApple& b) { b.setConnecting(); }, false, false, "Sign in with Apple"},
        {"linked", [](KSigninWithApple& b) { b.setDisconnect(); }, true, true, "Log out"},
    };
    // One button goes through all the rows, so each state must also undo what the row before it
    // set. Connecting, for instance, has to disable a button that sign in had just enabled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(*button);
        EXPECT_EQ(Enabled(), c.enabled);
        EXPECT_EQ(button->isConnected, c.connected);
        EXPECT_EQ(Ticked(), c.connected);
        EXPECT_EQ(Label(), c.label);
    }
}

TEST_F(AppleButtonTest, NoStoredIdShowsSignInWithoutAskingTheService) {
    // Starting from the linked display proves that the check really resets the button, which a
    // fresh one could not show.
    button->setDisconnect();
    button->SetButtonStateState();
    EXPECT_EQ(Label(), "Sign in with Apple");
    EXPECT_TRUE(Enabled());
    EXPECT_FALSE(Ticked());
    EXPECT_EQ(apple.calls, std::vector<std::string>{"revoked-callback"});
}

// The check error row keeps the state at Authorized, so the failure alone is what makes the button
// drop the id.
TEST_F(AppleButtonTest, AStoredIdIsCheckedAndForgottenUnlessAuthorized) {
    const struct {
        const char* name;
        FakeAnswer answer;
        AppleCredentialState state;
        bool linked, kept;
    } cases[] = {
        {"authorized", FakeAnswer::AtOnce, AppleCredentialState::Authorized, true, true},
        {"revoked", FakeAnswer::AtOnce, AppleCredentialState::Revoked, false, false},
        {"not found", FakeAnswer::AtOnce, AppleCredentialState::NotFound, false, false},
        {"check error", FakeAnswer::Fails, AppleCredentialState::Authorized, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored anew on each pass, because the revoked, not found and failed checks erase it.
        KPlayerPrefs::SetAppleUserIdKey("apple.42");
        apple.stateAnswer = c.answer;
        apple.state = c.state;
        button->SetButtonStateState();
        EXPECT_EQ(apple.calls.back(), "state apple.42");
        EXPECT_EQ(button->isConnected, c.linked);
        EXPECT_TRUE(Enabled());
        EXPECT_EQ(KPlayerPrefs::GetAppleUserIdKey(), c.kept ? "apple.42" : "");
    }
}

// This answer neither links the button nor erases the id, so the connecting display set before the
// check simply remains.
TEST_F(AppleButtonTest, AnotherStateLeavesTheButtonConnecting) {
    KPlayerPrefs::SetAppleUserIdKey("apple.42");
    apple.state = AppleCredentialState::Transferred;
    button->SetButtonStateState();
    EXPECT_FALSE(Enabled());
    EXPECT_FALSE(button->isConnected);
    EXPECT_EQ(KPlayerPrefs::GetAppleUserIdKey(), "apple.42");
}

TEST_F(AppleButtonTest, ALoginStoresTheIdThenPassesThroughConnectingToLinked) {
    apple.userId = "apple.new";
    // With the answer held back, the connecting display stays visible long enough to be checked.
    // AnswerState then releases it.
    apple.stateAnswer = FakeAnswer::Never;
    button->SetButtonStateState();
    button->SignInWithApple();
    // Entry 0 is the revoked callback set by the SetButtonStateState call above, so the login is
    // entry 1.
    EXPECT_EQ(apple.calls[1], "login email name");
    EXPECT_EQ(KPlayerPrefs::GetAppleUserIdKey(), "apple.new");
    EXPECT_EQ(apple.calls.back(), "state apple.new");
    EXPECT_FALSE(Enabled());
    EXPECT_EQ(Label(), "Sign in with Apple");
    ASSERT_TRUE(apple.AnswerState(true));
    EXPECT_TRUE(button->isConnected);
    EXPECT_EQ(Label(), "Log out");
    EXPECT_TRUE(Ticked());
}

TEST_F(AppleButtonTest, AFailedLoginStoresNothing) {
    apple.loginAnswer = FakeAnswer::Fails;
    button->SignInWithApple();
    EXPECT_EQ(KPlayerPrefs::GetAppleUserIdKey(), "");
    EXPECT_FALSE(button->isConnected);
    EXPECT_TRUE(Enabled());
}

TEST_F(AppleButtonTest, PressingWhileLinkedUnlinksOnTheDeviceOnly) {
    KPlayerPrefs::SetAppleUserIdKey("apple.42");
    button->SetButtonStateState();
    ASSERT_TRUE(button->isConnected);
    // Counted after the first check, so that only the calls caused by the press are compared.
    const size_t asked = apple.calls.size();
    button->SignInWithApple();
    EXPECT_EQ(KPlayerPrefs::GetAppleUserIdKey(), "");
    EXPECT_FALSE(button->isConnected);
    EXPECT_EQ(Label(), "Sign in with Apple");
    // Only the revoked callback is set again: no login, no check, nothing sent to revoke.
    EXPECT_EQ(apple.calls.size(), asked + 1);
    EXPECT_EQ(apple.calls.back(), "revoked-callback");
}

TEST_F(AppleButtonTest, RevokedAccessForgetsTheIdAndAnAnswerAfterTheButtonIsGoneIsIgnored) {
    KPlayerPrefs::SetAppleUserIdKey("apple.42");
    button->SetButtonStateState();
    // Runs the callback that SetButtonStateState registered. It clears the id without any press or
    // new check.
    ASSERT_TRUE(apple.Revoke());
    EXPECT_EQ(KPlayerPrefs::GetAppleUserIdKey(), "");
    EXPECT_FALSE(button->isConnected);

    // The revocation has just erased the id, so it is stored again for the second half.
    KPlayerPrefs::SetAppleUserIdKey("apple.42");
    apple.stateAnswer = FakeAnswer::Never;
    button->SetButtonStateState();
    // The frame lets the destruction take effect while the check is still pending. AnswerState
    // returning true shows that an answer was in fact outstanding, and a failed one would make a
    // living button erase the id.
    engine::GameObject::Destroy(root);
    Frames(1);
    EXPECT_TRUE(apple.AnswerState(false));
    // The answer of a destroyed button forgets nothing.
    EXPECT_EQ(KPlayerPrefs::GetAppleUserIdKey(), "apple.42");
}

// The outcome of the quick login alone decides the display. The call list shows that no credential
// check follows and no revoked callback is set.
TEST_F(AppleButtonTest, QuickLoginLinksOrUnlinks) {
    button->AttemptQuickLogin("ignored");
    EXPECT_TRUE(button->isConnected);
    apple.quickAnswer = FakeAnswer::Fails;
    button->AttemptQuickLogin("ignored");
    EXPECT_FALSE(button->isConnected);
    EXPECT_EQ(apple.calls, (std::vector<std::string>{"quick", "quick"}));
}

}  // namespace
