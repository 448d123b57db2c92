#pragma once

// The templates of the season ticket: its ten popups, the list's row and cells, the creature's
// stand and the map button.
namespace engine {
class GameObject;
}

class SeasonalTicketTemplates {
public:
    static constexpr const char* rowTemplate = "SeasonalTicketScrollRewardObject";
    static constexpr const char* standTemplate = "SeasonalTicketBeastStand";

    static void RegisterTemplates();
    // The map button under the map's events root.
    static void BuildMapButton(engine::GameObject* eventsRoot);
};
