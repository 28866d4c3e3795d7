// kickstand-cli sim: run a scene headless for some seconds of game time and print, for every
// fixed step, one JSON line per watched object (pose, velocities and, for a wheel, its spin).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Setup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tools/cli/Command.h"

namespace sim_command {

using engine::GameObject;
using engine::Json;
using engine::Vector3;
using Line = nlohmann::ordered_json;  // fields in the order written


int UsageError(const std::string& message) {
    std::fprintf(stderr, "kickstand-cli sim: %s\n", message.c_str());
    return cli::kBadInput;
}

std::optional<double> ParseSeconds(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

Line Triple(Vector3 v) { return Line::array({v.x, v.y, v.z}); }

// Runs after the physics step (systems step in the order they were added), so each line
// shows the pose that step produced.
class Recorder : public engine::EngineSystem {
public:
    explicit Recorder(std::vector<engine::Ref<GameObject>> watched, std::vector<std::string> names)
        : watched_(std::move(watched)), names_(std::move(names)) {}

    void FixedStep(float) override {
        ++steps_;
        // Game time after this step, to the microsecond (the step is a float: 0.02 reads 0.0199999...).
        const double t = std::round(static_cast<double>(steps_) * engine::Time::fixedDeltaTime() * 1e6) / 1e6;
        for (std::size_t i = 0; i < watched_.size(); ++i) {
            GameObject* go = watched_[i].get();
            Line line = {{"t", t}, {"name", names_[i]}};
            if (!go) {
                line["destroyed"] = true;
            } else {
                engine::Transform* tr = go->transform();
                line["position"] = Triple(tr->position());
                line["rotation"] = Triple(tr->eulerAngles());
                Vector3 v, w;
                auto* wheel = go->GetComponent<engine::WheelCollider>();
                if (auto* rb = go->GetComponent<engine::Rigidbody>()) {
                    v = rb->velocity();
                    w = rb->angularVelocity();
                } else if (auto* parent = go->GetComponentInParent<engine::Rigidbody>()) {
                    v = parent->GetPointVelocity(tr->position());
                    w = parent->angularVelocity();
                }
                line["velocity"] = Triple(v);
                line["angularVelocity"] = Triple(w);
                if (wheel) {
                    line["rpm"] = wheel->rpm();
                    line["grounded"] = wheel->isGrounded();
                }
            }
            std::printf("%s\n", line.dump().c_str());
        }
    }

private:
    std::vector<engine::Ref<GameObject>> watched_;
    std::vector<std::string> names_;
    long steps_ = 0;
};

int Run(const std::vector<std::string>& args) {
    std::string scene, assets;
    std::optional<double> seconds;
    std::vector<std::string> watch;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--seconds") {
            if (i + 1 >= args.size() || !(seconds = ParseSeconds(args[++i])))
                return UsageError("--seconds needs a number of seconds, 0 or more");
        } else if (a == "--assets") {
            if (i + 1 >= args.size()) return UsageError("--assets needs a folder");
            assets = args[++i];
        } else if (a == "--watch") {
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) watch.push_back(args[++i]);
            if (watch.empty()) return UsageError("--watch needs one or more object names");
        } else if (a.rfind("--", 0) == 0) {
            return UsageError("unknown option " + a);
        } else if (scene.empty()) {
            scene = a;
        } else {
            return UsageError("one scene at a time (got " + scene + " and " + a + ")");
        }
    }
    if (scene.empty()) return UsageError("which scene? e.g. kickstand-cli sim test/box_drop --seconds 2 --watch Box");
    if (!seconds) return UsageError("--seconds is required");

    engine::Application::SetHeadless(true);
    engine::Engine engine;
    app::RegisterComponents();
    // (The error is logged; a folder given that is no assets folder is bad input.)
    if (!app::ConfigureProject(app::FindAssets("", assets))) return assets.empty() ? cli::kFailed : cli::kBadInput;
    // A scene name under assets/scenes (e.g. "test/box_drop") or the path of a .json file.
    std::string error;
    std::optional<Json> file = engine::Resources::ReadScene(scene, error);
    if (!file) return UsageError("cannot load " + error);
    engine::PhysicsWorld::Get();  // before the recorder, so that the recorder sees each step's result
    std::vector<GameObject*> roots = engine::ObjectBuilder::BuildScene(*file, scene);
    if (roots.empty()) return UsageError("scene " + scene + " has no objects");
    std::vector<engine::Ref<GameObject>> watched;
    for (const std::string& name : watch) {
        GameObject* go = GameObject::Find(name);
        if (!go) return UsageError("scene " + scene + " has no object named " + name);
        watched.emplace_back(go);
    }
    engine.AddSystem(std::make_unique<Recorder>(std::move(watched), watch));
    // One fixed step a frame: the frame time is the step exactly, so no step is skipped or doubled.
    const double dt = static_cast<double>(engine::Time::fixedDeltaTime());
    const long steps = std::lround(*seconds / dt);
    for (long i = 0; i < steps; ++i) engine.Tick(dt);
    std::fflush(stdout);
    engine.NotifyQuit();
    return 0;
}

KS_CLI_COMMAND(sim, "sim", "  sim SCENE --seconds T [--watch NAME...] [--assets DIR]   run a scene (a name under assets/scenes,\n"
                   "                   or the path of a .json file) headless, one JSON line per step and watched object", &Run);

}  // namespace sim_command
