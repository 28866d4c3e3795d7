#pragma once
// Settles the nested automatic layout of a size-fitted panel as soon as its text changes, so
// the panel never shows a frame of stale layout: when the watched text reports a layout change
// (and when this component is enabled) it walks its rectangle and everything below, children
// before parents, skipping objects that are off, recomputing each layout group and forcing a
// rebuild at each content size fitter.
//
// ContentFitterTextMeshProRefresh is the same component under the name older screens use.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Base {

class ContentFitterRefresh : public engine::Behaviour {
public:
    engine::Ref<engine::Text> contentText;             // the text whose layout changes are watched
    engine::Ref<engine::RectTransform> rectTransform;  // own rectangle, found when it wakes

    void RefreshContentFitters();

    void Awake() override;
    void Start() override;
    void OnEnable() override { RefreshContentFitters(); }
    void OnDestroy() override;

    template <typename F>
    static void Reflect(F& f) {
        f("contentText", &ContentFitterRefresh::contentText);
    }

private:
    engine::Ref<engine::Text> watching_;  // the text the callback was registered with
    engine::EventToken token_ = 0;
};

class ContentFitterTextMeshProRefresh : public ContentFitterRefresh {
public:
    template <typename F>
    static void Reflect(F& f) {
        ContentFitterRefresh::Reflect(f);
    }
};

}  // namespace Base
