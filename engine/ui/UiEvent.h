#pragma once
// Widget events (a button's click, a slider's new value): listeners added in code, and calls
// set in scene and template files, which name a target object, a method registered with
// UiMethods and an optional text argument:
//   "onClick": [ { "target": "GameScenario", "method": "Buttonsargs", "argument": "Retry" } ]
// Calls from files run first, in order, then the code listeners in the order added.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiMethods.h"

namespace engine {

struct UiCall {
    Ref<GameObject> target;
    std::string method;
    std::string argument;

    template <typename F>
    static void Reflect(F& f) {
        f("target", &UiCall::target);
        f("method", &UiCall::method);
        f("argument", &UiCall::argument);
    }
};

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    EventToken AddListener(Listener listener) { return listeners_.Subscribe(std::move(listener)); }
    void RemoveListener(EventToken token) { listeners_.Unsubscribe(token); }
    // Removes the listeners added in code; the calls set in files stay.
    void RemoveAllListeners() { listeners_.Clear(); }
    bool hasListeners() const { return !listeners_.Empty(); }

    void Invoke(Args... args) {
        UiArgs a;
        if constexpr (sizeof...(Args) == 1 && (std::is_arithmetic_v<std::decay_t<Args>> && ...)) {
            ((a.value = static_cast<float>(args)), ...);
            a.hasValue = true;
        }
        for (const UiCall& call : calls) {
            a.text = call.argument;
            UiMethods::Call(call.target.get(), call.method, a);
        }
        listeners_.Invoke(args...);
    }

    std::vector<UiCall> calls;

private:
    Event<Args...> listeners_;
};

template <typename... Args>
struct FieldCodec<UiEvent<Args...>> {
    static bool Read(const Json& v, UiEvent<Args...>& out, ReadContext& ctx) {
        return FieldCodec<std::vector<UiCall>>::Read(v, out.calls, ctx);
    }
    static Json Write(const UiEvent<Args...>& e, const WriteContext& ctx) {
        return FieldCodec<std::vector<UiCall>>::Write(e.calls, ctx);
    }
};

}  // namespace engine
