/*
 * Runs the real game session against a relay, with a hand-driven client in the other seat, and
 * checks that a match starts only when both ends name the same game protocol and build. The two
 * meet in a room, the game's own Hello is read, and the client answers with the Hello of its table
 * row. Every wait also steps the game, which would otherwise stand still. A refused row goes on to
 * the menu notice, the event log and the leaving of the room.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "names/EventNames.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "platform/app/EventLog.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"
#include "relay/RelayFixture.hpp"
#include "scenes/MatchRecorder.hpp"
#include "scenes/OnlineMessages.hpp"
#include "scenes/OnlineSession.hpp"
#include "scenes/SceneRegistry.hpp"

namespace rs::test {
namespace {

// One row: the other end, a test client speaking the relay's protocol itself, says hello
// with this game protocol and build; our game sits in the given seat.
struct HandshakeCase {
    // Ends up in the test's name and in its temp file names, so keep it unique and made of
    // letters, digits or underscores.
    const char* name;
    bool weHost;
    std::uint16_t peerProtocol;
    bool peerSameBuild;
    // Empty: the match starts. Else what the refusal must say, besides both builds.
    const char* refusal;
};

void PrintTo(const HandshakeCase& c, std::ostream* os) {
    *os << c.name;
}

class OnlineHandshake : public ::testing::TestWithParam<HandshakeCase> {
protected:
    // The process id and the row's name keep parallel runs apart. GoogleTest sets the parameter
    // before it builds the fixture, so GetParam works here.
    std::string base =
        (std::filesystem::temp_directory_path() /
         ("ringside_handshake_" + std::to_string(::getpid()) + "_" + std::string(GetParam().name)))
            .string();
    std::string prefsPath = base + "_prefs.txt", eventsPath = base + "_events.jsonl";
    // Members are destroyed from the last up: relay, engine, then store, so the settings the
    // engine points to outlive it.
    SettingsStore store{prefsPath};
    Engine engine;
    RelayRunner relay;

    ~OnlineHandshake() override {
        std::filesystem::remove(prefsPath);
        std::filesystem::remove(eventsPath);
    }

    OnlineSession& startGame() {
        engine.setPrefs(&store);
        engine.screen().setSize(1280, 720);
        engine.addSystem<EventLog>(eventsPath);
        engine.addSystem<PhysicsWorld>();
        engine.addSystem<EventSystem>();
        registerScenes(engine.scenes());
        EXPECT_TRUE(engine.scenes().loadNow(scene_names::intro));
        return engine.addSystem<OnlineSession>();
    }
    // A frame of the game, as the application runs it: only when the session lets it.
    void step(OnlineSession& online) {
        if (online.frameReady()) engine.frame(1.0 / 60.0);
    }
    // Reads the file while the engine that writes it is still alive, so it sees only lines already
    // flushed.
    std::string eventLog() {
        std::ifstream in(eventsPath);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_P(OnlineHandshake, RefusesAPeerOfAnotherProtocolOrBuild) {
    const HandshakeCase& c = GetParam();
    OnlineSession& online = startGame();
    auto pump = [&] { step(online); };
    TestClient peer(relay.url());
    // At the relay the client gives our own build id, so that it is let in on every row; another
    // build is claimed only in the game's Hello further down.
    ASSERT_TRUE(peer.hello(buildId(), pump)) << "the relay took the peer for another build";
    if (c.weHost) {
        // A host passes no code: its room code is read once the phase is Waiting. A guest needs
        // the client's room to exist first.
        online.begin({true, "", relay.url(), false});
        ASSERT_TRUE(
            pollUntil([&] { return online.phase() == OnlineSession::Phase::Waiting; }, pump));
        peer.send(proto::JoinRoom{proto::codeFromText(online.roomCode())});
    } else {
        peer.send(proto::CreateRoom{});
        auto created = peer.expect<proto::RoomCreated>(pump);
        ASSERT_TRUE(created);
        online.begin({false, proto::codeText(created->code), relay.url(), false});
    }
    ASSERT_TRUE(peer.expect<proto::PeerJoined>(pump));
    // Ours says who it is first, as it would to a game of its own build.
    auto payload = peer.expect<proto::Payload>(pump);
    ASSERT_TRUE(payload);
    auto theirs = online::read(payload->bytes);
    ASSERT_TRUE(theirs && std::holds_alternative<online::Hello>(*theirs));
    EXPECT_EQ(std::get<online::Hello>(*theirs).protocol, online::kGameProtocol);
    EXPECT_EQ(std::get<online::Hello>(*theirs).buildId, buildId());

    online::Hello hello;
    hello.protocol = c.peerProtocol;
    hello.buildId = c.peerSameBuild ? buildId() : "a-build-of-another-day";
    hello.seed = 7;
    peer.send(proto::Payload{online::write(hello)});
    // Waits for whatever follows the three opening phases, so a start and a refusal both end the
    // wait and the checks below tell them apart.
    ASSERT_TRUE(pollUntil(
        [&] {
            return online.phase() != OnlineSession::Phase::Handshake &&
                   online.phase() != OnlineSession::Phase::Waiting &&
                   online.phase() != OnlineSession::Phase::Connecting;
        },
        pump));

    if (!*c.refusal) {
        EXPECT_EQ(online.phase(), OnlineSession::Phase::Playing) << online.notice();
        EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::twoPlayer);
        return;
    }
    EXPECT_EQ(online.phase(), OnlineSession::Phase::Ended);
    const std::string& notice = online.notice();
    // Where the builds are the same, both build strings are equal and one mention satisfies both;
    // only HostRefusesAnotherBuild needs two different ids in the notice.
    for (const std::string& said : {std::string(c.refusal), std::string("build ") + hello.buildId,
                                    "build " + buildId(), std::string("both need the same build")})
        EXPECT_NE(notice.find(said), std::string::npos) << "'" << said << "' not in: " << notice;
    // The player is told on the menu they are sent back to, and the log says it was refused.
    ASSERT_TRUE(pollUntil(
        [&] { return engine.scenes().activeSceneName() == scene_names::mainMenu; }, pump));
    step(online);
    GameObject* label = engine.scene().find(object_names::onlineNoticeLabel);
    ASSERT_TRUE(label) << "no notice on the menu";
    ASSERT_TRUE(label->getComponent<Text>());
    EXPECT_EQ(label->getComponent<Text>()->text, notice);
    EXPECT_NE(eventLog().find(std::string("\"what\":\"") + event_names::onlineRefused + "\""),
              std::string::npos)
        << eventLog();
    // It left the room: the other end hears so from the relay.
    EXPECT_TRUE(peer.expect<proto::PeerLeft>(pump));
}

// The refusal texts hold the peer's protocol as a literal: kGameProtocol + 1 reads as 2 because
// kGameProtocol is 1, so raising the constant means changing these texts. HostRefusesAnotherBuild
// keeps the protocols equal, which leaves the build as the only difference.
const HandshakeCase kCases[] = {
    {"SameBuildPlays", true, online::kGameProtocol, true, ""},
    {"HostRefusesAnotherProtocol", true, online::kGameProtocol + 1, true, "(game protocol 2)"},
    {"GuestRefusesAnotherProtocol", false, online::kGameProtocol + 1, true, "(game protocol 2)"},
    {"HostRefusesAnotherBuild", true, online::kGameProtocol, false, "(game protocol 1)"},
    {"GuestRefusesAnOlderProtocol", false, 0, true, "(game protocol 0)"},
};
INSTANTIATE_TEST_SUITE_P(Peers, OnlineHandshake, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace rs::test
