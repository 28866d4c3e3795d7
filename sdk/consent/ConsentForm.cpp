/*
 * Runs the two consent forms from the call to the callback. Each entry point takes its prepared
 * answer from the run's settings: it ends the call there, delivers an error after the delay, or
 * queues a main-thread task that opens the one view both forms share. When the player chooses, the
 * stored consent is updated first and the callback is queued afterwards, so a callback that reads
 * the status finds the new one. Callbacks go out through DeliverConsentAnswer, which picks the
 * thread.
 */
#include "sdk/consent/ConsentForm.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/SdkRuntime.h"
#include "sdk/consent/ConsentFormView.h"
#include "sdk/consent/ConsentRun.h"

namespace sdk {
namespace {

constexpr const char* kFormTemplate = "SDK/ConsentForm";
constexpr int kFormInternalError = 1;
constexpr int kInvalidOperation = 4;

// The form on screen, made from its template the first time and kept across scene loads.
ConsentFormView* FormView(ConsentRun& run) {
    if (run.form) return run.form.get();
    engine::ComponentRegistry::Register<ConsentFormView>("ConsentFormView");
    engine::Prefab prefab = engine::Resources::Load(kFormTemplate);
    engine::GameObject* go = prefab ? engine::Instantiate(prefab) : nullptr;
    ConsentFormView* view = go ? go->GetComponent<ConsentFormView>() : nullptr;
    // Covers a missing template, a failed instantiation and an object without the view component;
    // only the last leaves an object to destroy. The run's reference stays empty, so the next call
    // tries again.
    if (!view) {
        engine::Log::Error(std::string("SDK: consent: the form template \"") + kFormTemplate +
                           "\" could not be made");
        if (go) engine::Destroy(go);
        return nullptr;
    }
    go->name = "ConsentForm";
    engine::DontDestroyOnLoad(go);
    go->SetActive(false);
    run.form = view;
    return view;
}

// The outcome is left out of the line when empty, as for a call or a form just shown; a dismissal
// carries one.
void LogFormCall(const char* call, const char* form, const std::string& outcome) {
    LogLine line = AnalyticsLog::Line("consent", call);
    line["form"] = form;
    if (!outcome.empty()) line["outcome"] = outcome;
    AnalyticsLog::Append(line);
}

// Uses no delay of its own. The error is captured by value because the closure can run after this
// call has returned.
void Answer(ConsentRun& run, const ConsentCallback& callback, std::optional<FormError> error) {
    DeliverConsentAnswer(run, 0, [callback, error] {
        if (callback) callback(error);
    });
}

// Shows the form once it has loaded (main thread) and keeps the player's answer.
void Show(ConsentRun& run, ConsentFormView::Mode mode, const ConsentCallback& callback) {
    // Points at a string literal, so the dismissal closure can hold the bare pointer.
    const char* name = mode == ConsentFormView::Mode::Consent ? "consent" : "privacyOptions";
    ConsentFormView* view = FormView(run);
    if (!view) {
        Answer(run, callback, FormError{kFormInternalError, "The consent form could not be shown"});
        return;
    }
    // Opening the view again would overwrite its pending callback, and the first caller would get
    // no answer.
    if (view->IsOpen()) {
        Answer(run, callback, FormError{kInvalidOperation, "A consent form is already shown"});
        return;
    }
    LogFormCall("formShown", name, "");
    ConsentRun* state = &run;
    view->Open(mode, run.Stored().consented, [state, callback, name](std::optional<bool> choice) {
        // No choice means closed unchanged: with a kept choice of true, Close leaves it true and
        // logs "close". Otherwise the whole state is read, changed and kept, so privacyOptions
        // carries over.
        if (choice) {
            StoredConsent s = state->Stored();
            s.status = ConsentStatus::Obtained;
            s.consented = *choice;
            state->Keep(s);
        }
        LogFormCall("formDismissed", name,
                    choice ? (*choice ? "consent" : "doNotConsent") : "close");
        Answer(*state, callback, std::nullopt);
    });
}

}  // namespace

void ConsentForm::LoadAndShowConsentFormIfRequired(ConsentCallback callback) {
    ConsentRun& run = CurrentConsentRun();
    LogFormCall("loadAndShowConsentFormIfRequired", "consent", "");
    const ConsentSettings::Answer answer = run.settings.form;
    if (answer.never) return;
    if (answer.error) {
        DeliverConsentAnswer(run, answer.delay, [callback, message = *answer.error] {
            if (callback) callback(FormError{kFormInternalError, message});
        });
        return;
    }
    ConsentRun* state = &run;
    // Loading takes the delay; the form is drawn on the main thread.
    SdkRuntime::Current().OnMainThread(answer.delay, [state, callback] {
        // Checked after the delay, so an update that finishes in the meantime counts. Unknown also
        // ends here without a form.
        if (state->Stored().status != ConsentStatus::Required) {
            Answer(*state, callback, std::nullopt);
            return;
        }
        Show(*state, ConsentFormView::Mode::Consent, callback);
    });
}

void ConsentForm::ShowPrivacyOptionsForm(ConsentCallback callback) {
    ConsentRun& run = CurrentConsentRun();
    LogFormCall("showPrivacyOptionsForm", "privacyOptions", "");
    // Checked at the call, before any delay. Unknown is refused too, so on a fresh device an
    // update must have succeeded first.
    if (run.Stored().privacyOptions != PrivacyOptionsRequirementStatus::Required) {
        Answer(run, callback, FormError{kInvalidOperation, "Privacy options form is not required"});
        return;
    }
    const ConsentSettings::Answer answer = run.settings.privacyForm;
    if (answer.never) return;
    if (answer.error) {
        DeliverConsentAnswer(run, answer.delay, [callback, message = *answer.error] {
            if (callback) callback(FormError{kFormInternalError, message});
        });
        return;
    }
    ConsentRun* state = &run;
    SdkRuntime::Current().OnMainThread(answer.delay, [state, callback] {
        Show(*state, ConsentFormView::Mode::PrivacyOptions, callback);
    });
}

bool ConsentForm::IsShowing() {
    ConsentRun& run = CurrentConsentRun();
    return run.form && run.form->IsOpen();
}

}  // namespace sdk
