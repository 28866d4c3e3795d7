#pragma once
// The consent forms on screen: a modal panel over the game with the form's text and its
// buttons. Asking: "Consent", "Do not consent" (where keys and the pad start) and "Manage
// options"; the options page: a switch for personalised ads, "Save choices" and "Close".
// The consent form must be answered (its options page's Close goes back to the question);
// the privacy options form may be closed with the choice unchanged. Escape or the pad's B
// works as Close.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {
class Button;
class FocusNavigator;
class Text;
class Toggle;
}  // namespace engine

namespace sdk {

class ConsentFormView : public engine::Behaviour {
public:
    enum class Mode { Consent, PrivacyOptions };
    // The player's choice (true: consented), or nothing when the form was closed unchanged.
    using Done = std::function<void(std::optional<bool>)>;

    engine::Ref<engine::GameObject> askPage, optionsPage;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> consentButton, doNotConsentButton, manageButton;
    engine::Ref<engine::Button> saveButton, closeButton;
    engine::Ref<engine::Toggle> personalisedToggle;
    engine::Ref<engine::FocusNavigator> navigator;

    template <typename F>
    static void Reflect(F& f) {
        f("askPage", &ConsentFormView::askPage)("optionsPage", &ConsentFormView::optionsPage);
        f("title", &ConsentFormView::title);
        f("consentButton", &ConsentFormView::consentButton);
        f("doNotConsentButton", &ConsentFormView::doNotConsentButton);
        f("manageButton", &ConsentFormView::manageButton);
        f("saveButton", &ConsentFormView::saveButton);
        f("closeButton", &ConsentFormView::closeButton);
        f("personalisedToggle", &ConsentFormView::personalisedToggle);
        f("navigator", &ConsentFormView::navigator);
    }

    void Awake() override;

    // Shows the form; `choice` is the kept choice (the options page's switch starts there).
    void Open(Mode mode, std::optional<bool> choice, Done done);
    bool IsOpen() const;
    Mode mode() const { return mode_; }

    void Answer(bool consented);
    void ShowOptions();
    void Close();

private:
    void Finish(std::optional<bool> choice);
    void ShowPage(bool options);

    Mode mode_ = Mode::Consent;
    Done done_;
};

}  // namespace sdk
