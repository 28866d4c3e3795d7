// Scene files, templates and their errors; background loading; additive loads and survivors.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace scene_test {

enum class Mode { Idle, Ride, Crash };

// A component with one field of each kind a file can set, so a single template exercises every
// conversion. The starting values differ from those in the files, which shows that a value was
// really read.
struct Probe : Behaviour {
    int count = 1;
    float speed = 0;
    bool flag = false;
    std::string label;
    Mode mode = Mode::Idle;
    Vector3 offset;
    Color tint = Color::white();
    std::vector<int> list;
    Ref<GameObject> target;
    // A file gives the path of an object, and the reference takes the Probe on that object. An
    // object without one is an error, as the WrongKind case shows.
    Ref<Probe> peer;
    Prefab spawn;
    // What Awake saw: fields and references are all set before any object wakes.
    bool sawTarget = false;
    bool sawPeer = false;

    void Awake() override {
        sawTarget = static_cast<bool>(target);
        sawPeer = static_cast<bool>(peer);
    }

    // Ties each name used in the files to its member. A name not listed here is reported as "no
    // such field". The two saw flags are left out because Awake fills them.
    template <typename F> static void Reflect(F& f) {
        f("count", &Probe::count)("speed", &Probe::speed)("flag", &Probe::flag)("label", &Probe::label);
        f("mode", &Probe::mode)("offset", &Probe::offset)("tint", &Probe::tint)("list", &Probe::list);
        f("target", &Probe::target)("peer", &Probe::peer)("spawn", &Probe::spawn);
    }
};

}  // namespace scene_test

// The names stand in the order of the enumerators, so "Crash" reads as Mode::Crash. A name outside
// the list, such as "Fly", is an error.
KS_ENUM_NAMES(scene_test::Mode, "Idle", "Ride", "Crash");

