#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "shell/popups/PopupBase.h"
#include "social/tribes/Member.h"

// The captain's pending join requests; answering one hides its row at once, and the tribe's
// views refresh when the list closes after an answer went through.
class PopupTribeJoinRequests : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupTribeJoinRequests";
    static void RegisterTemplate();

    engine::Handle<engine::GameObject> requestRoot, noMembersPanel;
    std::string requestTemplate;
    engine::Handle<engine::ScrollRect> scrollRect;
    bool isDirty = false;

    PopupType popupType() const override { return PopupType::PopupTribeJoinRequests; }
    void OnShow(const Parameters& params) override;
    void OnDestroy() override;

private:
    void ShowRequests(const std::optional<std::vector<Member>>& members);
    void Answer(engine::GameObject& row, bool accepted, const std::string& memberId);
};
