#include "services/DeviceId.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace services {
namespace {

bool WellFormed(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string DeviceUniqueIdentifier() {
    const std::string file = engine::Application::persistentDataPath() + "/device-id";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        if (auto text = engine::Resources::ReadText(file)) {
            std::string id = text->substr(0, text->find_first_of("\r\n"));
            if (WellFormed(id)) return id;
        }
        engine::Log::Warning("Firebase " + file + " holds no device id: a new one is made");
    }
    std::random_device seed;
    std::mt19937_64 random(static_cast<std::uint64_t>(seed()) << 32 | seed());
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[random() & 15];
    std::ofstream out(file, std::ios::trunc);
    out << id << "\n";
    if (!out) engine::Log::Error("Firebase cannot keep the device id in " + file);
    return id;
}

}  // namespace services
