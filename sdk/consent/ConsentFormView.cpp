/*
 * Turns button presses into one answer for whoever opened the form. Awake wires the controls, Open
 * stores the callback and picks the page, and Finish hides the panel and hands the choice over. An
 * active object with a pending callback counts as open; without both, Finish and Close do nothing.
 */
#include "sdk/consent/ConsentFormView.h"

#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace sdk {

void ConsentFormView::Awake() {
    if (consentButton) consentButton->onClick.AddListener([this] { Answer(true); });
    if (doNotConsentButton) doNotConsentButton->onClick.AddListener([this] { Answer(false); });
    if (manageButton) manageButton->onClick.AddListener([this] { ShowOptions(); });
    // Without a toggle, saving counts as no consent.
    if (saveButton)
        saveButton->onClick.AddListener(
            [this] { Finish(personalisedToggle ? personalisedToggle->isOn() : false); });
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
    if (navigator) navigator->onBack.AddListener([this] { Close(); });
}

void ConsentFormView::Open(Mode mode, std::optional<bool> choice, Done done) {
    mode_ = mode;
    done_ = std::move(done);
    if (title)
        title->SetText(mode == Mode::Consent ? "This game asks for your consent"
                                             : "Privacy options");
    // Set without notifying, so listeners don't take it for the player's change; no kept choice
    // starts as off.
    if (personalisedToggle) personalisedToggle->SetIsOnWithoutNotify(choice.value_or(false));
    gameObject()->SetActive(true);
    ShowPage(mode == Mode::PrivacyOptions);
}

bool ConsentFormView::IsOpen() const { return gameObject()->activeSelf() && done_ != nullptr; }

void ConsentFormView::Answer(bool consented) { Finish(consented); }

void ConsentFormView::ShowOptions() { ShowPage(true); }

void ConsentFormView::Close() {
    if (!IsOpen()) return;
    // The consent form wants an answer: closing its options goes back to the question.
    if (mode_ == Mode::Consent) {
        if (optionsPage && optionsPage->activeSelf()) ShowPage(false);
        return;
    }
    Finish(std::nullopt);
}

void ConsentFormView::Finish(std::optional<bool> choice) {
    if (!IsOpen()) return;
    // The callback is taken out and cleared before it runs, so it may open the form again without
    // losing the new callback.
    Done done = std::move(done_);
    done_ = nullptr;
    gameObject()->SetActive(false);
    done(choice);
}

void ConsentFormView::ShowPage(bool options) {
    if (askPage) askPage->SetActive(!options);
    if (optionsPage) optionsPage->SetActive(options);
}

}  // namespace sdk
