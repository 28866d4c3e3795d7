// Every screen of the menu at the window shapes a player uses, from wide 16:9 to a tall 9:19.5
// phone held upright and back: the named parts of each screen lie on the screen and inside
// their box, none covers another, and every label fits its rectangle.
#include <functional>
#include <sstream>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/garage/PopupGarage.h"
#include "menus/levels/LevelSelectControler.h"
#include "menus/loading/LoadingPanelScripts.h"
#include "tests/menus/MainMenuFixture.h"

namespace menumain {
namespace {

using engine::Preferences;
using engine::UiRect;

// One screen: how it opens, the box its parts stand in (none: the whole screen) and its parts,
// paths under the canvas (or from the scene's root after a "/").
struct ScreenParts {
    const char* name;
    std::function<void(MainMenu&)> open;
    // ExpectLabelsFit walks everything shown below this object, so labels that are not named in
    // the parts are measured too.
    std::string root;  // hidden again after the check
    std::string box;
    // A part may be a child of another, as Coins/Total is of Coins, provided their rectangles stay
    // apart, because Check compares every pair.
    std::vector<std::string> parts;
};

std::string Str(const UiRect& r) {
    std::ostringstream os;
    os << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    return os.str();
}

// Half a unit of slack on each side absorbs rounding: against a screen that starts at 0, a
// rectangle at x = -0.4 is inside and one at -0.6 is not.
bool Inside(const UiRect& inner, const UiRect& outer) {
    constexpr float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.xMax() <= outer.xMax() + e &&
           inner.yMax() <= outer.yMax() + e;
}

// The rectangles must share more than half a unit on both axes to count. If a ends at x = 100, a b
// that starts at 99.6 is clear of it, since 99.6 is not below 99.5, while one that starts at 99
// overlaps once their heights meet as well.
bool Overlap(const UiRect& a, const UiRect& b) {
    constexpr float e = 0.5f;  // touching edges do not cover each other
    return a.x < b.xMax() - e && b.x < a.xMax() - e && a.y < b.yMax() - e && b.y < a.yMax() - e;
}

class MenuLayoutTest : public MenuTest {
protected:
    void Resize(int w, int h) {
        harness->engine().GetSystem<engine::RenderSystem>()->Resize(w, h);
        Frames(3);  // the canvas scales, the 3D labels follow the cameras
    }
    // "Home/Title" is looked up as "Canvas/Home/Title", while "/Level Map Pages(Clone)/Page 2"
    // only loses its slash and is looked up as it stands. An object that exists but has an
    // inactive parent counts as not shown.
    static UiRect RectOf(const std::string& path) {
        engine::GameObject* go =
            path.starts_with('/') ? Object(path.substr(1)) : Object("Canvas/" + path);
        if (!go || !go->activeInHierarchy()) {
            ADD_FAILURE() << path << " is not shown";
            // The failure above does not end the test, so the caller carries on with an empty
            // rectangle and the remaining parts are still checked.
            return {};
        }
        auto* rt = go->GetComponent<engine::RectTransform>();
        return rt ? rt->worldRect() : UiRect{};
    }
    // Every label shown under the root fits its rectangle (wrapped to its width).
    static void ExpectLabelsFit(const std::string& root) {
        engine::GameObject* go = Object("Canvas/" + root);
        // A missing root ends the walk without a failure of its own; RectOf reports the screen's
        // parts that are not shown.
        if (!go) return;
        std::vector<engine::Transform*> stack{go->transform()};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            // Skipping here leaves out the whole branch, because the children are pushed only at
            // the end of the loop body and nothing below an inactive object can be active.
            if (!t->gameObject()->activeInHierarchy()) continue;
            if (auto* text = t->gameObject()->GetComponent<engine::Text>();
                text && !text->text().empty()) {
                const engine::Vector2 size = text->rectTransform()->rect().size();
                // The preferred height grows with each line the text wraps to, so a label too long
                // for its width fails by height: a rectangle 40 high accepts 41 and refuses 42.
                // The preferred width is only printed to help read the failure.
                EXPECT_LE(text->preferredHeight(), size.y + 1)
                    << t->gameObject()->name << " \"" << text->text() << "\" under " << root << ": "
                    << text->preferredWidth() << " x " << text->preferredHeight() << " in "
                    << size.x << " x " << size.y;
            }
            for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
        }
    }
    // The screen rectangle is built from w and h and not read from the renderer, so they must be
    // the values of the last Resize and the screen must already be open.
    void Check(const ScreenParts& s, int w, int h) {
        SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(w) + " x " + std::to_string(h));
        const UiRect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
        const UiRect box = s.box.empty() ? screen : RectOf(s.box);
        // A screen that names no box compares the window with itself here and passes.
        EXPECT_TRUE(Inside(box, screen)) << s.box << " " << Str(box);
        // Filled in the order of s.parts, so that rects[i] and s.parts[i] stand for the same part
        // in the pair check and its messages.
        std::vector<UiRect> rects;
        for (const std::string& p : s.parts) {
            rects.push_back(RectOf(p));
            EXPECT_TRUE(Inside(rects.back(), box))
                << p << " " << Str(rects.back()) << " outside " << Str(box);
        }
        // j starts after i, so each pair is compared once and no part with itself: the 11 parts of
        // the home screen make 55 pairs.
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j]))
                    << s.parts[i] << " " << Str(rects[i]) << " covers " << s.parts[j] << " "
                    << Str(rects[j]);
        ExpectLabelsFit(s.root);
    }

    // The prefix is joined as given, so it must bring its own slash: "Garage/Message/Box/" and
    // "OK" make "Garage/Message/Box/OK".
    static std::vector<std::string> Prefixed(const std::string& prefix,
                                             std::initializer_list<const char*> names) {
        std::vector<std::string> out;
        for (const char* n : names) out.push_back(prefix + n);
        return out;
    }
    // A path that is not found is passed over here. A mistyped one comes to light later, when
    // RectOf finds the screen's parts not shown.
    static void Show(const std::string& path, bool on) {
        if (engine::GameObject* go = Object("Canvas/" + path)) go->SetActive(on);
    }

    // The test opens the menu anew before it calls an entry's open function, so an entry can count
    // on the home screen and need not undo what another one opened. A new screen is covered as
    // soon as it has an entry here.
    std::vector<ScreenParts> Screens() {
        const std::string list = "Level Selection/List/";
        const std::string map = "Level Selection/Map View/";
        std::vector<ScreenParts> s;
        // The home screen is what an opened menu shows, so its open function has nothing to do.
        s.push_back({"home", [](MainMenu&) {}, "Home", "",
                     Prefixed("Home/", {"Title", "Coins", "Coins/Total", "Add Coins", "Play",
                                        "Garage", "Daily", "Settings", "Rate", "Policy", "Quit"})});
        s.push_back({"level list",
                     [](MainMenu& m) { m.buttonsargs("select"); },
                     "Level Selection",
                     "",
                     {"Level Selection/Title", "Level Selection/Back", list + "Scroll View",
                      list + "Map Toggle"}});
        // The test sets the highest level to 12, which lies on page 2 of the map. That page's ten
        // numbers join these seven fixed parts, so they must keep clear of the arrows and buttons
        // as well as of each other.
        std::vector<std::string> mapParts{
            "Level Selection/Title", "Level Selection/Back", map + "Picture",    map + "Left",
            map + "Right",           map + "Lets Go",        map + "List Toggle"};
        // The page's numbers: labels on the screen that follow its 3D markers.
        for (int n = 11; n <= 20; ++n)
            mapParts.push_back("/Level Map Pages(Clone)/Page 2/Labels/" + std::to_string(n));
        s.push_back({"level map",
                     [list, map](MainMenu& m) {
                         // The level selection has to be open first; the two views are then
                         // switched directly, without a press on the toggle.
                         m.buttonsargs("select");
                         Show(list, false);
                         Show(map, true);
                     },
                     "Level Selection", "", mapParts});
        const std::string g = "Garage/Box/";
        s.push_back(
            {"garage, a bike for sale",
             [](MainMenu& m) {
                 // The garage opens on bike 0, which is owned. One step on is bike 1, which is for
                 // sale, hence Detail 1, Price 1 and the Try button among the parts.
                 m.buttonsargs("Garage");
                 m.garagePanel->GetComponent<PopupGarage>()->Next();
             },
             "Garage",
             "",
             {g + "Title", g + "Coins", g + "Coins/Total", g + "Close", g + "Prev", g + "Next",
              g + "Details/Detail 1/Name", g + "Details/Detail 1/Text", g + "Prices/Price 1/Coin",
              g + "Prices/Price 1/Amount", g + "Prices/Price 1/Buy", g + "Try"}});
        // Without the step to the next bike the garage stays on bike 0, so Detail 0 and Select are
        // expected, with no price and no Try.
        s.push_back(
            {"garage, an owned bike",
             [](MainMenu& m) { m.buttonsargs("Garage"); },
             "Garage",
             "",
             {g + "Title", g + "Coins", g + "Coins/Total", g + "Close", g + "Prev", g + "Next",
              g + "Details/Detail 0/Name", g + "Details/Detail 0/Text", g + "Select"}});
        // Makes the entry for a panel whose parts share one box. With no open function given, the
        // panel is simply activated, without the button that leads to it in play. The root is
        // captured by value because the stored function is called long after this lambda's
        // arguments are gone.
        const auto popup = [this](const char* name, const std::string& root, const std::string& box,
                                  std::initializer_list<const char*> parts,
                                  std::function<void(MainMenu&)> open = {}) {
            return ScreenParts{name, open ? open : [root](MainMenu&) { Show(root, true); }, root,
                               box, Prefixed(box + "/", parts)};
        };
        s.push_back(popup("garage message", "Garage/Message", "Garage/Message/Box", {"Text", "OK"},
                          [](MainMenu& m) {
                              // The message is a child of the garage panel, so activating it alone
                              // would leave it hidden under an inactive parent.
                              m.buttonsargs("Garage");
                              Show("Garage/Message", true);
                          }));
        s.push_back(popup("coin offers", "Garage/Get More Coins", "Garage/Get More Coins/Box",
                          {"Title", "Watch Video", "Offer 1", "Offer 2", "Offer 3", "Close"},
                          [](MainMenu& m) {
                              // As with the message above, the offers need their parent, the
                              // garage, to be open.
                              m.buttonsargs("Garage");
                              Show("Garage/Get More Coins", true);
                          }));
        s.push_back(popup("deals", "Deal Panel", "Deal Panel/Box",
                          {"Title", "Watch Video", "Unlock All Levels", "Back"}));
        // The array behind an initializer_list lives only as long as the list it was made for.
        // This one lasts to the end of the function, and Prefixed has copied the names into
        // strings well before that.
        std::initializer_list<const char*> settings = {"Title",
                                                       "Sound/Label",
                                                       "Sound/Toggle",
                                                       "Music/Label",
                                                       "Music/Toggle",
                                                       "Vibration/Label",
                                                       "Vibration/Toggle",
                                                       "Graphics/Label",
                                                       "Graphics/Toggle",
                                                       "Privacy",
                                                       "Back"};
        s.push_back(popup("settings", "Settings", "Settings/Box", settings));
        s.push_back(popup("daily reward", "Daily Reward", "Daily Reward/Box",
                          {"Title", "Days/Day 1", "Days/Day 2", "Days/Day 3", "Days/Day 4",
                           "Days/Day 5", "Days/Day 6", "Days/Day 7", "Close"}));
        s.push_back(popup("rating", "Rate Us", "Rate Us/Box",
                          {"Title", "Stars/Star 1", "Stars/Star 2", "Stars/Star 3", "Stars/Star 4",
                           "Stars/Star 5", "Later"}));
        s.push_back(
            popup("policy", "Policy/Page", "Policy/Page/Box", {"Title", "Body", "Open", "Close"}));
        s.push_back(popup("quit", "Quit Panel", "Quit Panel/Box", {"Title", "Yes", "No"}));
        s.push_back(popup("message", "Message", "Message/Box", {"Text", "OK"}));
        s.push_back(popup("test unlocks", "Unlock Tester", "Unlock Tester/Box",
                          {"Title", "Bikes", "Levels", "Coins", "Close"}));
        // The loading screen is laid out while it stands still: its loader would otherwise swap
        // the menu for the game scene as soon as the scene's worker had it ready, a frame count
        // that depends on how busy the machine is.
        s.push_back(popup("loading", "Loading", "", {"Title", "Bar Back"}, [](MainMenu&) {
            // The loader has to be switched off before the panel is shown, since a component that
            // is still enabled would start along with it.
            if (engine::GameObject* go = Object("Canvas/Loading"))
                if (auto* loader = go->GetComponentInChildren<LoadingPanelScripts>(true)) loader->SetEnabled(false);
            Show("Loading", true);
        }));
        return s;
    }
};

