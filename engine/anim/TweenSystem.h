#pragma once
// Runs every tween once a frame after Update (AfterUpdate), in game or real time. Tweens
// live in slots that are reused, so a steady set of running tweens allocates nothing per
// frame. Tween::To adds a TweenSystem to the current engine when it has none.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    // The system of the current engine, added on first use; null without an engine.
    static TweenSystem* Current();

    void AfterUpdate() override;
    int activeCount() const;

private:
    friend class Tween;
    friend class Sequence;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    enum class Kind : std::uint8_t { Value, Timer, Sequence };

    struct Item {
        float at = 0;
        std::uint32_t child = kNone;  // a tween, or kNone for a call
        std::uint32_t childGeneration = 0;
        std::function<void()> call;
        bool fired = false;
    };
    struct Slot {
        std::uint32_t generation = 0;  // 0: free
        Kind kind = Kind::Value;
        bool killed = false, paused = false, started = false, completed = false;
        bool realtime = false, inSequence = false, hasLifetime = false;
        float delay = 0, duration = 0;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        double elapsed = 0;  // seconds played, delay included (in a sequence: its place)
        int lastLoop = 0;
        float lastLocal = 0;  // sequences: the timeline position last played
        Ease ease = Ease::OutQuad;
        float overshoot = 1.70158f;
        std::shared_ptr<const AnimationCurve> curve;
        std::unique_ptr<TweenDriver> driver;
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
        const void* key = nullptr;
        Ref<Object> lifetime;
        std::uint64_t createdFrame = 0;
        std::vector<Item> items;
        float lastAppendAt = 0;
    };

    Slot* Find(const Tween& t);
    const Slot* Find(const Tween& t) const;
    Tween Add(Kind kind, std::unique_ptr<TweenDriver> driver, float duration);
    void AddItem(const Tween& sequence, Item item, Tween child);

    bool Alive(std::uint32_t i, std::uint32_t generation) const;
    bool LifetimeOver(const Slot& s) const;
    // Plays slot i at `elapsed` seconds (delay included); false when it died meanwhile.
    bool Goto(std::uint32_t i, double elapsed);
    void ApplyProgress(std::uint32_t i, float progress);
    void PlaySequence(std::uint32_t i, float local);
    void RewindSequence(std::uint32_t i);
    float OneLoop(const Slot& s) const;      // seconds of one loop (a sequence: its timeline)
    float TotalLength(const Slot& s) const;  // delay + all loops (one loop when endless)
    bool Call(std::uint32_t i, std::function<void()> Slot::*callback);
    void CompleteSlot(std::uint32_t i);
    void KillSlot(std::uint32_t i, bool callbacks);
    void FreeSlot(std::uint32_t i);
    void FlushFrees();

    std::deque<Slot> slots_;  // a deque: slots stay put while callbacks add tweens
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> pendingFree_;
    int depth_ = 0;  // > 0 while callbacks may run: frees wait until it is back to 0
};

}  // namespace engine
