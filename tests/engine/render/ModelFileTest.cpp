// Meshes loaded by name from assets/models: a good file gives its mesh (shared while held), and
// a missing or malformed one gives one message naming it and nothing to draw, however often a
// renderer asks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/ModelFile.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TempFolder.h"

namespace modelfiletest {
namespace {

// Gives each test an empty models folder of its own as the resource root and collects the text of
// every error logged meanwhile, so tests can count messages as well as read them.
class ModelFileTest : public testing::Test {
protected:
    // The old root is saved in the initialiser list, before the body replaces it; folder is
    // declared first, so its path is ready by then.
    ModelFileTest() : oldRoot(engine::Resources::root()) {
        engine::Resources::SetRoot(folder.path());
        // An ofstream does not create folders, so the subfolder must exist before Write is given a
        // name under bikes/.
        std::filesystem::create_directories(folder.path() + "/models/bikes");
        engine::model_file::Clear();
        // The sink holds this and writes to errors, so it must not outlive the fixture.
        sink = engine::Log::AddSink([this](const engine::LogLine& l) {
            if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
        });
    }
    // The body runs before the members are destroyed: the sink goes while errors still exists, and
    // the root is put back while the temporary folder is still there.
    ~ModelFileTest() override {
        engine::Log::RemoveSink(sink);
        engine::model_file::Clear();
        engine::Resources::SetRoot(oldRoot);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a Load that follows.
        std::ofstream(folder.path() + "/models/" + name + ".json") << text;
    }

    testsupport::TempFolder folder;
    std::string oldRoot;
    std::vector<std::string> errors;
    int sink = 0;
};

TEST_F(ModelFileTest, AGoodFileGivesItsMeshSharedByName) {
    // The first normal has length 2 on purpose, to show that loading scales it to 1.
    Write("bikes/Tank", R"({"positions": [[0,0,0], [0,1,0], [1,0,0]], "normals": [[0,0,-2], [0,0,-1], [0,0,-1]],
                           "uvs": [[0,0], [0,1], [1,0]], "indices": [0, 1, 2]})");
    auto a = engine::model_file::Load("bikes/Tank");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->positions.size(), 3u);
    EXPECT_EQ(a->triangleCount(), 1u);
    EXPECT_FLOAT_EQ(a->normals[0].z, -1.0f);  // made unit
    EXPECT_EQ(a->uvs.size(), 3u);
    // The first mesh is still held in a, so the same pointer shows sharing rather than a second
    // read that happens to be equal.
    EXPECT_EQ(engine::model_file::Load("bikes/Tank").get(), a.get());
    EXPECT_TRUE(errors.empty());

    engine::MeshDescription d;
    d.shape = engine::MeshShape::Model;
    d.model = "bikes/Tank";
    // A description that names the model reaches the same mesh as a direct load.
    EXPECT_EQ(d.Build("test").get(), a.get());
}

TEST_F(ModelFileTest, WithoutNormalsTheMeshIsShadedFlat) {
    // The two triangles share positions 1 and 2. Normals are counted against the mesh's own
    // positions, not against the file's 4, which leaves the loader free to split shared corners.
    Write("Wedge", R"({"positions": [[0,0,0], [0,1,0], [1,0,0], [1,1,1]], "indices": [0, 1, 2, 1, 3, 2]})");
    auto m = engine::model_file::Load("Wedge");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->normals.size(), m->positions.size());
    EXPECT_EQ(m->triangleCount(), 2u);
}

TEST_F(ModelFileTest, MissingOrMalformedFilesGiveOneMessageNamingThem) {
    // Entries are counted from zero, so the short second vertex is "entry 1". In PastTheEnd the
    // value 3 is one beyond the last of three positions.
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* says;
    } cases[] = {
        {"Missing", nullptr, "Missing"},
        {"NotJson", "{\"positions\": [", "not JSON"},
        {"NoIndices", R"({"positions": [[0,0,0]]})", "\"indices\""},
        {"ShortVertex", R"({"positions": [[0,0,0], [1,0]], "indices": []})", "\"positions\" entry 1"},
        {"PastTheEnd", R"({"positions": [[0,0,0], [0,1,0], [1,0,0]], "indices": [0, 1, 3]})", "index 2"},
        {"NotTriangles", R"({"positions": [[0,0,0], [0,1,0], [1,0,0]], "indices": [0, 1]})", "triangles"},
        {"FewNormals", R"({"positions": [[0,0,0], [0,1,0], [1,0,0]], "normals": [[0,0,1]], "indices": [0,1,2]})",
         "\"normals\""},
        {"BadUv", R"({"positions": [[0,0,0]], "uvs": [["a", 0]], "indices": []})", "\"uvs\" entry 0"},
        {"Array", "[1, 2, 3]", "not an object"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the count below is of this file's messages alone.
        errors.clear();
        if (c.text) Write(c.name, c.text);
        EXPECT_FALSE(engine::model_file::Load(c.name)) << c.name;
        EXPECT_FALSE(engine::model_file::Load(c.name)) << c.name;  // asked again: no second message
        // Must stop the test when it fails, as the lines below read errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(std::string("'") + c.name + "'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(std::string("models/") + c.name + ".json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    }
}

// A test's small assets folder lacks the game's models; the game's folder, set afterwards,
// has them: the name's failure stays with the folder it happened in.
TEST_F(ModelFileTest, ANameMissingFromOneFolderIsReadFromTheNext) {
    // The failure is made first and the memory of it is not cleared before the root changes, so
    // the later success shows that it does not carry over.
    EXPECT_FALSE(engine::model_file::Load("bikes/Frame"));
    testsupport::TempFolder next;
    std::filesystem::create_directories(next.path() + "/models/bikes");
    std::ofstream(next.path() + "/models/bikes/Frame.json") << R"({"positions": [[0,0,0], [0,1,0], [1,0,0]],
                                                                 "indices": [0, 1, 2]})";
    engine::Resources::SetRoot(next.path());
    auto frame = engine::model_file::Load("bikes/Frame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->triangleCount(), 1u);
    // The one message is from the first load; the second, from the new folder, adds none.
    EXPECT_EQ(errors.size(), 1u) << "only the first folder's miss is reported";
}

}  // namespace
}  // namespace modelfiletest
