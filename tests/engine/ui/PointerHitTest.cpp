// The pointer is hit-tested again only when it moves, is pressed, held or released, or the
// object tree changes; a still pointer over an unchanged tree keeps what it was over.
#include "UiTestFixture.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace uitest {
namespace {

// A rectangle that counts the hit tests it answers and the pointer's comings and goings.
class CountingTarget : public Graphic, public IPointerEnterHandler, public IPointerExitHandler {
public:
    mutable int tests = 0;
    int enters = 0, exits = 0;
    bool Raycast(Vector2 p) const override {
        ++tests;
        return Graphic::Raycast(p);
    }
    void OnPointerEnter(PointerEventData&) override { ++enters; }
    void OnPointerExit(PointerEventData&) override { ++exits; }
};

class PointerHitTest : public UiTest {
protected:
    CountingTarget* Target(const std::string& name, Canvas* canvas, Vector2 centre) {
        return MakeBox(name, canvas, centre, {100, 100})->gameObject()->AddComponent<CountingTarget>();
    }
};

TEST_F(PointerHitTest, AStillPointerIsNotTestedAgainUntilItMovesOrIsPressed) {
    Canvas* canvas = MakeCanvas();
    CountingTarget* target = Target("Target", canvas, {0, 0});
    MouseMove({400, 300});
    EXPECT_EQ(target->enters, 1);
    const int tests = target->tests;
    Frame(5);
    EXPECT_EQ(target->tests, tests);
    EXPECT_TRUE(EventSystem::IsPointerOverUi());

    MouseMove({410, 300});  // moved: tested, still inside
    EXPECT_EQ(target->tests, tests + 1);
    EXPECT_EQ(target->enters, 1);

    // Pressed and held: tested every frame, so leaving while held is seen.
    MouseDown({410, 300});
    Frame(3);
    EXPECT_EQ(target->tests, tests + 5);
    Input::InjectPointer({700, 300}, 0, true);
    Frame();
    EXPECT_EQ(target->exits, 1);
    MouseUp({700, 300});
    EXPECT_FALSE(EventSystem::IsPointerOverUi());
}

TEST_F(PointerHitTest, AWidgetAppearingUnderAStillPointerIsEntered) {
    Canvas* canvas = MakeCanvas();
    CountingTarget* below = Target("Below", canvas, {0, 0});
    MouseMove({400, 300});
    CountingTarget* above = Target("Above", canvas, {0, 0});  // on top, under the pointer
    above->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(below->enters, 1);
    above->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(above->enters, 1);
    EXPECT_EQ(below->exits, 1);
    above->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(below->enters, 2);
}

}  // namespace
}  // namespace uitest
