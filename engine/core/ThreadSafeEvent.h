#pragma once
// A multicast event whose Subscribe and Unsubscribe may be called from any thread, for
// notifications that SDK callbacks or worker threads listen to while the main thread raises
// them. Raise it on the main thread only (one thread raises; handlers run on it).
//
// The subscriber list is an immutable snapshot, replaced whole by compare-and-swap (retried
// until it succeeds), so no lock is held while handlers run and a raise never waits for a
// subscriber. A raise calls the snapshot it started with: handlers added meanwhile are first
// called by the next raise; a handler removed meanwhile (by a handler, or by another thread
// before its turn comes) is skipped. Raising allocates nothing.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

template <typename... Args>
class ThreadSafeEvent {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->token = lastToken_.fetch_add(1, std::memory_order_relaxed) + 1;
        entry->fn = std::move(handler);
        std::shared_ptr<const List> seen = list_.load();
        for (;;) {
            auto next = std::make_shared<List>();
            if (seen) {
                next->reserve(seen->size() + 1);
                *next = *seen;
            }
            next->push_back(entry);
            if (list_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next))))
                break;
        }
        return entry->token;
    }

    // Unknown or already removed tokens are ignored.
    void Unsubscribe(EventToken token) {
        std::shared_ptr<const List> seen = list_.load();
        for (;;) {
            if (!seen) return;
            auto next = std::make_shared<List>();
            next->reserve(seen->size());
            bool found = false;
            for (const auto& e : *seen) {
                if (e->token == token) {
                    // Before the swap: a raise already holding the old snapshot skips it.
                    e->removed.store(true, std::memory_order_release);
                    found = true;
                } else {
                    next->push_back(e);
                }
            }
            if (!found) return;
            if (list_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }

    void Invoke(Args... args) {
        std::shared_ptr<const List> snapshot = list_.load();
        if (!snapshot) return;
        for (const auto& e : *snapshot)
            if (!e->removed.load(std::memory_order_acquire)) e->fn(args...);
    }
    void operator()(Args... args) { Invoke(args...); }

    bool Empty() const {
        std::shared_ptr<const List> snapshot = list_.load();
        return !snapshot || snapshot->empty();
    }
    std::size_t Count() const {
        std::shared_ptr<const List> snapshot = list_.load();
        return snapshot ? snapshot->size() : 0;
    }

private:
    struct Entry {
        EventToken token = 0;
        Handler fn;
        std::atomic<bool> removed{false};
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<EventToken> lastToken_{0};
};

}  // namespace engine
