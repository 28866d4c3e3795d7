#include "sdk/consent/ConsentRun.h"

#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "sdk/SdkRuntime.h"

namespace sdk {
namespace {

std::uint64_t Fnv1a(const std::string& text, std::uint64_t hash) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

ConsentRun& CurrentConsentRun() { return SdkRuntime::Current().State<ConsentRun>(); }

void DeliverConsentAnswer(ConsentRun& run, double latency, std::function<void()> answer) {
    if (run.settings.thread == ConsentSettings::Thread::Worker)
        SdkRuntime::Current().OnWorker(latency, std::move(answer));
    else
        SdkRuntime::Current().OnMainThread(latency, std::move(answer));
}

std::string ConsentDeviceHashedId() {
    // The device is known by the id the services keep for it; before there is one, by the data
    // folder, which is as steady on one device.
    std::string id = engine::Application::persistentDataPath();
    if (auto text = engine::Resources::ReadText(id + "/device-id"))
        id = text->substr(0, text->find_first_of("\r\n"));
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (std::uint64_t part :
         {Fnv1a(id, 14695981039346656037ull), Fnv1a(id, 1469598103934665603ull)})
        for (int i = 60; i >= 0; i -= 4) out += hex[(part >> i) & 15];
    return out;
}

}  // namespace sdk
