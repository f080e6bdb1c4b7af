// The layers of the source tree, read from the files themselves: the engine layer knows
// nothing of the game, and the game reaches SDL, Bullet and GL only through the engine
// layer's own types, not even through a header that happens to include them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSrc = fs::path(RS_SOURCE_DIR) / "src";
const std::vector<std::string> kGameFolders = {"names",       "fighter",  "combat",  "match",
                                               "opponents",   "frontend", "cameras", "ads",
                                               "projectiles", "scenes"};

struct Includes {
    std::vector<std::string> quoted;  // "platform/core/Engine.hpp"
    std::vector<std::string> system;  // <SDL.h>
};

Includes readIncludes(const fs::path& file) {
    static const std::regex re(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    Includes inc;
    std::ifstream in(file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, re)) (m[1] == "<" ? inc.system : inc.quoted).push_back(m[2]);
    return inc;
}

// Every source file under src/, by its path relative to src/.
std::map<std::string, Includes> readTree() {
    std::map<std::string, Includes> tree;
    for (const auto& e : fs::recursive_directory_iterator(kSrc)) {
        auto ext = e.path().extension();
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".hpp"))
            tree[fs::relative(e.path(), kSrc).generic_string()] = readIncludes(e.path());
    }
    return tree;
}

std::string topFolder(const std::string& path) {
    auto slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

bool isGameFile(const std::string& path) {
    for (const auto& g : kGameFolders)
        if (topFolder(path) == g) return true;
    return false;
}

bool isLibraryHeader(const std::string& name) {
    static const std::regex re(R"(^(SDL2?/|SDL[_.]|GLES\d?/|EGL/|GL/|KHR/|bullet/|btBullet|)"
                               R"(Bullet(Dynamics|Collision|Soft)|LinearMath/|boost/))");
    return std::regex_search(name, re);
}

// The SDL, Bullet or GL headers a file reaches through the quoted includes of the tree,
// each with the chain of files that leads to it.
std::vector<std::string> libraryHeadersReached(const std::map<std::string, Includes>& tree,
                                               const std::string& start) {
    std::vector<std::string> found;
    std::set<std::string> seen;
    std::vector<std::pair<std::string, std::string>> todo = {{start, start}};
    while (!todo.empty()) {
        auto [file, chain] = todo.back();
        todo.pop_back();
        if (!seen.insert(file).second) continue;
        auto it = tree.find(file);
        if (it == tree.end()) continue;
        for (const auto& s : it->second.system)
            if (isLibraryHeader(s)) found.push_back(chain + " -> <" + s + ">");
        for (const auto& q : it->second.quoted) todo.push_back({q, chain + " -> " + q});
    }
    return found;
}

TEST(Layering, TheTreeIsRead) {
    auto tree = readTree();
    EXPECT_GT(tree.size(), 100u) << "no sources under " << kSrc;
    EXPECT_TRUE(tree.count("platform/core/Engine.hpp"));
}

TEST(Layering, PlatformIncludesNoGameHeader) {
    for (const auto& [file, inc] : readTree()) {
        if (topFolder(file) != "platform") continue;
        for (const auto& q : inc.quoted)
            EXPECT_FALSE(isGameFile(q)) << file << " includes the game header " << q;
    }
}

TEST(Layering, GameFilesReachNoSdlBulletOrGlHeader) {
    auto tree = readTree();
    for (const auto& [file, inc] : tree) {
        if (!isGameFile(file)) continue;
        for (const auto& chain : libraryHeadersReached(tree, file)) ADD_FAILURE() << chain;
    }
}

// The names the outside world sees sit below every other game folder: any game file may
// include them, so they include only the engine layer and the standard library.
TEST(Layering, NamesIncludeOnlyTheEngineLayer) {
    for (const auto& [file, inc] : readTree()) {
        if (topFolder(file) != "names") continue;
        for (const auto& q : inc.quoted)
            EXPECT_EQ(topFolder(q), "platform") << file << " includes " << q;
    }
}

// Headers of the engine layer are what game code may include, so they keep their libraries
// to themselves; only the backends' own headers, included by their .cpp files alone, may
// show SDL, Bullet or GL.
TEST(Layering, PlatformHeadersKeepTheirLibrariesToThemselves) {
    const std::set<std::string> backendHeaders = {
        "platform/physics/BulletMath.hpp",       "platform/physics/DriveConstraint.hpp",
        "platform/physics/PhysicsWorldImpl.hpp", "platform/render/GLDraw2D.hpp",
        "platform/render/GLFlatProgram.hpp",     "platform/render/GLParticles.hpp",
        "platform/render/GLProgram.hpp",         "platform/render/GLScene.hpp",
        "platform/net/BeastSession.hpp",         "platform/net/NetIoThread.hpp"};
    auto tree = readTree();
    for (const auto& [file, inc] : tree) {
        bool header = file.size() > 4 && file.substr(file.size() - 4) == ".hpp";
        if (topFolder(file) != "platform" || !header || backendHeaders.count(file)) continue;
        for (const auto& chain : libraryHeadersReached(tree, file)) ADD_FAILURE() << chain;
    }
    // A backend header is included only inside its own folder.
    for (const auto& [file, inc] : tree) {
        for (const auto& q : inc.quoted) {
            if (!backendHeaders.count(q)) continue;
            EXPECT_EQ(fs::path(q).parent_path(), fs::path(file).parent_path())
                << file << " includes the backend header " << q;
        }
    }
}

// The relay server is a program of its own over the message layer: it uses the protocol and
// the connection code of platform/net and nothing else of ours, and nothing else uses it.
TEST(Layering, RelayStandsOnTheMessageLayerAlone) {
    auto tree = readTree();
    int relayFiles = 0;
    for (const auto& [file, inc] : tree) {
        bool relay = topFolder(file) == "relay";
        relayFiles += relay;
        for (const auto& q : inc.quoted) {
            bool ok = relay ? q.rfind("relay/", 0) == 0 || q.rfind("platform/net/", 0) == 0
                            : q.rfind("relay/", 0) != 0;
            EXPECT_TRUE(ok) << file << " includes " << q;
        }
    }
    EXPECT_GT(relayFiles, 0) << "no relay sources under " << kSrc;
}

// The header patterns know the spellings in use, and nothing else.
TEST(Layering, LibraryHeaderPatternsMatch) {
    struct Case {
        const char* name;
        bool library;
    };
    for (Case c :
         {Case{"SDL.h", true}, Case{"SDL2/SDL.h", true}, Case{"SDL_gamecontroller.h", true},
          Case{"GLES3/gl3.h", true}, Case{"EGL/egl.h", true},
          Case{"btBulletDynamicsCommon.h", true}, Case{"bullet/btBulletCollisionCommon.h", true},
          Case{"LinearMath/btVector3.h", true}, Case{"boost/beast/websocket.hpp", true},
          Case{"vector", false}, Case{"stb_image_write.h", false}, Case{"gtest/gtest.h", false}})
        EXPECT_EQ(isLibraryHeader(c.name), c.library) << c.name;
}

}  // namespace
