#pragma once
// The game's sounds made in code, so that no sound files are needed: effects ("click",
// "coin", "crash", "impact", "whoosh", "star", "checkpoint", "fanfare", "nitro",
// "engine_start", "skid") and music loops ("music_ride_1", "music_ride_2", "music_menu").
// Mono, 44.1 kHz; music loops join seamlessly end to start.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ProceduralClips {
public:
    // A new clip of that name; null for a name it does not know.
    static AudioClipPtr Make(std::string_view name);
    static const std::vector<std::string_view>& Names();
};

}  // namespace engine