// 16:9 to 9:19.5 and back: landscape windows and monitors, a square, tablets and phones held
// upright, the small window of a desktop.
constexpr struct {
    // The last shape repeats the first. The tests compare the layout after the final resize with
    // the one they started from, so new shapes belong in between.
    int w, h;
} kSizes[] = {{1280, 720}, {1920, 1080}, {800, 450},  {1024, 768},  {720, 720},
              {400, 700},  {1080, 1920}, {720, 1560}, {1080, 2340}, {1280, 720}};

TEST_F(MenuLayoutTest, EveryScreenFitsFromWideToTallAndBack) {
    // A claim made just now keeps the daily reward from opening by itself on top of the screen
    // being checked.
    Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
    GameConfiguration::SetSaveCoin(99999999);  // the widest balance there is room for
    GameConfiguration::SetLevelHightest(12);
    for (const ScreenParts& s : Screens()) {
        // One screen left open while the window takes every shape in turn.
        Resize(kSizes[0].w, kSizes[0].h);
        // The menu is opened once per screen and not per size, so an error that builds up from one
        // resize to the next is not hidden by a fresh layout.
        MainMenu* m = OpenMenu();
        ASSERT_NE(m, nullptr);
        s.open(*m);
        Frames(3);
        std::vector<UiRect> first;
        for (const auto& size : kSizes) {
            Resize(size.w, size.h);
            Check(s, size.w, size.h);
            // Only the first size finds the list empty, so these are the rectangles at 1280 x 720,
            // taken after the layout has settled and been checked.
            if (first.empty())
                for (const std::string& p : s.parts) first.push_back(RectOf(p));
        }
        // Back at the first shape, every part is where it was.
        for (std::size_t i = 0; i < first.size(); ++i) {
            // The window is at the last of the shapes by now, which is 1280 x 720 again, so any
            // difference is something the resizes in between left behind.
            const UiRect now = RectOf(s.parts[i]);
            EXPECT_NEAR(now.x, first[i].x, 0.5f) << s.name << ": " << s.parts[i];
            EXPECT_NEAR(now.y, first[i].y, 0.5f) << s.name << ": " << s.parts[i];
            EXPECT_NEAR(now.width, first[i].width, 0.5f) << s.name << ": " << s.parts[i];
        }
        if (HasFailure()) return;  // one screen's faults at a time
    }
}

