// The names the README gives players and script writers are the game's own: a constant whose
// value drifted from the documented one, or a documented name the game no longer holds, fails
// here rather than in a script that waits for ever for a control that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"

namespace {

template <size_t N>
bool holds(const char* const (&names)[N], const std::string& name) {
    return std::find_if(std::begin(names), std::end(names),
                        [&](const char* n) { return name == n; }) != std::end(names);
}

struct Row {
    std::string scene;                  // the first cell as written
    std::vector<std::string> controls;  // the backticked names of the second
};

// The rows of the README's table of control names.
std::vector<Row> readControlsTable() {
    std::ifstream in(std::filesystem::path(RS_SOURCE_DIR) / "README.md");
    std::vector<Row> rows;
    std::string line;
    bool inTable = false;
    static const std::regex ticked("`([^`]+)`");
    while (std::getline(in, line)) {
        if (line.rfind("| Scene | Controls |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        if (line.empty() || line[0] != '|') break;
        auto mid = line.find('|', 1);
        Row r{line.substr(1, mid - 1), {}};
        std::string rest = line.substr(mid);
        for (std::sregex_iterator it(rest.begin(), rest.end(), ticked), end; it != end; ++it)
            r.controls.push_back((*it)[1]);
        rows.push_back(r);
    }
    return rows;
}

TEST(Names, TheReadmesControlsAreTheGamesObjectNames) {
    auto rows = readControlsTable();
    ASSERT_GE(rows.size(), 5u) << "the README's table of control names was not found";
    size_t checked = 0;
    for (const Row& r : rows) {
        // The adverts' controls belong to the engine's house adverts.
        if (r.scene.find("adverts") != std::string::npos) continue;
        for (const auto& c : r.controls) {
            EXPECT_TRUE(holds(rs::object_names::all, c)) << c << " (" << r.scene << ")";
            ++checked;
        }
    }
    EXPECT_GE(checked, 20u);
}

TEST(Names, TheReadmesScenesAreRegisteredSceneNames) {
    static const std::regex ticked("`([^`]+)`");
    size_t checked = 0;
    for (const Row& r : readControlsTable())
        for (std::sregex_iterator it(r.scene.begin(), r.scene.end(), ticked), end; it != end;
             ++it) {
            EXPECT_TRUE(holds(rs::scene_names::all, (*it)[1])) << (*it)[1];
            ++checked;
        }
    EXPECT_GE(checked, 3u);
}

// Every value the names headers hold, read from the headers themselves.
std::vector<std::string> headerValues() {
    static const std::regex value(R"re(inline constexpr char \w+\[\] = "([^"]*)")re");
    std::vector<std::string> values;
    for (const char* h : {"SceneNames", "ObjectNames", "SettingsKeys", "TagNames", "LayerNames"}) {
        std::ifstream in(std::filesystem::path(RS_SOURCE_DIR) / "src/names" /
                         (std::string(h) + ".hpp"));
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, value)) values.push_back(m[1]);
    }
    return values;
}

// The string literals of a line's code (not of its comment).
std::vector<std::string> literalsOf(const std::string& line) {
    std::vector<std::string> out;
    static const std::regex token(R"re("((?:[^"\\]|\\.)*)"|//.*$)re");
    for (std::sregex_iterator it(line.begin(), line.end(), token), end; it != end; ++it) {
        if ((*it)[0].str().rfind("//", 0) == 0) break;
        out.push_back((*it)[1]);
    }
    return out;
}

// A scene, object, key, tag or layer name is spelled once, in its header: a second spelling
// in a game file could drift from it unseen.
TEST(Names, NoGameFileSpellsANameOfItsOwn) {
    auto values = headerValues();
    ASSERT_GE(values.size(), 100u);
    namespace fs = std::filesystem;
    size_t files = 0;
    for (const char* folder :
         {"opponents", "frontend", "cameras", "ads", "projectiles", "scenes"}) {
        for (const auto& e :
             fs::recursive_directory_iterator(fs::path(RS_SOURCE_DIR) / "src" / folder)) {
            if (!e.is_regular_file()) continue;
            ++files;
            std::ifstream in(e.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                if (line.find("#include") != std::string::npos) continue;
                for (const auto& lit : literalsOf(line))
                    EXPECT_EQ(std::count(values.begin(), values.end(), lit), 0)
                        << e.path().filename().string() << ":" << n << " spells \"" << lit << "\"";
            }
        }
    }
    EXPECT_GT(files, 50u);
}

}  // namespace
