// Shared materials: one instance a name within an assets folder, and a name read again from a
// new folder (a material missing from a test's small folder was served, plain white, to the
// whole game's scenes loaded after it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "tests/support/TempFolder.h"

namespace shared_material_test {

using namespace engine;

class SharedMaterialTest : public testing::Test {
protected:
    SharedMaterialTest() : oldRoot_(Resources::root()) { Material::ClearShared(); }
    ~SharedMaterialTest() override {
        Resources::SetRoot(oldRoot_);
        Material::ClearShared();
    }
    static void WriteMaterial(const testsupport::TempFolder& root, const std::string& name, const std::string& json) {
        std::filesystem::create_directories(std::filesystem::path(root.path()) / "materials");
        std::ofstream(std::filesystem::path(root.path()) / "materials" / (name + ".json")) << json;
    }

private:
    std::string oldRoot_;
};

TEST_F(SharedMaterialTest, OneInstanceANameWithinAFolderAndReadAgainFromANewFolder) {
    testsupport::TempFolder small, full;
    WriteMaterial(full, "Paint", R"({"name": "Paint", "color": [1, 0, 0, 1]})");

    Resources::SetRoot(small.path());
    auto plain = Material::Shared("Paint");
    EXPECT_EQ(plain->color, Color::white()) << "no file: a plain material";
    EXPECT_EQ(Material::Shared("Paint"), plain) << "the same name, the same instance";

    Resources::SetRoot(full.path());
    auto red = Material::Shared("Paint");
    EXPECT_NE(red, plain);
    EXPECT_EQ(red->color, Color::red());
    EXPECT_EQ(red->name, "Paint");
    EXPECT_EQ(Material::Shared("Paint"), red);
}

}  // namespace shared_material_test
