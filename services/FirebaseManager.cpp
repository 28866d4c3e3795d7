#include "services/FirebaseManager.h"

#include "data/UserDataBase.h"
#include "engine/core/Log.h"

namespace Base {

void FirebaseManager::LogEvent(const std::string& eventName, const std::optional<EventParams>& dictionary) {
    // No service component exists yet: the event is dropped.
    (void)eventName;
    (void)dictionary;
    engine::Log::Warning(std::string(TAG) + "NULL");
}

void FirebaseManager::SetUser(const std::string& title,
                              const std::optional<std::string>& property) {
    // No service component exists yet: the property is dropped.
    (void)title;
    (void)property;
    engine::Log::Warning(std::string(TAG) + "NULL");
}

void FirebaseManager::ListenToProfile() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    UserDataBase::OnUserPropertyChanged.Subscribe(
        [](const std::string& title, const std::string& value) { SetUser(title, value); });
}

}  // namespace Base