namespace scene_test {

// Gives each test a fresh engine and a temporary folder as the resource root, with four scene
// files already in it. Tests add templates, or overwrite these scenes, before loading them.
class Scenes : public testing::Test {
protected:
    void SetUp() override {
        // Files find the component by this name, so it must be registered before any template or
        // scene that uses it is loaded.
        ComponentRegistry::Register<Probe>("Probe");
        std::filesystem::create_directories(dir / "templates/Level");
        std::filesystem::create_directories(dir / "scenes");
        Resources::SetRoot(dir.path());
        // The position in this list is the build index: Menu is 0, Game 1, Extra 2 and Broken 3.
        // Broken is listed so that its load gets past the name check and fails on its contents.
        SceneManager::SetBuildScenes({"Menu", "Game", "Extra", "Broken"});
        Write("scenes/Menu.json", R"({"objects": [{"name": "MenuRoot", "components": [{"type": "Probe"}]}]})");
        Write("scenes/Game.json", R"({"objects": [{"name": "GameRoot"}, {"name": "Other", "tag": "Player"}]})");
        Write("scenes/Extra.json", R"({"objects": [{"name": "ExtraRoot"}]})");
        Write("scenes/Broken.json", R"({"objects": [ {"name": )");
    }
    // Runs while the engine and the folder still exist, and points the shared root away from a
    // folder that is about to go.
    void TearDown() override { Resources::SetRoot("assets"); }
    void Write(const std::string& rel, const std::string& text) {
        testsupport::WriteFile(dir / rel, text);
    }
    testsupport::TempFolder dir;
    // Declared after the folder and so destroyed before it: the engine is gone by the time its
    // files are removed.
    Engine engine;
};

TEST_F(Scenes, TemplateFieldsReferencesAndNestedTemplates) {
    Write("templates/Level/Part.json",
          R"({"name": "Part", "components": [{"type": "Probe", "count": 7}],
              "children": [{"name": "Tip", "position": [0, 1, 0]}]})");
    // Object paths such as "Arm/Hand" start below the template's root. The overrides go by object
    // path, then component, then field, and "." is the root of the nested template, so PartCopy
    // gets count 9 instead of 7.
    Write("templates/Level/Level3.json", R"({
        "name": "Level3", "tag": "Level", "layer": "Water", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [{"type": "Probe", "count": 3, "speed": 2.5, "flag": true, "label": "hi",
                        "mode": "Crash", "offset": [1, 2, 3], "tint": "#FF000080", "list": [1, 2, 3],
                        "target": "Arm/Hand", "peer": "Arm", "spawn": "Level/Part"}],
        "children": [
            {"name": "Arm", "components": [{"type": "Probe", "peer": "."}],
             "children": [{"name": "Hand", "active": false}]},
            {"template": "Level/Part", "name": "PartCopy", "position": [5, 0, 0],
             "overrides": {".": {"Probe": {"count": 9}}}}
        ]})");
    // The position given here replaces the [1, 2, 3] in the file rather than adding to it.
    GameObject* go = Instantiate(Resources::Load("Level/Level3"), Vector3{10, 0, 0}, Quaternion::identity());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name, "Level3(Clone)");
    EXPECT_EQ(go->tag, "Level");
    // The file names the layer "Water", and the object holds its number.
    EXPECT_EQ(go->layer(), 4);
    EXPECT_EQ(go->transform()->position(), (Vector3{10, 0, 0}));
    auto* p = go->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->mode, Mode::Crash);
    EXPECT_EQ(p->offset, (Vector3{1, 2, 3}));
    // The last two digits of #FF000080 are the alpha: 0x80 is 128, and 128 / 255 is about 0.502,
    // hence the tolerance.
    EXPECT_NEAR(p->tint.a, 0.5f, 0.01f);
    EXPECT_EQ(p->list, (std::vector<int>{1, 2, 3}));
    Transform* hand = go->transform()->Find("Arm/Hand");
    ASSERT_NE(hand, nullptr);
    // Hand is inactive, yet both the reference in the file and Transform::Find reach it.
    EXPECT_EQ(p->target.get(), hand->gameObject());
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    EXPECT_EQ(p->peer.get(), go->transform()->Find("Arm")->gameObject()->GetComponent<Probe>());
    EXPECT_TRUE(p->sawTarget);
    EXPECT_TRUE(p->sawPeer);
    EXPECT_EQ(p->spawn.path(), "Level/Part");
    Transform* copy = go->transform()->Find("PartCopy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->GetComponent<Probe>()->count, 9);
    EXPECT_EQ(copy->localPosition(), (Vector3{5, 0, 0}));
    // The outer file does not mention Tip; it comes with the nested template.
    EXPECT_NE(copy->Find("Tip"), nullptr);
    // A template instantiated again is a fresh copy.
    GameObject* part = Instantiate(p->spawn);
    EXPECT_EQ(part->name, "Part(Clone)");
    // Still 7, so the override to 9 changed only PartCopy and not the template itself.
    EXPECT_EQ(part->GetComponent<Probe>()->count, 7);
}

TEST_F(Scenes, ANestedTemplateKeepsItsOwnReferences) {
    // The inner template names its own child; the outer file names the inner one's objects by
    // their place in the outer tree.
    Write("templates/Level/Dialog.json",
          R"({"name": "Dialog", "components": [{"type": "Probe", "target": "Box/OK"}],
              "children": [{"name": "Box", "children": [{"name": "OK"}]}]})");
    // The nested root is called Popup here, so the path from Screen begins with that name and not
    // with Dialog.
    Write("templates/Level/Screen.json", R"({
        "name": "Screen", "components": [{"type": "Probe", "target": "Popup/Box/OK"}],
        "children": [{"template": "Level/Dialog", "name": "Popup"}]})");
    LogCapture log;
    GameObject* go = Instantiate(Resources::Load("Level/Screen"));
    ASSERT_NE(go, nullptr);
    // Looked up from Screen's root, Dialog's own "Box/OK" would name nothing and log an error. No
    // error means each path was resolved in the file that wrote it.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    GameObject* ok = go->transform()->Find("Popup/Box/OK")->gameObject();
    EXPECT_EQ(go->GetComponent<Probe>()->target.get(), ok);
    // Two paths from two files, "Popup/Box/OK" and "Box/OK", must end at the same object.
    EXPECT_EQ(go->transform()->Find("Popup")->gameObject()->GetComponent<Probe>()->target.get(), ok);
}

