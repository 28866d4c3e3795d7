#pragma once
// How the consent stand-in answers (settings/consent.json, or <data dir>/sdk/consent.json for
// one run). As shipped the player is outside any consent region, so nothing is asked.
//
//   {"region": "notRequired",            ("required", the default, or "notRequired")
//    "thread": "worker",                 (where answers arrive: "worker", the default, or "main")
//    "update":      {"delay": 0, "error": null, "never": false},
//    "form":        {"delay": 0, "error": null, "never": false},
//    "privacyForm": {"delay": 0, "error": null, "never": false}}
//
// delay: (s, engine real time) from the call to its answer (a form: until it shows); error:
// null, or the message the answer fails with; never: the call never answers.
#include <optional>
#include <string>

namespace sdk {

struct ConsentSettings {
    enum class Region { Required, NotRequired };
    enum class Thread { Worker, Main };
    struct Answer {
        double delay = 0;  // (s) of real time
        std::optional<std::string> error;
        bool never = false;
    };

    Region region = Region::Required;
    Thread thread = Thread::Worker;
    Answer update, form, privacyForm;

    static ConsentSettings Load();
};

}  // namespace sdk
