/*
 * Gives each of four link buttons its address and its funnel step, both handed over when the view
 * starts.
 */
#include "shell/popups/SettingsCommunityView.h"

#include "analytics/EvFunnel.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "foundation/Extensions.h"
#include "foundation/KGameSettings.h"
#include "foundation/UrlOpener.h"

void SettingsCommunityView::Start() {
    SetGoToUrlButtonClick(std::string(KGameSettings::SocialFacebookURL), socialFacebookButton.get(), "facebook");
    SetGoToUrlButtonClick(std::string(KGameSettings::SocialInstagramURL), socialInstagramButton.get(), "instagram");
    SetGoToUrlButtonClick(KGameSettings::KumbaStoreUrl(), socialKumbaButton.get(), "kumba_store");
    SetGoToUrlButtonClick(KGameSettings::GridoStoreUrl(), socialGridoButton.get(), "grido_store");
}

void SettingsCommunityView::SetGoToUrlButtonClick(std::string url, engine::Button* button, std::string step) {
    // A button that was not built is skipped, and the others still get their links.
    if (!button) return;
    // The address and step are captured by value, since the click comes long after this call's
    // parameters are gone.
    Extensions::SetListener(button->onClick, std::function<void()>([url, step] {
                                UrlOpener::OpenUrl(url);
                                // Logged after the opening, so a link works without the analytics
                                // manager too.
                                if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
                                    pipeline->LogEvent(FHAnalytics::EvFunnel(step, "step", kFunnel));
                            }));
}
