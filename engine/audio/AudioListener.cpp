/*
 * Keeps the pause flag and master gain as process-wide atomics, which other threads can read
 * without a lock, and the enabled listeners in a list whose last entry is current.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace engine {
namespace {

std::atomic<bool> paused{false};
std::atomic<float> master{1.0f};
std::vector<AudioListener*> listeners;

}  // namespace

bool AudioListener::pause() { return paused.load(std::memory_order_relaxed); }
void AudioListener::SetPause(bool p) { paused.store(p, std::memory_order_relaxed); }
float AudioListener::volume() { return master.load(std::memory_order_relaxed); }
void AudioListener::SetVolume(float v) {
    master.store(std::clamp(v, 0.0f, 1.0f), std::memory_order_relaxed);
}

AudioListener* AudioListener::current() { return listeners.empty() ? nullptr : listeners.back(); }

void AudioListener::OnEnable() { listeners.push_back(this); }
// Erased by value, so listeners may be disabled in any order.
void AudioListener::OnDisable() { std::erase(listeners, this); }

}  // namespace engine