// Each case is a template with one fault and a piece of the error it must log. The faults range
// from JSON that does not parse, such as 1e999, which is beyond what a double can hold, to
// references and names that lead nowhere.
TEST_F(Scenes, BadFilesGiveOneClearErrorAndNoCrash) {
    struct Case {
        const char* name;
        const char* json;
        const char* expected;  // in the logged error
    } cases[] = {
        {"Malformed", R"({"name": "x", )", "malformed JSON"},
        {"NumberTooLarge", R"({"name": "x", "components": [{"type": "Probe", "speed": 1e999}]})", "malformed JSON"},
        {"UnknownComponent", R"({"name": "x", "components": [{"type": "NoSuchThing"}]})",
         "component 'NoSuchThing': unknown component type"},
        {"WrongType", R"({"name": "x", "components": [{"type": "Probe", "count": "three"}]})",
         "object 'x', component 'Probe', field 'count': expected a whole number"},
        {"BadEnum", R"({"name": "x", "components": [{"type": "Probe", "mode": "Fly"}]})",
         "field 'mode': \"Fly\" is not a value"},
        {"Dangling", R"({"name": "x", "components": [{"type": "Probe", "target": "Nope/Gone"}]})",
         "field 'target': reference \"Nope/Gone\" names nothing"},
        {"ReferenceNotAPath", R"({"name": "x", "components": [{"type": "Probe", "target": 7}]})",
         "field 'target': expected a path, got the number 7"},
        {"WrongKind", R"({"name": "x", "components": [{"type": "Probe", "peer": "Child"}], "children": [{"name": "Child"}]})",
         "field 'peer': reference \"Child\" is not a component"},
        {"UnknownField", R"({"name": "x", "components": [{"type": "Probe", "colour": 1}]})",
         "field 'colour': no such field"},
        {"SelfNesting", R"({"name": "x", "template": "Level/SelfNesting"})", "nest deeper"},
        {"BadVector", R"({"name": "x", "position": [1, 2]})", "field 'position': expected [x, y, z]"},
        {"BadLayer", R"({"name": "x", "layer": "Nowhere"})", "no layer is named \"Nowhere\""},
        {"MissingPrefab", R"({"name": "x", "components": [{"type": "Probe", "spawn": "Level/Missing"}]})",
         "Missing.json: not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file takes the name of the case. SelfNesting depends on this, since its template
        // names Level/SelfNesting, which is itself.
        Write(std::string("templates/Level/") + c.name + ".json", c.json);
        // A new capture for each case, so an error from an earlier one cannot satisfy the checks.
        LogCapture log;
        GameObject* go = Instantiate(Resources::Load(std::string("Level/") + c.name));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_TRUE(log.Contains(std::string("Level/") + c.name));  // names the file
        // Either outcome is accepted, no object or one built without the faulty part, but an
        // object that is returned must be alive.
        if (go) {
            EXPECT_TRUE(go->alive());
        }
    }
    LogCapture log;
    EXPECT_EQ(Instantiate(Resources::Load("Level/NotThere")), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "templates/Level/NotThere.json"));
    EXPECT_EQ(Resources::LoadJson("../../etc/passwd"), std::nullopt);
}

