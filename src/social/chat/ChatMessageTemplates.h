#pragma once

namespace FernhollowChat {

// The four chat rows: texts of others and of the player, and requests for lives of others and
// of the player. Each row is as tall as the chat's row height.
struct ChatMessageTemplates {
    static constexpr const char* TextReceived = "Chat/TextMsgReceived";
    static constexpr const char* TextSent = "Chat/TextMsgSent";
    static constexpr const char* OtherRequestedHelp = "Chat/OtherRequestedHelp";
    static constexpr const char* PlayerRequestedHelp = "Chat/PlayerRequestedHelp";
    static constexpr float kRowWidth = 480;
    static constexpr float kRowHeight = 103.65f;

    // Registers those not registered yet.
    static void Register();
};

}  // namespace FernhollowChat
