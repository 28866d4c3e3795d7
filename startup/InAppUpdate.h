#pragma once
// The update dialog of the start-up: when the configuration asks for an update check, the
// start-up asks whether an update is available and, if so, shows the dialog (an update button
// and a "later" button, the latter hidden for a forced update) and waits until it closes.
// On Android the check makes no store query and reports nothing (the caller keeps its default
// of no update); elsewhere it reports no update. Starting an update is not supported on any
// platform: the update button then reports the error and leaves the dialog open.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class InAppUpdate : public engine::Behaviour {
public:
    static constexpr std::string_view TAG = "IN_APP_UPDATE ";
    static InAppUpdate* instance;
    // "later", "not_available", an error text, or "" when the update went through.
    using UpdateResult = std::function<void(const std::string&)>;

    engine::Ref<engine::GameObject> content;  // the dialog; open while it is visible
    engine::Ref<engine::Button> updateButton, laterButton;
    engine::Ref<engine::Text> updateStatus;
    UpdateResult OnUpdateError;

    template <typename F>
    static void Reflect(F& f) {
        f("content", &InAppUpdate::content)("updateButton", &InAppUpdate::updateButton);
        f("laterButton", &InAppUpdate::laterButton)("updateStatus", &InAppUpdate::updateStatus);
    }

    engine::Routine CheckForUpdate(std::function<void(bool)> isAvaiable);
    engine::Routine DOShow(UpdateResult onUpdateError, bool forceUpdate);
    engine::Routine UpdateApp(UpdateResult onUpdateError);
    bool IsOpen() const;

    // The buttons.
    void UpdateAction();
    void LaterAction();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine CheckThenUpdate();
    void OnUpdateResult(const std::string& e);
    void SetButtons(bool usable);
    void Hide();
    bool enabledOnce_ = false;
};
