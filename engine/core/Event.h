#pragma once
// Multicast events. Subscribe returns a token; Unsubscribe takes it back. A handler may
// subscribe or unsubscribe handlers (itself included) while the event is being raised:
// handlers added during a raise are first called by the next raise, handlers removed
// during a raise are not called after their removal.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        EventToken token = ++lastToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }

    // Unknown or already removed tokens are ignored.
    void Unsubscribe(EventToken token) {
        for (auto& h : handlers_)
            if (h.token == token) {
                h.token = 0;
                dirty_ = true;
            }
        if (raising_ == 0) Compact();
    }

    void Invoke(Args... args) {
        ++raising_;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers_[i].token == 0) continue;
            // Copy: the handler may unsubscribe itself and a later subscribe may reallocate.
            Handler h = handlers_[i].fn;
            h(args...);
        }
        if (--raising_ == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    bool Empty() const {
        for (auto& h : handlers_)
            if (h.token != 0) return false;
        return true;
    }
    void Clear() {
        for (auto& h : handlers_) h.token = 0;
        dirty_ = true;
        if (raising_ == 0) Compact();
    }

private:
    struct Entry {
        EventToken token;
        Handler fn;
    };
    void Compact() {
        if (!dirty_) return;
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
        dirty_ = false;
    }
    std::vector<Entry> handlers_;
    EventToken lastToken_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
