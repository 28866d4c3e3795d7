#pragma once
// The ads SDK answers on its worker thread, or through the main-thread queue when the AdMob
// adapter has asked for that. A placement handles every answer on the main thread and only
// while it lives: an answer for a component that is gone runs `orElse` instead (there it
// releases what the answer brought), also on the main thread.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "ui/MainThreadDispatcher.h"

namespace Base::Ads {

template <typename C, typename F>
void OnMainWhileAlive(engine::Ref<C> owner, F handle, std::function<void()> orElse = {}) {
    auto run = [owner = std::move(owner), handle = std::move(handle),
                orElse = std::move(orElse)]() mutable {
        if (C* c = owner.get())
            handle(*c);
        else if (orElse)
            orElse();
    };
    // Only the main thread may look at the owner: a worker hands over without touching it.
    if (engine::MainThread::IsCurrent())
        run();
    else
        MainThreadDispatcher::Enqueue(std::function<void()>(std::move(run)));
}

}  // namespace Base::Ads

namespace Base::Ads {

// Releases an ad nobody will show; a throwing release is logged and swallowed.
template <typename Ad>
void ReleaseAd(const std::shared_ptr<Ad>& ad, const char* tag = "") {
    if (!ad) return;
    try {
        ad->Destroy();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(tag) + "Destroy: " + e.what());
    }
}

}  // namespace Base::Ads
