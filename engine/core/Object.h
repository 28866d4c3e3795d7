#pragma once
// Base of everything the engine creates and destroys (game objects and components).
// An Object is owned by the engine; other code holds it through Ref<T>, which reads as null
// once the object is gone, so a reference never dangles.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t GetInstanceID() const { return id_; }
    // False once Destroy has been asked for (the object itself lives to the end of the frame).
    bool alive() const { return !destroyRequested_; }

    // The shared slot Ref<T> reads; cleared when the object is deleted.
    const std::shared_ptr<Object*>& lifeSlot() const { return slot_; }

private:
    friend class Engine;
    friend class GameObject;
    std::uint64_t id_;
    std::shared_ptr<Object*> slot_;

protected:
    bool destroyRequested_ = false;
};

// A weak, typed reference: null after the object is deleted (end of the frame it was
// destroyed in) or when never set.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : slot_(object ? object->lifeSlot() : nullptr) {}
    template <typename U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return slot_ && *slot_ ? static_cast<T*>(*slot_) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { slot_.reset(); }

private:
    std::shared_ptr<Object*> slot_;
};

}  // namespace engine
