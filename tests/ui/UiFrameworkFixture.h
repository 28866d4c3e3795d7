#pragma once
// A headless engine with input and an 1280 x 720 screen, the engine's and the framework's UI
// components registered and the game's assets as the resource root; helpers that build UI
// trees in code and scenes from JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "ui/UiModule.h"

namespace uifw {

using namespace engine;

class UiFrameworkTest : public ::testing::Test {
protected:
    UiFrameworkTest() {
        Screen::SetSize(1280, 720);
        Screen::SetSafeArea({});
        Resources::SetRoot(KS_SOURCE_DIR "/assets");
        engine_.AddSystem(std::make_unique<InputSystem>());
        RegisterUiComponents();
        RegisterFrameworkUiComponents();
    }
    ~UiFrameworkTest() override {
        Time::SetTimeScale(1);
        Screen::SetSize(1280, 720);
    }

    // A screen-space canvas scaled from 1280 x 720 (half width, half height).
    static Canvas* MakeCanvas(const std::string& name = "Canvas") {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = UiScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        scaler->matchWidthOrHeight = 0.5f;
        canvas->Refresh();
        return canvas;
    }
    static RectTransform* MakeBox(const std::string& name, Component* parent, Vector2 centre,
                                  Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetPivotRaw(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }
    static std::vector<GameObject*> BuildScene(const std::string& json) {
        return ObjectBuilder::BuildScene(Json::parse(json), "test scene");
    }

    // Frames of 1/60 s of real and game time.
    void Frame(int n = 1) { engine_.RunFrames(n, 1.0 / 60.0); }
    void Seconds(double s) { engine_.RunFrames(static_cast<int>(s * 60.0 + 0.5), 1.0 / 60.0); }

    Engine engine_;
};

}  // namespace uifw
