#include "tools/levels/CourseScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace levels {
// A named namespace: the build joins this file with the course generator's, whose own helpers
// have the same names.
namespace scenery_parts {

using Json = nlohmann::json;

float R3(float v) { return std::round(v * 1000.0f) / 1000.0f; }
Json Vec(float x, float y, float z) { return Json::array({R3(x), R3(y), R3(z)}); }

// A small fixed random sequence: the same course always gets the same scatter.
struct Random {
    std::uint32_t state;
    explicit Random(int seed) : state(static_cast<std::uint32_t>(seed) * 2654435761u + 12345u) {}
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

Json Node(const std::string& name, float x, float y, float z) {
    return Json{{"name", name}, {"position", Vec(x, y, z)}, {"components", Json::array()}};
}

// A renderer of a box, a model file or another shape; scenery casts no shadow unless near.
Json Box(float sx, float sy, float sz, const std::string& material, bool shadows = false) {
    return Json{{"type", "MeshRenderer"},
                {"mesh", {{"shape", "box"}, {"size", Vec(sx, sy, sz)}}},
                {"material", material},
                {"castShadows", shadows},
                {"receiveShadows", false}};
}
// A box that repeats with other sizes: one unit box for all, sized by its node's scale, so
// they draw instanced (their textures repeat by the world position, not by the mesh).
Json UnitBox(Json& node, float sx, float sy, float sz, const std::string& material) {
    node["scale"] = Vec(sx, sy, sz);
    Json box = Box(1, 1, 1, material);
    box["instanced"] = true;
    return box;
}
// Model meshes repeat along the course: drawn instanced.
Json Model(const std::string& model, const std::string& material, bool shadows = false) {
    return Json{{"type", "MeshRenderer"},
                {"mesh", {{"shape", "model"}, {"model", model}}},
                {"material", material},
                {"castShadows", shadows},
                {"receiveShadows", false},
                {"instanced", true}};
}

struct Theme {
    const char* land;
    const char* hill;
    const char* hillModel;
    const char* side;  // "fence" or "barrier"
};
const Theme kThemes[] = {{"SceneryLandMeadow", "SceneryHillMeadow", "scenery/Hill", "fence"},
                         {"SceneryLandDesert", "SceneryHillDesert", "scenery/Mesa", "barrier"},
                         {"SceneryLandQuarry", "SceneryHillQuarry", "scenery/Mesa", "barrier"},
                         {"SceneryLandNight", "SceneryHillNight", "scenery/Hill", "barrier"}};

class Builder {
public:
    explicit Builder(const SceneryPlace& p) : p_(p), rnd_(p.seed), theme_(kThemes[std::clamp(p.theme, 0, 3)]) {
        root_ = Node("Scenery", 0, 0, 0);
        root_["children"] = Json::array();
    }

    Scenery Build() {
        Land();
        Horizon();
        Sides();
        Scatter();
        Stand();
        return {root_, tris_};
    }

private:
    void Add(Json child) { root_["children"].push_back(std::move(child)); }

    // The land on both sides, a little below the course's lowest point, out past the fog.
    void Land() {
        const float x0 = p_.startX - 150.0f, x1 = p_.endX + 280.0f, depth = 300.0f;
        for (int side : {-1, 1}) {
            Json land = Node(side < 0 ? "LandNear" : "LandFar", (x0 + x1) * 0.5f, p_.groundY - 0.5f,
                             static_cast<float>(side) * (p_.clearZ + depth * 0.5f));
            land["components"].push_back(Box(x1 - x0, 1.0f, depth, theme_.land));
            land["components"][0]["castShadows"] = false;
            Add(std::move(land));
            tris_ += 12;
        }
    }

    // Hills or cliffs far off on both sides and beyond the finish, softened by the fog.
    void Horizon() {
        int n = 0;
        for (float x = p_.startX - 120.0f; x < p_.endX + 240.0f; x += rnd_.Range(45.0f, 75.0f)) {
            for (int side : {-1, 1}) {
                float w = rnd_.Range(50.0f, 110.0f), h = rnd_.Range(14.0f, 40.0f);
                float z = static_cast<float>(side) * rnd_.Range(110.0f, 190.0f);
                Json hill = Node("Hill" + std::to_string(++n), x, p_.groundY - 0.5f, z);
                hill["scale"] = Vec(w, h, w * rnd_.Range(0.6f, 1.0f));
                hill["rotation"] = Vec(0, rnd_.Range(0, 360), 0);
                hill["components"].push_back(Model(theme_.hillModel, theme_.hill));
                Add(std::move(hill));
            }
        }
        // Beyond the finish, across the course's line, where the camera looks.
        for (int i = 0; i < 3; ++i) {
            float w = rnd_.Range(90.0f, 140.0f), h = rnd_.Range(25.0f, 45.0f);
            Json hill = Node("HillAhead" + std::to_string(i + 1), p_.endX + rnd_.Range(200.0f, 240.0f), p_.groundY - 0.5f,
                             (static_cast<float>(i) - 1.0f) * 90.0f);
            hill["scale"] = Vec(w, h, w);
            hill["components"].push_back(Model(theme_.hillModel, theme_.hill));
            Add(std::move(hill));
        }
    }

