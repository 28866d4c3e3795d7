/*
 * Keeps the one current settings record and reads others from JSON; loading returns a separate
 * record and leaves the current one alone.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Resources.h"

namespace engine {

RenderSettings& RenderSettings::current() {
    static RenderSettings s;
    return s;
}

RenderSettings RenderSettings::FromJson(const Json& json, const std::string& label) {
    RenderSettings s;
    ReadContext ctx(label);
    ReadFields(FieldsOf<RenderSettings>(), &s, json, ctx);
    return s;
}

std::optional<RenderSettings> RenderSettings::Load(const std::string& relativePath) {
    auto json = Resources::LoadJson(relativePath);
    if (!json) return std::nullopt;
    // The path also serves as the label given to ReadContext.
    return FromJson(*json, relativePath);
}

}  // namespace engine
