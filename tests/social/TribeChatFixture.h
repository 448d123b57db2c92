#pragma once

#include <string>
#include <vector>

#include "ChatStandIn.h"
#include "SocialTestFixture.h"
#include "engine/DateTime.h"
#include "engine/JsonRecord.h"
#include "social/chat/ChatMessage.h"

namespace socialtest {

// The social stand-ins with the chat stand-in beside them, the game's hub pointed at it, and a
// seeded open tribe "Mages" of five mates (p-ana, the captain, p-bo, p-cy, p-dee, p-eve).
class TribeChatTest : public SocialTest {
protected:
    TribeChatTest();
    ~TribeChatTest() override;

    // The player of this first device joins the seeded tribe through the controller.
    void Join(const std::string& device, const std::string& name);
    // A message stored in the tribe's room as `sender` sent it, dated on the game's clock.
    std::string Post(const std::string& sender, FernhollowChat::ChatMessageType type, const std::string& content = "",
                     int64_t minutesAgo = 0);
    // The arguments of the hub calls of `method`, in order.
    std::vector<engine::Json> CallsTo(const std::string& method);
    // The chat messages of this kind sent to the hub.
    size_t Sent(FernhollowChat::ChatMessageType type);
    size_t RequestsTo(const std::string& endpoint) const;
    std::string TopPopup() const;
    // The texts of the team room's messages in the history file, newest first.
    static std::vector<std::string> KeptTexts();
    // The cooldown stored with the given date, and the texts kept: what a closed room leaves.
    void ExpectLeftBehind(engine::DateTime cooldown, const std::vector<std::string>& texts);

    standin::ChatStandIn chat;
    std::string tribeId, playerId;

private:
    std::string savedUrl_;
};

// A room's batch for pictures, newest first: a text of `player`'s, two helps on another mate's
// request, the request and an older text with markup in it.
std::vector<FernhollowChat::ChatMessage> SampleRoom(const std::string& player);

}  // namespace socialtest
