/*
 * Recomputes a panel's nested layout from the innermost objects outwards whenever its watched text
 * reports a layout change. Awake finds the rectangle, Start registers a callback on the text, and
 * OnDestroy removes it with the stored token. Exceptions while registering or unregistering are
 * logged and go no further.
 */
#include "ui/ContentFitterRefresh.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Base {

namespace {
// Children before their parent; objects that are off and everything below them are skipped.
void RefreshBelow(engine::GameObject* go) {
    if (!go->activeInHierarchy()) return;
    // A parent's layout is worked out from its children's sizes, so they must be settled first.
    for (engine::Transform* child : go->transform()->children()) RefreshBelow(child->gameObject());
    if (auto* group = go->GetComponent<engine::LayoutGroup>(); group && group->enabled()) {
        // Widths are set before heights are calculated, since the height of wrapped text depends
        // on its width.
        group->CalculateLayoutInputHorizontal();
        group->SetLayoutHorizontal();
        group->CalculateLayoutInputVertical();
        group->SetLayoutVertical();
    }
    if (auto* fitter = go->GetComponent<engine::ContentSizeFitter>(); fitter && fitter->enabled())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
            go->GetComponent<engine::RectTransform>());
}
}  // namespace

void ContentFitterRefresh::Awake() { rectTransform = GetComponent<engine::RectTransform>(); }

void ContentFitterRefresh::Start() {
    try {
        engine::Text* text = contentText.get();
        if (!text) {
            engine::Log::Warning("[ContentFitterRefresh] " + gameObject()->name +
                                 " has no contentText to watch");
            return;
        }
        // The callback checks this reference before use, so a call that comes after the component
        // is gone does nothing.
        engine::Ref<ContentFitterRefresh> self(this);
        token_ = text->RegisterDirtyLayoutCallback([self] {
            if (self) self->RefreshContentFitters();
        });
        // Set only once registration has succeeded, and kept apart from contentText, which may be
        // reassigned: OnDestroy must unregister from the text that issued the token.
        watching_ = text;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "[ContentFitterRefresh] " + gameObject()->name + ": ");
    }
}

void ContentFitterRefresh::OnDestroy() {
    try {
        if (engine::Text* text = watching_.get()) text->UnregisterDirtyLayoutCallback(token_);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "[ContentFitterRefresh] " + gameObject()->name + ": ");
    }
}

void ContentFitterRefresh::RefreshContentFitters() {
    engine::RectTransform* rect = rectTransform.get();
    if (!rect) return;
    RefreshBelow(rect->gameObject());
}

}  // namespace Base
