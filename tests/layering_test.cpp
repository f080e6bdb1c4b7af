// The layers of the source tree, read from the files themselves: the engine layer knows
// nothing of the game, and the game reaches SDL, Bullet and GL only through the engine
// layer's own types, not even through a header that happens to include them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSrc = fs::path(RS_SOURCE_DIR) / "src";
const fs::path kTests = fs::path(RS_SOURCE_DIR) / "tests";

// The game folders from the lowest to the highest. A file may include its own folder, the
// folders before it and the engine layer, never a folder after it; the scenes build from
// all of them and main.cpp (outside every folder) may include anything.
const std::vector<std::string> kGameFolders = {"names",       "ads",       "fighter", "combat",
                                               "match",       "opponents", "cameras", "frontend",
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

// The place of a folder in the game's order, or -1 outside it (platform, main.cpp).
int rankOf(const std::string& folder) {
    auto it = std::find(kGameFolders.begin(), kGameFolders.end(), folder);
    return it == kGameFolders.end() ? -1 : static_cast<int>(it - kGameFolders.begin());
}

// Why `file` may not include `header` under the folders' order, or "" when it may. A header
// named without a folder is one beside the file.
std::string orderFault(const std::string& file, const std::string& header) {
    const std::string from = topFolder(file), to = topFolder(header);
    if (rankOf(from) < 0 || to.empty() || to == from || to == "platform") return "";
    if (rankOf(to) < 0) return to + "/ has no place in the order";
    if (rankOf(to) > rankOf(from)) return to + "/ is above " + from + "/";
    return "";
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
        "platform/physics/BulletMath.hpp",       "platform/physics/DriveSolver.hpp",
        "platform/physics/JointConstraint.hpp",  "platform/physics/Lanes.hpp",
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

TEST(Layering, FolderOrderRuleKnowsItsCases) {
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    };
    for (Case c : {Case{"fighter/PlayerFighter.cpp", "fighter/FighterBody.hpp", true},
                   Case{"fighter/PlayerFighter.cpp", "platform/core/Engine.hpp", true},
                   Case{"fighter/PlayerFighter.cpp", "names/Tags.hpp", true},
                   Case{"fighter/PlayerFighter.cpp", "match/MatchController.hpp", false},
                   Case{"names/Tags.hpp", "ads/AdManager.hpp", false},
                   Case{"combat/HitDetector.cpp", "fighter/Side.hpp", true},
                   Case{"match/MatchController.cpp", "combat/HitDetector.hpp", true},
                   Case{"match/MatchController.cpp", "cameras/FightCamera.hpp", false},
                   Case{"cameras/FightCamera.cpp", "opponents/BotDriver.hpp", true},
                   Case{"frontend/MainMenu.cpp", "projectiles/Projectile.hpp", false},
                   Case{"projectiles/Projectile.cpp", "frontend/MainMenu.hpp", true},
                   Case{"scenes/FightScene.cpp", "projectiles/Projectile.hpp", true},
                   Case{"scenes/FightScene.cpp", "SceneHelpers.hpp", true},
                   Case{"match/GameSpeed.cpp", "elsewhere/Thing.hpp", false},
                   Case{"platform/core/Engine.cpp", "platform/core/Scene.hpp", true},
                   Case{"main.cpp", "scenes/SceneRegistry.hpp", true}})
        EXPECT_EQ(orderFault(c.file, c.header).empty(), c.allowed) << c.file << " -> " << c.header;
}

// Every include of a game file goes to its own folder, a lower one or the engine layer.
TEST(Layering, GameFoldersDependOneWay) {
    std::vector<std::string> faults;
    for (const auto& [file, inc] : readTree())
        for (const auto& q : inc.quoted)
            if (auto why = orderFault(file, q); !why.empty())
                faults.push_back("src/" + file + ": " + q + " (" + why + ")");
    std::ostringstream list;
    for (const auto& f : faults) list << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " includes against the folders' order ("
                                << "lowest first: names, ads, fighter, combat, match, "
                                << "opponents, cameras, frontend, projectiles, scenes):"
                                << list.str();
}

// The identifiers of C++ source outside its string and character literals, comments
// included, each with its line, the first character after it and the word before it.
struct Word {
    int line;
    std::string text;
    bool inComment;
    char next;
    std::string before;
};

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::vector<Word> wordsOutsideLiterals(const std::string& s) {
    std::vector<Word> words;
    const size_t n = s.size();
    int line = 1;
    std::string before;
    auto nextChar = [&](size_t j) {
        while (j < n && (s[j] == ' ' || s[j] == '\t')) ++j;
        return j < n ? s[j] : '\0';
    };
    // The words of a comment between i and end; its quotes and apostrophes are prose.
    auto commentWords = [&](size_t i, size_t end) {
        while (i < end) {
            if (s[i] == '\n') ++line;
            if (isWordChar(s[i]) && (i == 0 || !isWordChar(s[i - 1]))) {
                size_t j = i;
                while (j < end && isWordChar(s[j])) ++j;
                if (!std::isdigit(static_cast<unsigned char>(s[i])))
                    words.push_back({line, s.substr(i, j - i), true, nextChar(j), ""});
                i = j;
            } else {
                ++i;
            }
        }
    };
    // Past a quoted literal that opens at i; an unterminated one ends at its line.
    auto skipQuoted = [&](size_t i) {
        const char quote = s[i++];
        while (i < n && s[i] != quote && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
        return std::min(i + 1, n);
    };
    size_t i = 0;
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            size_t end = s.find('\n', i);
            end = end == std::string::npos ? n : end;
            commentWords(i + 2, end);
            i = end;
        } else if (s.compare(i, 2, "/*") == 0) {
            size_t end = s.find("*/", i + 2);
            end = end == std::string::npos ? n : end;
            commentWords(i + 2, end);
            i = std::min(end + 2, n);
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            // A number, with its digit separators (1'000) and suffixes.
            while (i < n && (isWordChar(s[i]) || s[i] == '.' ||
                             (s[i] == '\'' && i + 1 < n && isWordChar(s[i + 1]))))
                ++i;
        } else if (isWordChar(c)) {
            size_t j = i;
            while (j < n && isWordChar(s[j])) ++j;
            std::string word = s.substr(i, j - i);
            const bool quoteNext = j < n && (s[j] == '"' || s[j] == '\'');
            static const std::set<std::string> rawPrefixes = {"R", "LR", "uR", "UR", "u8R"};
            static const std::set<std::string> prefixes = {"L", "u", "U", "u8"};
            if (quoteNext && s[j] == '"' && rawPrefixes.count(word)) {
                // R"delim( ... )delim"
                size_t open = s.find('(', j);
                std::string close = ")" + s.substr(j + 1, open - j - 1) + "\"";
                size_t end = open == std::string::npos ? n : s.find(close, open);
                end = end == std::string::npos ? n : end + close.size();
                line += static_cast<int>(std::count(s.begin() + i, s.begin() + end, '\n'));
                i = end;
            } else if (quoteNext && prefixes.count(word)) {
                i = skipQuoted(j);
            } else {
                words.push_back({line, word, false, nextChar(j), before});
                before = word;
                i = j;
            }
        } else if (c == '"' || c == '\'') {
            i = skipQuoted(i);
        } else {
            if (c != ' ' && c != '\t') before = std::string(1, c);
            ++i;
        }
    }
    return words;
}