// The bike stand shows whole across on the home screen, however narrow the screen.
TEST_F(MenuLayoutTest, TheBikeStandShowsWholeAtEveryShape) {
    Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
    ASSERT_NE(OpenMenu(), nullptr);
    engine::Camera* camera = engine::Camera::main();
    engine::GameObject* stand = Object("Menu Environment/Turntable");
    ASSERT_TRUE(camera && stand);
    // Read before the first Resize. The camera may move for the narrow shapes, but it has to be
    // back here once the loop ends on the wide one.
    const engine::Vector3 placed = camera->transform()->position();
    for (const auto& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        Resize(size.w, size.h);
        const engine::Vector3 centre = stand->transform()->position();
        // Going along the camera's own right axis gives the points left and right of the centre as
        // the player sees them, whichever way the camera faces. Both must project into the window:
        // at 720 x 1560, x within 0 to 720 and y within 0 to 1560.
        const engine::Vector3 across =
            camera->transform()->right() * 1.6f;  // the turntable's radius
        for (const engine::Vector3& edge : {centre - across, centre + across}) {
            const engine::Vector3 p = camera->WorldToScreenPoint(edge);
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, static_cast<float>(size.w));
            EXPECT_GE(p.y, 0.0f);
            EXPECT_LE(p.y, static_cast<float>(size.h));
        }
    }
    // Wide again: the camera stands where the scene placed it.
    EXPECT_LT((camera->transform()->position() - placed).magnitude(), 1e-4f);
}