TEST_F(Scenes, CloneCopiesFieldsAndRemapsInnerReferences) {
    // Two children share the name "A", so a path cannot tell them apart. The clone has to match
    // objects by their place in the tree.
    Write("templates/Level/Rig.json", R"({"name": "Rig", "components": [{"type": "Probe", "target": "A", "count": 4}],
        "children": [{"name": "A"}, {"name": "A"}]})");
    GameObject* original = Instantiate(Resources::Load("Level/Rig"));
    GameObject* outside = GameObject::Create("Outside");
    // Outside is not below the original, so it has no counterpart in the clone and the reference
    // must stay as it is.
    original->GetComponent<Probe>()->peer = outside->AddComponent<Probe>();
    // The file's "A" is replaced by the second child, the one a lookup by name would not be sure
    // to give.
    original->GetComponent<Probe>()->target = original->transform()->GetChild(1)->gameObject();
    GameObject* clone = Instantiate(original);
    auto* p = clone->GetComponent<Probe>();
    // The original was itself instantiated from a template, so its name already ended in "(Clone)"
    // once.
    EXPECT_EQ(clone->name, "Rig(Clone)(Clone)");
    EXPECT_EQ(p->count, 4);
    EXPECT_EQ(p->target.get(), clone->transform()->GetChild(1)->gameObject());  // the second "A"
    EXPECT_EQ(p->peer.get(), outside->GetComponent<Probe>());  // outside: the same object
}

TEST_F(Scenes, LoadSingleReplacesScenesButKeepsSurvivors) {
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);  // applied at the end of the frame
    std::vector<std::string> loaded;
    // Subscribed after the request for Menu but still told of it, because the load happens in the
    // Tick below.
    SceneManager::sceneLoaded().Subscribe([&](Scene* s, LoadSceneMode) { loaded.push_back(s->name()); });
    engine.Tick(0.02);
    ASSERT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* child = GameObject::Create("KeeperChild", keeper->transform());
    DontDestroyOnLoad(child);  // marks the whole root
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // plain pointer could not.
    Ref<GameObject> menuRoot(GameObject::Find("MenuRoot"));
    // Index 1 is Game in the list made by SetUp. A single load takes an index as well as a name.
    SceneManager::LoadScene(1);
    engine.Tick(0.02);
    EXPECT_FALSE(menuRoot);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player")->name, "Other");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Game"}));
    // Only the child was marked, yet its root has moved to the scene for survivors, and so
    // outlived Menu.
    EXPECT_EQ(keeper->scene(), SceneManager::dontDestroyOnLoadScene());
}