    // A fence (posts and two rails) or a row of barriers along both sides of the course, one
    // mesh every 24 m.
    void Sides() {
        const float seg = 24.0f;
        const bool fence = std::string(theme_.side) == "fence";
        int n = 0;
        for (float x = p_.startX + 1.0f; x + seg * 0.5f <= p_.endX + seg * 0.5f; x += seg) {
            for (int side : {-1, 1}) {
                float z = static_cast<float>(side) * (side < 0 ? p_.clearZ + 0.9f : p_.clearZ + 2.8f);
                Json part = Node("Side" + std::to_string(++n), x + seg * 0.5f, p_.groundY, z);
                if (side > 0) part["rotation"] = Vec(0, 180, 0);  // its faces towards the course
                part["components"].push_back(fence ? Model("scenery/Fence", "SceneryFence")
                                                   : Model("scenery/Barrier", n % 4 < 2 ? "SceneryBarrier" : "SceneryConcrete"));
                Add(std::move(part));
            }
        }
    }

    // Trees, rocks, cacti or buildings in the land either side, never inside the cleared band.
    void Scatter() {
        int n = 0;
        const float near = p_.clearZ + 5.0f;
        for (float x = p_.startX - 20.0f; x < p_.endX + 100.0f; x += rnd_.Range(7.0f, 14.0f)) {
            int side = rnd_.Next() < 0.5f ? -1 : 1;
            float z = static_cast<float>(side) * rnd_.Range(near, 55.0f);
            const bool close = std::fabs(z) < 20.0f;
            Json thing = Node("Thing" + std::to_string(++n), x, p_.groundY, z);
            thing["rotation"] = Vec(0, rnd_.Range(0, 360), 0);
            switch (std::clamp(p_.theme, 0, 3)) {
                case 0: {
                    if (rnd_.Next() < 0.8f) {
                        float s = rnd_.Range(2.2f, 4.0f);
                        thing["scale"] = Vec(s, s * rnd_.Range(0.9f, 1.3f), s);
                        thing["components"].push_back(Model("scenery/Tree", "SceneryLeaves", close));
                    } else {
                        Rock(thing, close);
                    }
                    break;
                }
                case 1:
                    if (rnd_.Next() < 0.5f) {
                        float s = rnd_.Range(1.0f, 1.8f);
                        thing["scale"] = Vec(s, s, s);
                        thing["components"].push_back(Model("scenery/Cactus", "SceneryCactus", close));
                    } else {
                        Rock(thing, close);
                    }
                    break;
                case 2: Rock(thing, close, 1.6f); break;
                default: Building(thing, z); break;
            }
            Add(std::move(thing));
        }
    }

    void Rock(Json& thing, bool close, float size = 1.0f) {
        float s = rnd_.Range(0.8f, 2.6f) * size;
        thing["scale"] = Vec(s, s * rnd_.Range(0.5f, 1.0f), s * rnd_.Range(0.7f, 1.2f));
        thing["components"].push_back(Model("scenery/Rock", "SceneryRock", close));
    }

    // A block of the night city: a tower with lit windows facing the course.
    void Building(Json& thing, float z) {
        float w = rnd_.Range(6.0f, 12.0f), h = rnd_.Range(8.0f, 30.0f), d = rnd_.Range(6.0f, 12.0f);
        const float toward = z < 0 ? 1.0f : -1.0f;  // the course's side of the block
        thing["rotation"] = Vec(0, 0, 0);
        thing["position"][2] = R3(z - toward * (d * 0.5f + 3.0f));
        thing["children"] = Json::array();
        Json block = Node("Block", 0, h * 0.5f, 0);
        block["components"].push_back(UnitBox(block, w, h, d, "SceneryBuilding"));
        thing["children"].push_back(std::move(block));
        Json windows = Node("Windows", 0, h * 0.5f + 0.5f, toward * (d * 0.5f + 0.03f));
        windows["components"].push_back(UnitBox(windows, w * 0.8f, h * 0.85f, 0.05f, "SceneryWindows"));
        thing["children"].push_back(std::move(windows));
        tris_ += 24;
    }