// The map's markers, laid out anew for each shape, are picked where they are drawn.
TEST_F(MenuLayoutTest, TheMapsMarkersArePickedWhereTheyStandAtEveryShape) {
    Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
    GameConfiguration::SetLevelHightest(12);
    MainMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    m->buttonsargs("select");
    Show("Level Selection/List", false);
    Show("Level Selection/Map View", true);
    // Each shape clicks a different marker, so the level left by the click before cannot pass for
    // a hit. The ten shapes take levels 11 to 20 once each; a longer list of shapes would start
    // again at 11.
    int level = 11;
    for (const auto& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        Resize(size.w, size.h);
        const std::string marker = "Level Map Pages(Clone)/Page 2/" + std::to_string(level);
        engine::GameObject* go = Object(marker);
        ASSERT_NE(go, nullptr);
        // Projected after the resize, because the marker and the camera may both have moved; a
        // point kept from the shape before could miss.
        const engine::Vector3 s =
            engine::Camera::main()->WorldToScreenPoint(go->transform()->position());
        // Press and release get a frame each, so that the menu sees both halves of the click.
        engine::Input::InjectPointer({s.x, s.y}, 0, true);
        Frames(1);
        engine::Input::InjectPointer({s.x, s.y}, 0, false);
        Frames(1);
        EXPECT_EQ(MainMenu::CurrentLevel, level);
        level = level == 20 ? 11 : level + 1;
    }
}