// Fixed steps after a single load fall on the same frames of the new scene however long the
// run was before it; an additive load leaves the steps' phase alone.
TEST_F(Scenes, SingleLoadStartsTheFixedStepsAfresh) {
    // Counts the fixed steps of each frame. The engine takes ownership, and the pointer kept below
    // is good only while the engine lives.
    struct StepCounter : EngineSystem {
        int steps = 0;
        void FixedStep(float) override { ++steps; }
    };
    auto* counter = engine.AddSystem(std::make_unique<StepCounter>());
    const double frame = 1.0 / 60.0;  // 0.02 s steps: 5 in 6 frames
    // Runs the given number of frames and returns the steps of each one. The count is cleared
    // before every Tick, so the entries are not running totals.
    auto stepsPerFrame = [&](int frames) {
        std::vector<int> seen;
        for (int i = 0; i < frames; ++i) {
            counter->steps = 0;
            engine.Tick(frame);
            seen.push_back(counter->steps);
        }
        return seen;
    };
    SceneManager::LoadScene("Game");
    // The frame that carries out the load is run apart, so the counts below begin with the first
    // full frame of the new scene.
    stepsPerFrame(1);
    const std::vector<int> first = stepsPerFrame(12);
    // From an empty remainder, one frame adds 0.0167 s, too little for a step. The second reaches
    // 0.0333, which gives one step and leaves 0.0133. The rest shrinks to 0.01, 0.0067 and 0.0033,
    // and the sixth frame uses it up, so the pattern repeats every six frames.
    EXPECT_EQ(first, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    // These counts leave different remainders before the load: about 0.0167 s after 1 frame,
    // 0.0133 after 2, 0.0067 after 4 and 0.0033 after 5. 301 is fifty rounds of six plus one, the
    // same phase as 1 after a long run.
    for (int before : {1, 2, 4, 5, 301}) {
        stepsPerFrame(before);
        SceneManager::LoadScene("Game");
        stepsPerFrame(1);
        EXPECT_EQ(stepsPerFrame(12), first) << "after " << before << " frames";
        // Twelve frames last 0.2 s, exactly ten steps, so almost nothing may be left over.
        EXPECT_NEAR(Time::fixedStepRemainder(), 0, 1e-6);
    }
    stepsPerFrame(2);
    const double remainder = Time::fixedStepRemainder();
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    stepsPerFrame(1);
    // Two frames left about 0.0133 s; one more makes 0.03, and a step takes 0.02 of it, leaving
    // 0.01. Had the additive load begun the steps afresh, the remainder would be near 0.
    EXPECT_NEAR(Time::fixedStepRemainder(), std::fmod(remainder + frame, 0.02), 1e-6);
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene("Game");
    engine.Tick(0.02);
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    engine.Tick(0.02);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_NE(GameObject::Find("ExtraRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    SceneManager::UnloadScene(SceneManager::GetSceneByName("Extra"));
    // No Tick in between: unloading takes effect at once, while a load waits for the end of the
    // frame.
    EXPECT_EQ(GameObject::Find("ExtraRoot"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync("Game");
    ASSERT_NE(op, nullptr);
    // Must be set before the first Tick, or the scene could come in as soon as its file is read.
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed.Subscribe([&](AsyncOperation*) { completed = true; });
    float last = 0;
    // The file is read on a worker thread: frames go on (without sleeping) until it is in.
    for (int i = 0; i < 5000000 && op->progress() < 0.9f; ++i) {
        engine.Tick(0.02);
        std::this_thread::yield();
        // Progress may stand still between frames but must not go back.
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // The file is in by now, so only the held activation can keep the scene out during these
    // frames.
    engine.RunFrames(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("GameRoot"), nullptr);
    op->allowSceneActivation = true;
    engine.Tick(0.02);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
}

// A run of fixed frames reads the file in the frame that asks: the load goes at the frames'
// pace alone, whatever the machine's speed, and a held activation still holds.
TEST_F(Scenes, WithBackgroundReadsOffALoadKeepsToTheFrames) {
    // The setting belongs to SceneManager and not to this fixture's engine, so the test turns it
    // on again at the end.
    SceneManager::SetBackgroundReads(false);
    auto held = SceneManager::LoadSceneAsync("Game");
    ASSERT_NE(held, nullptr);
    // Already 0.9 before any Tick, because the call itself read the file.
    EXPECT_FLOAT_EQ(held->progress(), 0.9f);
    // Still in time although the file has been read, since activation waits for a frame.
    held->allowSceneActivation = false;
    engine.RunFrames(3);
    EXPECT_FALSE(held->isDone());
    held->allowSceneActivation = true;
    engine.Tick(0.02);
    EXPECT_TRUE(held->isDone());
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    SceneManager::SetBackgroundReads(true);
    EXPECT_TRUE(SceneManager::backgroundReads());
}

TEST_F(Scenes, ACancelledBackgroundLoadNoLongerHoldsTheLaterOnes) {
    auto held = SceneManager::LoadSceneAsync("Game");
    ASSERT_NE(held, nullptr);
    held->allowSceneActivation = false;
    // Loads are carried out in the order they were asked for, so Extra waits even though nothing
    // holds Extra itself.
    SceneManager::LoadScene("Extra");
    engine.RunFrames(5);
    EXPECT_EQ(GameObject::Find("ExtraRoot"), nullptr);  // behind the held load
    SceneManager::CancelLoad(held.get());
    engine.RunFrames(2);
    EXPECT_NE(GameObject::Find("ExtraRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("GameRoot"), nullptr);
    // Cancelling is not finishing: the operation stays undone for whoever still keeps it.
    EXPECT_FALSE(held->isDone());
    SceneManager::CancelLoad(held.get());  // again: nothing
    SceneManager::CancelLoad(nullptr);
}

TEST_F(Scenes, UnknownAndBrokenScenesLoadNothing) {
    LogCapture log;
    // A name or index outside the build list is turned down in the call, so these errors are
    // logged without a Tick.
    SceneManager::LoadScene("Nope");
    SceneManager::LoadScene(17);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Nope\" is not in the build list"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene has build index 17"));
    SceneManager::LoadScene("Broken");
    engine.Tick(0.02);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.json: malformed JSON"));
    // Broken is in the build list and fails only when its text is parsed. The change of scene
    // still goes ahead and leaves an active scene with no objects.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Broken");
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
}

// A scene goes by its name or by the path of its file; a path into the scenes folder is the
// scene of that name, so it keeps its place in the build list.
TEST_F(Scenes, AScenePathStandsForItsNameInsideTheScenesFolder) {
    Write("elsewhere.json", R"({"objects": [{"name": "ElsewhereRoot"}]})");
    const std::string root = dir.path();
    struct Case {
        std::string given, name, file;
    };
    // A path into the scenes folder is reduced to the bare name, even when written with "..". A
    // path to anywhere else is kept whole and serves as both name and file.
    const Case cases[] = {
        {"Menu", "Menu", root + "/scenes/Menu.json"},
        {root + "/scenes/Menu.json", "Menu", root + "/scenes/Menu.json"},
        {root + "/scenes/../scenes/Game.json", "Game", root + "/scenes/Game.json"},
        {root + "/elsewhere.json", root + "/elsewhere.json", root + "/elsewhere.json"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resources::SceneName(c.given), c.name) << c.given;
        // The name found above is turned back into a file, so every spelling of a scene must lead
        // to the same path.
        EXPECT_EQ(Resources::SceneFile(Resources::SceneName(c.given)), c.file) << c.given;
    }
    // A scene file from elsewhere loads from the build list by its path.
    SceneManager::SetBuildScenes({"Menu", root + "/elsewhere.json"});
    // The list was just replaced, so index 1 is now the file from elsewhere and no longer Game.
    SceneManager::LoadScene(1);
    engine.Tick(0.02);
    EXPECT_NE(GameObject::Find("ElsewhereRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), root + "/elsewhere.json");
}

TEST_F(Scenes, AScenesFileIsReadOrItsFaultNamed) {
    Write("list.json", "[]");
    // A folder with the name of a scene file, to show that the kind of file is checked and not
    // only its name.
    std::filesystem::create_directories(dir / "scenes/Folder.json");
    const std::string root = dir.path();
    struct Case {
        std::string scene;
        const char* error;  // "" when it reads
    };
    // Nope appears twice to check both ends of one message: the scene's name at the start and the
    // missing file at the end.
    const Case cases[] = {
        {"Game", ""},
        {"Nope", "scene Nope: "},
        {"Nope", "/scenes/Nope.json: not found"},
        {"Broken", "Broken.json: malformed JSON"},
        {root + "/list.json", "list.json: not a scene (an object with an \"objects\" list)"},
        {root + "/scenes/Folder.json", "Folder.json: a directory, not a regular file"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::string error;
        const bool read = Resources::ReadScene(c.scene, error).has_value();
        // An empty expected error means that the scene must read; any other text means that it
        // must not.
        EXPECT_EQ(read, *c.error == '\0') << c.scene << ": " << error;
        // An empty string is found in any text, so this check passes by itself for the scene that
        // reads.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(log.Lines().empty()) << c.scene;  // the caller says it, once
    }
}

TEST_F(Scenes, FindByPathAndTransformChildren) {
    // Replaces the Menu file written by SetUp. This has to come before the load, which reads the
    // file.
    Write("scenes/Menu.json", R"({"objects": [{"name": "Canvas", "children": [{"name": "Panel",
        "children": [{"name": "Button"}, {"name": "Hidden", "active": false}]}]}]})");
    SceneManager::LoadScene("Menu");
    engine.Tick(0.02);
    EXPECT_NE(GameObject::Find("Canvas/Panel/Button"), nullptr);
    // A leading slash makes no difference when the path already starts at a root object.
    EXPECT_NE(GameObject::Find("/Canvas/Panel/Button"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Hidden"), nullptr);  // inactive objects are not found
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    // Transform::Find does return inactive children, unlike GameObject::Find, so a hidden panel
    // can be reached from an active parent.
    EXPECT_NE(GameObject::Find("Canvas")->transform()->Find("Panel/Hidden"), nullptr);
}

}  // namespace scene_test
