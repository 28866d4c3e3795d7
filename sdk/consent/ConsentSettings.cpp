/*
 * Builds the consent settings from the region, the answer thread and three answers of the same
 * shape, which share one parser.
 */
#include "sdk/consent/ConsentSettings.h"

#include "sdk/StandInSettings.h"

namespace sdk {
namespace {

// The error is read raw because it may be null or text: a missing key and null both leave it
// empty, and any other kind throws, naming the place.
ConsentSettings::Answer ReadAnswer(const SettingsObject& o) {
    o.AllowOnly({"delay", "error", "never"});
    ConsentSettings::Answer a;
    a.delay = o.Seconds("delay", 0);
    if (const engine::Json* e = o.Raw("error"); e && !e->is_null()) {
        if (!e->is_string())
            throw SettingsError(o.Where("error") + ": expected null or a message, got " +
                                engine::JsonKind(*e));
        a.error = e->get<std::string>();
    }
    a.never = o.Bool("never", false);
    return a;
}

}  // namespace

ConsentSettings ConsentSettings::Load() {
    return LoadStandInSettings<ConsentSettings>(
        "consent", [](const SettingsObject& root, ConsentSettings& s) {
            root.AllowOnly({"region", "thread", "update", "form", "privacyForm"});
            // The fallbacks here and for the thread repeat the defaults in the struct, so change
            // both together.
            s.region = root.Choice<Region>(
                "region", Region::Required,
                {{"required", Region::Required}, {"notRequired", Region::NotRequired}});
            s.thread = root.Choice<Thread>("thread", Thread::Worker,
                                           {{"worker", Thread::Worker}, {"main", Thread::Main}});
            s.update = ReadAnswer(root.Object("update"));
            s.form = ReadAnswer(root.Object("form"));
            s.privacyForm = ReadAnswer(root.Object("privacyForm"));
        });
}

}  // namespace sdk
