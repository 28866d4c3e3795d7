// The rider on the menu's turntable (the home screen's and the garage's showcase) wears the
// shown bike's outfit and boots, part for part as the riding rider is dressed for that bike.
#include <map>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "flow/Run.h"
#include "tests/menus/MainMenuFixture.h"

namespace menumain {
namespace {

// Every drawn part's material by its path under the figure's root.
std::map<std::string, std::string> Materials(engine::Transform* root) {
    std::map<std::string, std::string> out;
    for (engine::MeshRenderer* r :
         root->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        std::string path;
        for (engine::Transform* t = r->transform(); t && t != root; t = t->parent())
            path = "/" + t->gameObject()->name + path;
        engine::Material* m = r->sharedMaterial();
        out[path] = m ? m->name : "";
    }
    return out;
}

TEST_F(MenuTest, TheShowcaseRiderWearsTheShownBikesOutfitAsInARide) {
    ASSERT_TRUE(OpenMenu());
    const int bikes = 8;
    for (int bike = 0; bike < bikes; ++bike) {
        SCOPED_TRACE("bike " + std::to_string(bike));
        engine::GameObject* shown =
            Object("Menu Environment/Turntable/Bike" + std::to_string(bike) + "/Rider");
        ASSERT_NE(shown, nullptr);
        // The riding rider, dressed for the bike by its view.
        flow::nextRun.bike = bike;
        engine::GameObject* riding = engine::Instantiate(engine::Resources::Load("Rider/Rider"));
        ASSERT_NE(riding, nullptr);
        const auto ride = Materials(riding->transform());
        const auto menu = Materials(shown->transform());
        EXPECT_EQ(menu, ride);
        // Not the same by chance: the suit and boots are the bike's own.
        const std::string chest =
            "/Armature/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2";
        ASSERT_TRUE(menu.contains(chest));
        EXPECT_EQ(menu.at(chest), "RiderOutfit" + std::to_string(bike));
        const std::string boot =
            "/Armature/mixamorig:Hips/mixamorig:LeftUpLeg/mixamorig:LeftLeg/mixamorig:LeftFoot/"
            "Boot";
        ASSERT_TRUE(menu.contains(boot));
        EXPECT_EQ(menu.at(boot), "RiderBoots" + std::to_string(bike));
        engine::Destroy(riding);
        Frames(1);
    }
    flow::nextRun.bike = 0;
}

}  // namespace
}  // namespace menumain
