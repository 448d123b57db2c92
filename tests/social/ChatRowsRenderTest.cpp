/*
 * Puts four chat rows on one canvas, two text messages and two requests for lives, and saves the
 * result as chat-render/chat-rows.png. The fixture prepares the language, the templates and a
 * current player. The test then creates a row from its template, places it and hands it a message
 * whose age is counted from the test clock. After a few frames the canvas is drawn and saved. The
 * picture is meant for the eye: the code itself checks just that it was saved and that the help
 * counter is right.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "foundation/KLocalization.h"
#include "social/chat/ChatMessageTemplates.h"
#include "social/chat/LivesMessageHelper.h"
#include "social/chat/TextMessageHelper.h"
#include "social/tribes/Tribes.h"
#include "support/ManualTimeProvider.h"
#include "support/PresentationFixture.h"

using namespace FernhollowChat;

namespace {

class ChatRowsRenderTest : public testsupport::PresentationTest {
protected:
    ChatRowsRenderTest() : PresentationTest(540, 960) {
        KLocalization::InitLanguage("EN");
        ChatMessageTemplates::Register();
        Tribes::Reload();
        // The id "p-ana" is also the sender of messages 2 and 4, which makes those two the
        // player's own rows.
        Member me;
        me.id = "p-ana";
        Tribes::Instance().Player = me;
        std::filesystem::create_directories("chat-render");
    }
    ~ChatRowsRenderTest() override {
        // Tribes is one shared instance that outlives the test, so the player is taken out again.
        Tribes::Instance().Player.reset();
        KLocalization::ResetForTests();
    }

    template <class T>
    T* Add(engine::GameObject* canvas, const char* name, const ChatMessage& message, float y) {
        engine::GameObject* row = engine::Templates::Instantiate(name, canvas);
        // The callers pass y values of 300, 190, 80 and -30, which are 110 apart.
        engine::PlaceAt(row, {0.5f, 0.5f}, {ChatMessageTemplates::kRowWidth, ChatMessageTemplates::kRowHeight - 6}, {0, y});
        // T must be the helper component that the named template carries, because the result is
        // used at once.
        auto* helper = row->GetComponent<T>();
        helper->SetupMessage(message);
        return helper;
    }

    testsupport::InstalledClock clock;
};

TEST_F(ChatRowsRenderTest, TheFourRowsAreWrittenAsAPicture) {
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas");
    const engine::DateTime now = clock.clock->UtcNow();
    Add<TextMessageHelper>(canvas, ChatMessageTemplates::TextReceived,
                           ChatMessage("1", "p-bo", "t", "Level 12 is <b>hard</b>, any tips?", ChatMessageType::Text,
                                       now.AddMinutes(-30), "Bojan"),
                           300);
    Add<TextMessageHelper>(canvas, ChatMessageTemplates::TextSent,
                           ChatMessage("2", "p-ana", "t", "Aim for the gaps near the hole.", ChatMessageType::Text,
                                       now.AddSeconds(-20), "Ana"),
                           190);
    auto* theirs = Add<LivesMessageHelper>(canvas, ChatMessageTemplates::OtherRequestedHelp,
                                           ChatMessage("3", "p-chi", "t", "", ChatMessageType::RequestHelp,
                                                       now.AddHours(-2), "Chiara"),
                                           80);
    // Two different helpers, which the last check reads back as "2/5".
    theirs->IncrementHelpCount("p-bo");
    theirs->IncrementHelpCount("p-dee");
    Add<LivesMessageHelper>(canvas, ChatMessageTemplates::PlayerRequestedHelp,
                            ChatMessage("4", "p-ana", "t", "", ChatMessageType::RequestHelp, now.AddDays(-1), "Ana"), -30);
    Frames(5);
    Draw();
    EXPECT_TRUE(backend->SaveScreenshot("chat-render/chat-rows.png"));
    EXPECT_EQ(theirs->helpCountTxt->text(), "2/5");
}

}  // namespace
