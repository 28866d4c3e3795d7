/*
 * Gives each UI test its own engine and a known screen, plus helpers that build canvases and
 * rectangles, inject the pointer and compare rectangles. A test usually makes a canvas, hangs
 * boxes under it, then calls Layout for geometry alone or Frame to let input and time take effect.
 * The screen size and safe area are global, so the constructor sets them and the destructor puts
 * them back for later tests.
 */
#pragma once
// A headless engine with input injection and an 800 x 600 screen, and helpers that build
// UI trees in code.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Screen::SetSize(800, 600);
        Screen::SetSafeArea({});
        // The input system has to be in the engine for the injected pointer events to be handled
        // by its frames.
        engine_.AddSystem(std::make_unique<InputSystem>());
        RegisterUiComponents();
    }
    ~UiTest() override {
        Screen::SetSize(1280, 720);
        Screen::SetSafeArea({});
    }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        // Boxes placed under the canvas are anchored to this rectangle.
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    static RectTransform* MakeRect(const std::string& name, Component* parent, Vector2 anchorMin,
                                   Vector2 anchorMax, Vector2 position, Vector2 sizeDelta,
                                   Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        // Size and position are set last, as both are measured against the anchors and the pivot.
        rt->SetPivotRaw(pivot);
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    // A centred rectangle of a fixed size.
    static RectTransform* MakeBox(const std::string& name, Component* parent, Vector2 centre,
                                  Vector2 size) {
        // Both anchors sit at the parent's centre, so sizeDelta is the size itself and the
        // position is an offset from that centre. On the 800 x 600 canvas, centre (0, 0) and size
        // 200 x 100 cover x 300 to 500 and y 250 to 350.
        return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    }

    void Frame(int n = 1) { engine_.RunFrames(n, 1.0 / 60.0); }
    // Updates the layout without running a frame, so no time passes and no input is read.
    void Layout() { Canvas::ForceUpdateCanvases(); }

    // Mouse: press, release, move; each applied at the next frame.
    void MouseDown(Vector2 p) {
        Input::InjectPointer(p, 0, true);
        Frame();
    }
    void MouseUp(Vector2 p) {
        Input::InjectPointer(p, 0, false);
        Frame();
    }
    void MouseMove(Vector2 p) {
        // Without a button argument the event only moves the pointer.
        Input::InjectPointer(p);
        Frame();
    }
    void MouseClick(Vector2 p) {
        // Press and release fall in separate frames, so a click takes two.
        MouseDown(p);
        MouseUp(p);
    }

    // Takes the lower-left and upper-right corners, not a width and height.
    static void ExpectRect(const UiRect& r, float x0, float y0, float x1, float y1) {
        EXPECT_NEAR(r.x, x0, 1e-3f);
        EXPECT_NEAR(r.y, y0, 1e-3f);
        EXPECT_NEAR(r.xMax(), x1, 1e-3f);
        EXPECT_NEAR(r.yMax(), y1, 1e-3f);
    }

    // Destroyed after the fixture's destructor body has run, so the screen is reset while the
    // engine still exists.
    Engine engine_;
};

}  // namespace uitest
