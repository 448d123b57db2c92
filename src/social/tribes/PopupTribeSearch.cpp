/*
 * Looks up tribes by a typed text and shows the matches as cards. The search button and the end of
 * an edit both lead to ShowTeams, which sends a request and fills the column from the reply. Cards
 * move between existingTribes, the ones on view, and pool, the hidden ones kept for reuse, so new
 * objects are made only when the pool runs out. The search button's interactable state doubles as
 * the mark of a running search.
 */
#include "social/tribes/PopupTribeSearch.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/Tribes.h"

void PopupTribeSearch::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribeSearch>(root);
        PlainPopupPanel look;
        look.size = {520, 760};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -45, 50}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* t = parts.lines[0].get()) t->SetText(KLocalization::Get("tribe_search"));
        engine::GameObject* input = engine::DefaultControls::CreateInputField(
            parts.panel, "SearchInput", KLocalization::Get("tribe_search_hint"), {330, 50});
        engine::PlaceAt(input, {0.5f, 1}, {330, 50}, {-80, -110});
        auto* field = input->GetComponent<engine::InputField>();
        field->SetCharacterLimit(kSearchLimit);
        popup->searchInput = field->handle<engine::InputField>();
        engine::GameObject* button =
            engine::DefaultControls::CreateButton(parts.panel, "SearchButton", KLocalization::Get("tribe_search"), {140, 50});
        engine::PlaceAt(button, {0.5f, 1}, {140, 50}, {170, -110});
        popup->searchButton = button->GetComponent<engine::Button>()->handle<engine::Button>();
        engine::GameObject* rows = engine::CreatePlaced(parts.panel, "Content", {0.5f, 1}, {500, 560}, {0, -170});
        auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
        // With forced expansion off below, a few cards keep to the top, 10 apart, instead of being
        // spread over the column's height of 560.
        layout->spacing = 10;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
        popup->content = rows->handle();
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    });
}

void PopupTribeSearch::OnShow(const Parameters&) {
    gameObject().transform().SetLocalPosition({0, 0, -100});
    if (auto* b = closeButton.get()) Extensions::SetListener(b->onClick, PlainPopupPanel::Call(*this, &PopupTribeSearch::Close));
    // Rows of an earlier show go back into this show's pool with the next reply.
    pool.clear();
    if (auto* field = searchInput.get()) {
        field->SetTextWithoutNotify("");
        // The popup can be shown again, and leftover listeners would call ShowTeams more than once
        // per edit.
        field->onEndEdit.RemoveAllListeners();
        field->onEndEdit.AddListener([self = handle<PopupTribeSearch>()](const std::string&) {
            if (PopupTribeSearch* popup = self.get()) popup->ShowTeams();
        });
    }
    if (auto* b = searchButton.get()) {
        // Lifts the lock of a search whose reply had not come by this show; ShowTeams would
        // otherwise refuse to start.
        b->SetInteractable(true);
        std::function<void()> search = [self = handle<PopupTribeSearch>()] {
            // This warning belongs to the button alone; ending an edit goes straight to ShowTeams.
            if (!InternetConnectivity::Check()) return TribeViews::ShowNoInternetAlert();
            if (PopupTribeSearch* popup = self.get()) popup->ShowTeams();
        };
        Extensions::SetListener(b->onClick, search);
    }
}

void PopupTribeSearch::ShowTeams() {
    engine::Button* button = searchButton.get();
    engine::InputField* field = searchInput.get();
    if (!button || !field || !button->interactable() || field->text().empty()) return;
    // From here until the reply, further calls return at the check above, so an edit that ends
    // with a press on the button sends one request, not two.
    button->SetInteractable(false);
    Tribes::Instance().GetTribes(
        [self = handle<PopupTribeSearch>()](const std::optional<std::vector<Team>>& teams) {
            PopupTribeSearch* popup = self.get();
            if (!popup) return;
            // The shown cards are put away before any is filled. With three live cards on view, an
            // empty pool and five teams in the reply, three are reused and two created; a next
            // reply with one team takes one card and leaves four in the pool. A reply without a
            // value just empties the column.
            for (auto& row : popup->existingTribes)
                if (TribeSelection* card = row.get()) {
                    card->gameObject().SetActive(false);
                    popup->pool.push_back(row);
                }
            popup->existingTribes.clear();
            if (teams)
                for (const Team& team : *teams) {
                    TribeSelection* card = nullptr;
                    // Cards in the pool may have been destroyed, so the loop drops empty handles
                    // until it finds a live card or runs out.
                    while (!card && !popup->pool.empty()) {
                        card = popup->pool.back().get();
                        popup->pool.pop_back();
                    }
                    if (!card) {
                        engine::GameObject* row =
                            engine::Templates::Instantiate(TribeSelection::TemplateName, popup->content.get());
                        card = row ? row->GetComponent<TribeSelection>() : nullptr;
                    }
                    if (!card) break;
                    card->gameObject().SetActive(true);
                    card->Init(team);
                    popup->existingTribes.push_back(card->handle<TribeSelection>());
                }
            // Unlocked whatever the reply held, since a button left locked would block later
            // searches in this show.
            if (auto* b = popup->searchButton.get()) b->SetInteractable(true);
        },
        field->text());
}

// The close button is wired here rather than to Hide, which leaves out the sound.
void PopupTribeSearch::Close() {
    PopupBase::PlaySound("PopupClose");
    Hide();
}

void PopupTribeSearch::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
