#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// The season's smaller popups. Each runs its closing actions at its first close only; a popup
// closed by type (after a purchase) runs none.
class SeasonalTicketPopup : public PopupBase {
public:
    void Close() override;

protected:
    virtual void OnFirstClose() {}
    static void QueueMainNext();
};

// Announces a new season; closing it leads into the event tutorial, or to the main popup once
// the tutorial was completed in an earlier season.
class PopupSeasonalTicketStart : public SeasonalTicketPopup {
public:
    PopupType popupType() const override { return PopupType::PopupSeasonalTicketStart; }
    void OnShow(const Parameters& params) override { PopupBase::OnShow(params); }

protected:
    void OnFirstClose() override;
};

class PopupSeasonalTicketEventTutorial : public SeasonalTicketPopup {
public:
    PopupType popupType() const override { return PopupType::PopupSeasonalTicketEventTutorial; }
    void OnShow(const Parameters& params) override { PopupBase::OnShow(params); }

protected:
    void OnFirstClose() override { QueueMainNext(); }
};

class PopupSeasonalTicketProgressTutorial : public SeasonalTicketPopup {
public:
    engine::Handle<engine::Button> closeButtonPortrait;
    PopupType popupType() const override { return PopupType::PopupSeasonalTicketProgressTutorial; }
    void OnShow(const Parameters& params) override;

protected:
    void OnFirstClose() override { QueueMainNext(); }
};

// After a completed level: the next window level to play.
class PopupSeasonalTicketPlayableLevels : public SeasonalTicketPopup {
public:
    engine::Handle<engine::Text> levelText;
    int32_t nextLevelToPlay = 0;
    PopupType popupType() const override { return PopupType::PopupSeasonalTicketPlayableLevels; }
    void OnShow(const Parameters& params) override;
    void OpenLevelPlayPopup(int32_t level);

protected:
    void OnFirstClose() override;
};

// The thanks after a bought ticket.
class PopupSeasonalTicketEnjoy : public SeasonalTicketPopup {
public:
    std::vector<engine::Handle<engine::RectTransform>> objectsToCenter;
    std::vector<engine::Handle<engine::GameObject>> objectsToDisableOnEnd;
    bool isEnded = false;
    PopupType popupType() const override { return PopupType::PopupSeasonalTicketEnjoy; }
    void OnShow(const Parameters& params) override;

protected:
    void OnFirstClose() override;
};

// The ticket offer.
class PopupSeasonalTicketTicketInfo : public SeasonalTicketPopup {
public:
    static constexpr const char* contentName = "SeasonalTicket";

    engine::Handle<engine::Text> buyPriceText;
    engine::Handle<engine::Button> buyButton;
    std::vector<engine::Handle<engine::GameObject>> endRewardsDisabled;
    bool isOpenedFromInitialTutorial = false;
    PopupType popupType() const override { return PopupType::PopupSeasonalTicketTicketInfo; }
    void OnShow(const Parameters& params) override;
    void Buy();
    // The store reported the ticket bought.
    static void OnPurchased();

protected:
    void OnFirstClose() override {
        if (!isOpenedFromInitialTutorial) QueueMainNext();
    }
};

// After the end: gold for the missing items.
class PopupSeasonalTicketTimeUp : public SeasonalTicketPopup {
public:
    static constexpr const char* goldProduct = "Snowflakes";

    engine::Handle<engine::Button> exchangeButton;
    engine::Handle<engine::Text> goldCostText, itemCountText;
    int32_t goldCost = 0, itemCount = 0;
    bool isExchanged = false;
    PopupType popupType() const override { return PopupType::PopupSeasonalTicketTimeUp; }
    void OnShow(const Parameters& params) override;
    void Exchange();
    void GoldSpent(bool connected, bool taken);

protected:
    void OnFirstClose() override {
        if (isExchanged) QueueMainNext();
    }
};

class PopupSeasonalTicketCongrats : public SeasonalTicketPopup {
public:
    PopupType popupType() const override { return PopupType::PopupSeasonalTicketCongrats; }
    void OnShow(const Parameters& params) override { PopupBase::OnShow(params); }

protected:
    void OnFirstClose() override;
};

// Whether to look at the ticket's extra rewards after the end; refusing ends the season for good.
class PopupSeasonalTicketAdditionalRewards : public SeasonalTicketPopup {
public:
    engine::Handle<engine::Button> yesButton;
    bool isConfirmed = false;
    PopupType popupType() const override { return PopupType::PopupSeasonalTicketAdditionalRewards; }
    void OnShow(const Parameters& params) override;

protected:
    void OnFirstClose() override;
};
