#include "services/FirebaseManager.h"

#include "engine/core/Log.h"

namespace Base {

void FirebaseManager::SetUser(const std::string& title,
                              const std::optional<std::string>& property) {
    // No service component exists yet: the property is dropped.
    (void)title;
    (void)property;
    engine::Log::Warning(std::string(TAG) + "NULL");
}

}  // namespace Base
