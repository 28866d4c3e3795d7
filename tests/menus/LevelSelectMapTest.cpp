/*
 * Builds the level map in code, four pages of markers with colliders before a camera, and checks
 * paging, the marks on the markers and picking by pointer. A test makes the menu, calls Build,
 * stores the progress it needs and then calls Open, because the page and marks come from the
 * progress found at opening. Picks travel from a screen point through the physics world to a
 * marker, and end in the static MainMenu::CurrentLevel. That static, the saved progress and
 * GameManager::star are process-wide, so the tests set them to known values where the outcome
 * depends on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PrefKeys.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "menus/levels/LevelSelectControler.h"
#include "menus/levels/PlayScript.h"
#include "tests/menus/LevelSelectFixture.h"

namespace levelselectmaptest {

using levelmenustest::MenuFixture;

// Four pages of ten markers, each a box in front of the main camera, named by its level.
class LevelMapTest : public MenuFixture {
protected:
    // Everything hangs under an inactive root, so the controller has its image, pages, sprites and
    // markers before Open activates it.
    void Build() {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();

        engine::GameObject* root = engine::GameObject::Create("Map");
        root->SetActive(false);
        controller = root->AddComponent<LevelSelectControler>();
        controller->image = MakeButton("Picture")->GetComponent<engine::Image>();
        for (int p = 0; p < 4; ++p) {
            engine::GameObject* page = engine::GameObject::Create("Page " + std::to_string(p), root->transform());
            controller->map.emplace_back(page);
            controller->sprites.push_back("map:" + std::to_string(p));
            for (int k = 0; k < 10; ++k) {
                // Levels count from 1 across the pages: page 2, k 4 gives level 25. The number
                // becomes the object's name, and picking reads the level from that name.
                const int n = 10 * p + k + 1;
                engine::GameObject* m = engine::GameObject::Create(std::to_string(n), page->transform());
                m->tag = PlayScript::kMarkerTag;
                // Ten markers in a row across the view, 10 m ahead.
                m->transform()->SetPosition({-4.5f + static_cast<float>(k), 0, 10});
                // Boxes 0.8 m wide on 1 m centres leave gaps of 0.2 m, so the centre of one marker
                // never lies in its neighbour's box. The position depends on k alone: levels 5,
                // 15, 25 and 35 share one place, and picking relies on a single page being shown.
                m->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
                auto* marker = m->AddComponent<PlayScript>();
                marker->star = engine::GameObject::Create("Stars", m->transform());
                for (int s = 0; s < 3; ++s) engine::GameObject::Create("Star", marker->star->transform());
                marker->arow = engine::GameObject::Create("Marks", m->transform());
                // The order of creation fixes the indices that Mark takes: 0 current, 1 completed,
                // 2 selected.
                for (const char* mark : {"Current", "Completed", "Selected"})
                    engine::GameObject::Create(mark, marker->arow->transform());
                marker->numberLevel = engine::GameObject::Create("Number", m->transform());
                marker->textLevel = MakeText("Label", "", m->transform());
                markers.push_back(marker);
            }
        }
    }

    void Open() {
        controller->gameObject()->SetActive(true);
        Frames(2);  // the markers enter the physics world with the first step
    }

    // Takes a level from 1 to 40, after Build: level 10 is markers[9]. Level 0 would wrap to a
    // huge index.
    PlayScript* Marker(int level) { return markers[static_cast<std::size_t>(level - 1)]; }
    static bool Mark(PlayScript* m, int i) { return Shown(m->arow->transform()->children()[static_cast<std::size_t>(i)]->gameObject()); }
    static int Stars(PlayScript* m) {
        int n = 0;
        for (auto* c : m->star->transform()->children()) n += Shown(c->gameObject()) ? 1 : 0;
        return n;
    }
    // Gives -1 when no page is shown. With two pages shown the test fails, and the later index is
    // returned.
    int PageShown() const {
        int shown = -1;
        for (std::size_t p = 0; p < controller->map.size(); ++p)
            if (Shown(controller->map[p])) {
                EXPECT_EQ(shown, -1) << "two pages shown";
                shown = static_cast<int>(p);
            }
        return shown;
    }
    // (pixels) the screen point of a marker.
    engine::Vector2 ScreenOf(PlayScript* m) {
        // The depth in z is dropped; the pointer functions take x and y in pixels.
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(m->transform()->position());
        return {p.x, p.y};
    }

    LevelSelectControler* controller = nullptr;
    std::vector<PlayScript*> markers;
};

TEST_F(LevelMapTest, OpensOnThePageOfTheNextLevel) {
    MakeMenu();
    Build();
    // The page is that of level highest + 1. With 9 done, level 10 is the last marker of page 0;
    // with 10 done, level 11 is the first of page 1. With 40 done the next level would be 41,
    // beyond the last page, so page 3 stays while CurrentLevel still becomes 41.
    const struct {
        int highest, page;
    } cases[] = {{0, 0}, {9, 0}, {10, 1}, {29, 2}, {39, 3}, {40, 3}};
    for (const auto& c : cases) {
        GameConfiguration::SetLevelHightest(c.highest);
        // From the second case on the map is already open; without this step Open would change
        // nothing and the new progress would go unread.
        controller->gameObject()->SetActive(false);
        Open();
        EXPECT_EQ(controller->numberMap, c.page) << c.highest;
        EXPECT_EQ(PageShown(), c.page) << c.highest;
        EXPECT_EQ(controller->image->spriteName(), "map:" + std::to_string(c.page));
        EXPECT_EQ(MainMenu::CurrentLevel, c.highest + 1);
    }
}

TEST_F(LevelMapTest, ArrowsTurnPagesWithoutWrappingAround) {
    MakeMenu();
    Build();
    Open();
    controller->LeftClick();
    EXPECT_EQ(controller->numberMap, 0);
    // Three clicks reach page 3 from page 0; the other two must leave it there.
    for (int i = 0; i < 5; ++i) controller->RightClick();
    EXPECT_EQ(controller->numberMap, 3);
    EXPECT_EQ(PageShown(), 3);
    controller->LeftClick();
    EXPECT_EQ(PageShown(), 2);
    EXPECT_EQ(controller->image->spriteName(), "map:2");
}

TEST_F(LevelMapTest, MarkersShowLockedCurrentCompletedAndSelected) {
    MakeMenu();
    Build();
    // Nine levels done make level 10 the next one, so levels 4 and 10 are both on the page that
    // opens.
    GameConfiguration::SetLevelHightest(9);
    engine::Preferences::SetInt(PrefKeys::Star(4), 2);
    Open();
    EXPECT_EQ(Marker(1)->textLevel->text(), "1");
    EXPECT_EQ(Marker(1)->numberLevel->name, "1");
    // Level 10: current and selected; the selected mark wins.
    EXPECT_TRUE(Shown(Marker(10)->arow));
    EXPECT_FALSE(Mark(Marker(10), 0));
    EXPECT_TRUE(Mark(Marker(10), 2));
    // Level 4: completed with two stars.
    EXPECT_TRUE(Mark(Marker(4), 1));
    EXPECT_FALSE(Mark(Marker(4), 0));
    EXPECT_EQ(Stars(Marker(4)), 2);
    // Level 11: locked, nothing shown.
    EXPECT_FALSE(Shown(Marker(11)->arow));
    EXPECT_FALSE(Shown(Marker(11)->star));

    // The level is changed directly, without a pick, so CheckMater has to be called to bring the
    // marks in line.
    MainMenu::CurrentLevel = 4;
    controller->CheckMater();
    EXPECT_TRUE(Mark(Marker(10), 0));  // current again, no longer selected
    EXPECT_FALSE(Mark(Marker(10), 2));
    EXPECT_TRUE(Mark(Marker(4), 2));
    EXPECT_FALSE(Mark(Marker(4), 1));
}

TEST_F(LevelMapTest, ReleasingThePointerOverAMarkerSelectsItsLevel) {
    MakeMenu();
    Build();
    GameConfiguration::SetLevelHightest(2);
    Open();
    engine::Input::InjectPointer(ScreenOf(Marker(1)), 0, true);
    Frames(1);
    EXPECT_EQ(MainMenu::CurrentLevel, 3);  // a press selects nothing: the release does
    // Zeroed first, so the 3 expected below can come only from the release.
    GameManager::star = 0;
    engine::Input::InjectPointer(ScreenOf(Marker(2)), 0, false);
    Frames(1);
    EXPECT_EQ(MainMenu::CurrentLevel, 2);
    EXPECT_EQ(GameManager::star, 3);
    EXPECT_TRUE(Mark(Marker(2), 2));
}

TEST_F(LevelMapTest, ALockedMarkerMayBeSelectedButTheMenuWillNotStartIt) {
    MainMenu* menu = MakeMenu();
    Build();
    Open();
    // Pick takes the level without asking whether it is open; the refusal comes later, in
    // LoadLevel.
    ASSERT_TRUE(PlayScript::Pick(ScreenOf(Marker(7))));
    EXPECT_EQ(MainMenu::CurrentLevel, 7);
    menu->LoadLevel(MainMenu::CurrentLevel);
    EXPECT_FALSE(LevelStarted(menu));
}

TEST_F(LevelMapTest, OnlyMarkersNamedByANumberCanBePicked) {
    MakeMenu();
    Build();
    Open();
    // A known value, so the check at the end shows that the failed picks left it alone.
    MainMenu::CurrentLevel = 1;
    EXPECT_FALSE(PlayScript::Pick({5, 5}));  // empty sky
    Marker(5)->gameObject()->name = "five";
    EXPECT_FALSE(PlayScript::Pick(ScreenOf(Marker(5))));
    // The name "6" is still a valid number here, so this isolates the tag as the second condition.
    Marker(6)->gameObject()->tag = "Untagged";
    EXPECT_FALSE(PlayScript::Pick(ScreenOf(Marker(6))));
    EXPECT_EQ(MainMenu::CurrentLevel, 1);
    // Pick tells whether a marker was hit, while PickLevel gives the level number itself.
    EXPECT_EQ(PlayScript::PickLevel(ScreenOf(Marker(8))), 8);
}

}  // namespace levelselectmaptest
