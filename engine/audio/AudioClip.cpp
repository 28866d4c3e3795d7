/*
 * Turns WAV data into interleaved float clips and keeps clips loaded by name in one process-wide
 * cache. Files and memory share one path: SDL decodes the WAV, its converter changes the samples
 * to float at their own rate, and the result is copied into a new clip. Load looks in the cache,
 * then for a file, then asks the procedural sounds; scene fields go through it too. The mutex
 * guards the cache, not the samples of a clip.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/audio/ProceduralClips.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Held around each use of the map but not while a clip loads, so a slow file read does not block
// lookups of other names.
std::mutex cacheMutex;
// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
    return cache;
}

AudioClipPtr FromRW(SDL_RWops* rw, std::string name) {
    if (!rw) {
        Log::Error("Audio: cannot open " + name + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, on failure too, so no path here has to.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        Log::Error("Audio: " + name + " is not a readable WAV file: " + SDL_GetError());
        return nullptr;
    }
    // More than two channels are mixed down to stereo by the converter; the sample rate stays that
    // of the file.
    const int channels = spec.channels > 2 ? 2 : spec.channels;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), spec.freq) < 0) {
        Log::Error("Audio: " + name + " has a sample format that cannot be converted: " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest stage: 1000 bytes of 8-bit sound
    // become 4000 bytes of float.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("Audio: converting " + name + " failed: " + SDL_GetError());
        return nullptr;
    }
    // len_cvt is set by the conversion, so without one the input length counts. 8000 bytes of
    // stereo float are 8000 / (4 * 2) = 1000 frames.
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    const int frames = bytes / static_cast<int>(sizeof(float) * static_cast<std::size_t>(channels));
    AudioClipPtr clip = AudioClip::Create(std::move(name), frames, channels, spec.freq);
    if (!clip) return nullptr;
    std::vector<float> samples(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    clip->SetData(samples, 0);
    return clip;
}

}  // namespace

AudioClipPtr AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    // Zero frames are allowed and give an empty clip.
    if (lengthSamples < 0 || channels < 1 || channels > 2 || frequency <= 0) {
        Log::Error("Audio: clip '" + name + "' cannot have " + std::to_string(lengthSamples) +
                   " frames, " + std::to_string(channels) + " channels at " +
                   std::to_string(frequency) + " Hz");
        return nullptr;
    }
    AudioClipPtr clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->frames_ = lengthSamples;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->data_.assign(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
    return clip;
}

AudioClipPtr AudioClip::LoadWavFile(const std::string& path) {
    std::string name = std::filesystem::path(path).stem().string();
    // The clip is named after the file without folder or extension, so audio/coin.wav becomes
    // coin.
    return FromRW(SDL_RWFromFile(path.c_str(), "rb"), name.empty() ? path : name);
}

AudioClipPtr AudioClip::LoadWavMemory(std::span<const std::byte> bytes, std::string name) {
    return FromRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), std::move(name));
}

AudioClipPtr AudioClip::Load(std::string_view name) {
    {
        std::lock_guard lock(cacheMutex);
        auto it = Cache().find(name);
        if (it != Cache().end()) return it->second;
    }
    AudioClipPtr clip;
    std::string file = Resources::root() + "/audio/" + std::string(name) + ".wav";
    std::error_code ec;
    // The error_code overload reports a file system failure as false instead of throwing, and the
    // procedural sounds are then tried.
    if (std::filesystem::is_regular_file(file, ec))
        clip = LoadWavFile(file);
    else
        clip = ProceduralClips::Make(name);
    // A failure is not cached, so the next call with this name searches again.
    if (!clip) {
        Log::Error("Audio: no sound named '" + std::string(name) + "' (no " + file +
                   " and no made sound of that name)");
        return nullptr;
    }
    std::lock_guard lock(cacheMutex);
    Cache()[std::string(name)] = clip;
    return clip;
}

// Clips still held elsewhere live on through their shared_ptr; later Load calls make new objects.
void AudioClip::ClearCache() {
    std::lock_guard lock(cacheMutex);
    Cache().clear();
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    const std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
    // All or nothing: a stereo clip of 100 frames holds 200 floats, so from frame 90 at most 20
    // floats fit.
    if (offsetSamples < 0 || start + data.size() > data_.size()) return false;
    std::copy(data.begin(), data.end(), data_.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    const std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
    if (offsetSamples < 0 || start + data.size() > data_.size()) return false;
    std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(start), data.size(), data.begin());
    return true;
}

// Null clears the field, a value that is not a string leaves it unchanged, and a name that fails
// to load leaves it null.
bool FieldCodec<AudioClipPtr>::Read(const Json& v, AudioClipPtr& out, ReadContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return true;
    }
    if (!v.is_string()) {
        ctx.Error("expected a sound name, got " + JsonKind(v));
        return false;
    }
    out = AudioClip::Load(v.get<std::string>());
    if (!out) {
        ctx.Error("sound \"" + v.get<std::string>() + "\" cannot be loaded");
        return false;
    }
    return true;
}

}  // namespace engine