// The names the game layer had before it took its own; none may come back.
const std::set<std::string>& oldIdentifiers() {
    static const std::set<std::string> names = [] {
        std::set<std::string> s = {"gamecontrol",
                                   "buttonmanager",
                                   "timeControl",
                                   "menuControl",
                                   "hoverbutton",
                                   "introscript",
                                   "cameraFollow",
                                   "otherCamFollow",
                                   "LookAtplayer",
                                   "tarafmove",
                                   "Mermi",
                                   "Enemy_Bullet_Script",
                                   "PEDestoryTimed",
                                   "BrukoController",
                                   "botController",
                                   "botControl",
                                   "botimpactContact",
                                   "menu_char_control",
                                   "menu_char_control2",
                                   "botyakin",
                                   "asda",
                                   "isarka",
                                   "gorunmezcol",
                                   "Ringorunmezcol",
                                   "mavigol",
                                   "kirgol",
                                   "healthFloat",
                                   "body_2",
                                   "sliderbool1",
                                   "sliderbool2",
                                   "health1float",
                                   "punchint",
                                   "whatplaerwin",
                                   "plColider",
                                   "emptClips",
                                   "twoSounde"};
        for (int k = 0; k <= 12; ++k) {
            s.insert("rigid" + std::to_string(k));
            s.insert("joint" + std::to_string(k));
        }
        return s;
    }();
    return names;
}

