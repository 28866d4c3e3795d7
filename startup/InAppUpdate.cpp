/*
 * Shows the update dialog and turns its buttons into a single text result for the caller. DOShow
 * stores the caller's callback, opens the dialog and waits until Hide makes the content inactive.
 * The update button runs CheckThenUpdate, which checks again and then either tries the update or
 * reports that none is available; the later button reports and closes. The result passes through
 * OnUpdateError, so DOShow has to set it before a press can be reported.
 */
#include "startup/InAppUpdate.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/FirebaseManager.h"

InAppUpdate* InAppUpdate::instance = nullptr;

namespace {
std::string UpdateTag() { return std::string(InAppUpdate::TAG); }
}  // namespace

void InAppUpdate::Awake() {
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (updateButton) updateButton->onClick.AddListener([this] { UpdateAction(); });
    if (laterButton) laterButton->onClick.AddListener([this] { LaterAction(); });
}

void InAppUpdate::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (content) content->SetActive(false);
    if (updateStatus) updateStatus->SetText("It's take a few seconds...");
}

void InAppUpdate::OnDestroy() {
    StopAllCoroutines();
    // Leaves the pointer alone when another instance has registered since.
    if (instance == this) instance = nullptr;
}

// Without a content object the dialog counts as closed, so DOShow ends at once instead of waiting
// forever.
bool InAppUpdate::IsOpen() const { return content && content->activeInHierarchy(); }

engine::Routine InAppUpdate::CheckForUpdate(std::function<void(bool)> isAvaiable) {
    // Android: no store query and no report; the caller keeps its default of no update.
    if (engine::PlatformInfo::current() == engine::Platform::Android) co_return;
    if (updateButton) updateButton->SetInteractable(false);
    engine::Log::Warning(UpdateTag() + "NOT SUPPORT PLATFORM");
    if (isAvaiable) isAvaiable(false);
}

engine::Routine InAppUpdate::DOShow(UpdateResult onUpdateError, bool forceUpdate) {
    Base::FirebaseManager::LogEvent("iau_show");
    // Stored before the buttons become usable, since their handlers report through it.
    OnUpdateError = std::move(onUpdateError);
    if (laterButton) laterButton->gameObject()->SetActive(!forceUpdate);
    SetButtons(true);
    if (content) content->SetActive(true);
    while (IsOpen()) co_await engine::NextFrame{};
}

engine::Routine InAppUpdate::UpdateApp(UpdateResult onUpdateError) {
    co_await engine::WaitForEndOfFrame{};
    engine::Log::Warning(UpdateTag() + "NOT SUPPORT PLATFORM");
    if (onUpdateError) onUpdateError("Not support platform");
}

void InAppUpdate::UpdateAction() {
    Base::FirebaseManager::LogEvent("iau_click_update");
    if (updateStatus) updateStatus->SetText("Getting Update info...");
    // Both buttons are off while the check runs, so a second press cannot start another one or
    // report "later" in the middle.
    SetButtons(false);
    StopAllCoroutines();
    StartCoroutine(CheckThenUpdate());
}

engine::Routine InAppUpdate::CheckThenUpdate() {
    // The optional separates no report from a reported false, and sharing it keeps the slot alive
    // for the callback while this routine is suspended.
    auto available = std::make_shared<std::optional<bool>>();
    std::function<void(bool)> report = [available](bool a) { *available = a; };
    co_await CheckForUpdate(std::move(report));
    // A check that never calls back leaves the slot empty, and value_or turns that into false,
    // which ends in "not_available".
    if (available->value_or(false)) {
        UpdateResult result = [this](const std::string& e) { OnUpdateResult(e); };
        co_await UpdateApp(std::move(result));
        co_return;
    }
    // A check that ends without a report counts as no update, as the start-up assumes.
    if (OnUpdateError) OnUpdateError("not_available");
    Hide();
}

void InAppUpdate::OnUpdateResult(const std::string& e) {
    if (OnUpdateError) OnUpdateError(e);
    // An empty text means success and closes the dialog. With an error it stays open and the
    // buttons come back, so the player can retry or, if offered, choose later.
    if (e.empty())
        Hide();
    else
        SetButtons(true);
}

void InAppUpdate::LaterAction() {
    Base::FirebaseManager::LogEvent("iau_click_later");
    SetButtons(false);
    // Reported before Hide, so the caller has the answer by the time DOShow's wait ends.
    if (OnUpdateError) OnUpdateError("later");
    Hide();
}

void InAppUpdate::SetButtons(bool usable) {
    if (updateButton) updateButton->SetInteractable(usable);
    if (laterButton) laterButton->SetInteractable(usable);
}

void InAppUpdate::Hide() {
    if (content) content->SetActive(false);
}