// The level list's tiles stay inside the list's view across, and none covers another.
TEST_F(MenuLayoutTest, TheLevelTilesFitTheListAtEveryShape) {
    Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
    for (const auto& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        // Here every shape gets a new menu. The window is resized before the level list is opened,
        // so the list is first shown at the shape under test.
        MainMenu* m = OpenMenu();
        ASSERT_NE(m, nullptr);
        Resize(size.w, size.h);
        m->buttonsargs("select");
        Frames(3);
        const std::string map = "Level Selection/List/Scroll View/Viewport/Map/";
        const UiRect view = RectOf("Level Selection/List/Scroll View");
        std::vector<UiRect> tiles;
        for (int n = 1; n <= 40; ++n) {
            tiles.push_back(RectOf(map + "Level " + std::to_string(n)));
            // Only the sides are checked, because the list scrolls and tiles may well lie above or
            // below its view.
            EXPECT_GE(tiles.back().x, view.x - 0.5f) << n;
            EXPECT_LE(tiles.back().xMax(), view.xMax() + 0.5f) << n;
        }
        // The 40 tiles make 780 pairs. Index 0 holds level 1, hence the + 1 in the message.
        for (std::size_t i = 0; i < tiles.size(); ++i)
            for (std::size_t j = i + 1; j < tiles.size(); ++j)
                EXPECT_FALSE(Overlap(tiles[i], tiles[j])) << "level " << i + 1 << " and " << j + 1;
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace menumain