    // A grandstand with a crowd beside the lead-in, behind the side road.
    void Stand() {
        Json stand = Node("Grandstand", p_.startX + 26.0f, p_.groundY, p_.clearZ + 9.0f);
        stand["children"] = Json::array();
        for (int row = 0; row < 4; ++row) {
            float y = 0.4f + 0.8f * static_cast<float>(row), z = 1.0f * static_cast<float>(row);
            Json step = Node("Row" + std::to_string(row + 1), 0, y * 0.5f, z);
            step["components"].push_back(Box(18.0f, y, 1.0f, "SceneryStand", true));
            stand["children"].push_back(std::move(step));
            Json people = Node("Crowd" + std::to_string(row + 1), 0, y + 0.35f, z);
            people["components"].push_back(Box(17.0f, 0.7f, 0.5f, "SceneryCrowd"));
            stand["children"].push_back(std::move(people));
        }
        Json roof = Node("Roof", 0, 5.2f, 1.8f);
        roof["components"].push_back(Box(19.0f, 0.2f, 5.0f, "SceneryBarrier", true));
        stand["children"].push_back(std::move(roof));
        for (float px : {-9.0f, 9.0f}) {
            Json pole = Node("Pillar", px, 2.6f, 3.9f);
            pole["components"].push_back(Box(0.25f, 5.2f, 0.25f, "LevelMetal"));
            stand["children"].push_back(std::move(pole));
        }
        tris_ += 12 * 11;
        Add(std::move(stand));
    }

    SceneryPlace p_;
    Random rnd_;
    Theme theme_;
    Json root_;
    int tris_ = 0;
};

}  // namespace scenery_parts

Scenery MakeScenery(const SceneryPlace& place) { return scenery_parts::Builder(place).Build(); }

nlohmann::json ThemeSky(int theme) {
    using scenery_parts::Json;
    using scenery_parts::Vec;
    Json sky{{"type", "RenderSettings"}, {"fog", true}, {"fogStart", 60}, {"fogEnd", 260}};
    switch (std::clamp(theme, 0, 3)) {
        case 0:
            sky.update({{"ambient", Vec(0.34f, 0.36f, 0.42f)}, {"skyTop", Vec(0.2f, 0.42f, 0.85f)},
                        {"skyHorizon", Vec(0.72f, 0.84f, 0.95f)}, {"skyBottom", Vec(0.4f, 0.4f, 0.42f)},
                        {"fogColor", Vec(0.72f, 0.84f, 0.95f)}, {"clouds", 0.45f}});
            break;
        case 1:
            sky.update({{"ambient", Vec(0.4f, 0.36f, 0.32f)}, {"skyTop", Vec(0.25f, 0.5f, 0.9f)},
                        {"skyHorizon", Vec(0.95f, 0.86f, 0.7f)}, {"skyBottom", Vec(0.5f, 0.42f, 0.34f)},
                        {"fogColor", Vec(0.95f, 0.86f, 0.7f)}, {"clouds", 0.2f}, {"sunSize", 3.0f}});
            break;
        case 2:
            sky.update({{"ambient", Vec(0.36f, 0.36f, 0.38f)}, {"skyTop", Vec(0.36f, 0.44f, 0.6f)},
                        {"skyHorizon", Vec(0.78f, 0.76f, 0.74f)}, {"skyBottom", Vec(0.42f, 0.4f, 0.38f)},
                        {"fogColor", Vec(0.78f, 0.76f, 0.74f)}, {"clouds", 0.7f}, {"cloudColor", Vec(0.85f, 0.85f, 0.86f)},
                        {"fogStart", 40}, {"fogEnd", 220}});
            break;
        default:
            // Night: a dim moon (the main light at 0.6), a dark blue sky and fog, and the
            // spot lights on, so the bike's headlamp lights the course ahead.
            sky.update({{"ambient", Vec(0.1f, 0.11f, 0.2f)}, {"skyTop", Vec(0.01f, 0.015f, 0.06f)},
                        {"skyHorizon", Vec(0.07f, 0.07f, 0.15f)}, {"skyBottom", Vec(0.03f, 0.03f, 0.05f)},
                        {"fogColor", Vec(0.07f, 0.07f, 0.15f)}, {"clouds", 0.3f}, {"cloudColor", Vec(0.12f, 0.12f, 0.2f)},
                        {"sunColor", Vec(0.8f, 0.85f, 1.0f)}, {"sunSize", 1.5f}, {"lightScale", 0.6f},
                        {"spotLights", true}, {"fogStart", 40}, {"fogEnd", 200}});
            break;
    }
    return sky;
}

}  // namespace levels