// settingsPanel is a fine name for a member; only the old class of that spelling is out, so
// it counts where it stands as a type: before a name, ::, *, &, > or {, or after class,
// struct, new or <.
bool isOldIdentifier(const Word& w) {
    if (w.text == "settingsPanel") {
        if (w.inComment) return false;
        const bool typeAfter =
            isWordChar(w.next) || std::string(":*&>{").find(w.next) != std::string::npos;
        const bool typeBefore =
            w.before == "class" || w.before == "struct" || w.before == "new" || w.before == "<";
        return w.next != '\0' && (typeAfter || typeBefore);
    }
    return oldIdentifiers().count(w.text) > 0;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each use of an old identifier under src/ and tests/, as "path:line: identifier".
std::vector<std::string> oldIdentifierUses() {
    std::vector<std::string> uses;
    for (const auto& root : {kSrc, kTests}) {
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            auto ext = e.path().extension();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".hpp" || ext == ".h"))
                files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            auto rel = fs::relative(f, fs::path(RS_SOURCE_DIR)).generic_string();
            for (const auto& w : wordsOutsideLiterals(readFile(f)))
                if (isOldIdentifier(w))
                    uses.push_back(rel + ":" + std::to_string(w.line) + ": " + w.text);
        }
    }
    return uses;
}

TEST(Layering, WordsOutsideLiteralsSkipTheLiteralsOnly) {
    struct Case {
        const char* source;
        std::vector<std::string> old;  // the old identifiers found, in order
    };
    const std::vector<Case> cases = {
        {"gamecontrol* g;", {"gamecontrol"}},
        {"auto s = \"3_singlePlayer gamecontrol\";", {}},
        {"auto s = \"a \\\" gamecontrol\"; botyakin = 1;", {"botyakin"}},
        {"char q = '\"'; tarafmove t;", {"tarafmove"}},
        {"int n = 1'000; Mermi m;", {"Mermi"}},
        {"auto r = R\"x(gamecontrol \")\" asda)x\"; kirgol++;", {"kirgol"}},
        {"auto w = L\"mavigol\"; auto u = u8\"isarka\";", {}},
        {"// the fighter's rigid0, \"twoSounde\"\nint x;", {"rigid0", "twoSounde"}},
        {"/* joint12\n */ joint13 rigid12x;", {"joint12"}},
        {"gamecontrolPause(); my_gamecontrol = 2;", {}},
        {"settingsPanel* p; SettingsPanel& settingsPanel = x; settingsPanel->open();",
         {"settingsPanel"}},
        {"find<settingsPanel>(); settingsPanel::kWidth; class settingsPanel;",
         {"settingsPanel", "settingsPanel", "settingsPanel"}},
        {"// settingsPanel opens\nreturn settingsPanel;", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (const auto& w : wordsOutsideLiterals(c.source))
            if (isOldIdentifier(w)) found.push_back(w.text);
        EXPECT_EQ(found, c.old) << c.source;
    }
    // The lines inside raw strings and comments count.
    auto words = wordsOutsideLiterals("a\n\"x\\ny\"\nR\"(\n)\"\n/*\n*/ b // c\nd");
    std::vector<std::pair<std::string, int>> lines;
    for (const auto& w : words) lines.push_back({w.text, w.line});
    EXPECT_EQ(lines,
              (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 6}, {"c", 6}, {"d", 7}}));
}

// The names the game layer was first written with are gone (string literals, which the
// outside world sees, keep theirs).
TEST(Layering, NoOldIdentifierOutsideStringLiterals) {
    auto uses = oldIdentifierUses();
    std::map<std::string, int> byName;
    for (const auto& u : uses) ++byName[u.substr(u.rfind(' ') + 1)];
    std::ostringstream list;
    for (const auto& [name, count] : byName) list << " " << name << " " << count;
    list << "\n";
    for (const auto& u : uses) list << "\n  " << u;
    EXPECT_TRUE(uses.empty()) << uses.size() << " uses of old identifiers outside string "
                              << "literals; by name:" << list.str();
}

}  // namespace
