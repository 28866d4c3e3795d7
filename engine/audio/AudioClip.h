#pragma once
// Sound data: interleaved float PCM in [-1, 1], one or two channels, any sample rate (the
// mixer resamples). Made in code (Create + SetData, or the procedural effects by name) or
// loaded from WAV. Clips are shared: sources and the mixer hold them by shared_ptr. Fill a
// clip before playing it; its samples must not change while it plays.
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
public:
    // Silence of lengthSamples frames; null (and an error) for impossible sizes.
    static AudioClipPtr Create(std::string name, int lengthSamples, int channels, int frequency);
    // A WAV file (any format SDL reads), converted to float.
    static AudioClipPtr LoadWavFile(const std::string& path);
    static AudioClipPtr LoadWavMemory(std::span<const std::byte> bytes, std::string name);
    // By name: assets/audio/<name>.wav when that file exists, else the procedural sound of
    // that name (ProceduralClips); cached. Null (and an error) when neither exists.
    static AudioClipPtr Load(std::string_view name);
    static void ClearCache();

    const std::string& name() const { return name_; }
    int samples() const { return frames_; }  // frames (one sample per channel each)
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // (Hz)
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }  // (s)

    // Interleaved samples from frame offsetSamples; false when they do not fit.
    bool SetData(std::span<const float> data, int offsetSamples);
    bool GetData(std::span<float> data, int offsetSamples) const;
    const std::vector<float>& data() const { return data_; }

private:
    AudioClip() = default;
    std::string name_;
    int frames_ = 0, channels_ = 1, frequency_ = 44100;
    std::vector<float> data_;
};

// Scene files name clips by their name ("clip": "coin").
template <> struct FieldCodec<AudioClipPtr> {
    static bool Read(const Json& v, AudioClipPtr& out, ReadContext& ctx);
    static Json Write(const AudioClipPtr& c, const WriteContext&) {
        return c ? Json(c->name()) : Json(nullptr);
    }
};

}  // namespace engine
