#pragma once
// Methods that calls in files may name (see UiEvent). Game code registers its button
// dispatchers once at start-up:
//   UiMethods::Register<GameManager>("Buttonsargs",
//       [](GameManager& m, const UiArgs& a) { m.Buttonsargs(std::string(a.text)); });
// A call runs the method on the first component of that type on the target object; methods
// registered for objects ("SetActive") run on the object itself.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/GameObject.h"

namespace engine {

// What a call hands its method: the text argument from the file and, for events that carry
// one (a toggle's state, a slider's value), that value.
struct UiArgs {
    std::string_view text;
    float value = 0;
    bool hasValue = false;

    bool Bool() const;    // the event's value, else the text "true"/"1"
    float Float() const;  // the event's value, else the text as a number (0 if not one)
    int Int() const { return static_cast<int>(Float()); }
};

class UiMethods {
public:
    using ComponentMethod =
        std::function<bool(GameObject&, const UiArgs&)>;  // false: no such component

    template <typename T>
    static void Register(std::string name, std::function<void(T&, const UiArgs&)> method) {
        Add(std::move(name), [method](GameObject& go, const UiArgs& a) {
            T* c = go.GetComponent<T>();
            if (!c) return false;
            method(*c, a);
            return true;
        });
    }
    static void RegisterObject(std::string name,
                               std::function<void(GameObject&, const UiArgs&)> method);
    // Runs the method on the target; logs an error when the target is missing or has no
    // component with a method of that name. False when nothing ran.
    static bool Call(GameObject* target, std::string_view method, const UiArgs& args);
    static bool Has(std::string_view method);

private:
    static void Add(std::string name, ComponentMethod method);
};

}  // namespace engine
