#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "fighter/CommandTap.hpp"
#include "match/MatchController.hpp"
#include "platform/app/EventLog.hpp"
#include "platform/core/System.hpp"
#include "scenes/OnlineMessages.hpp"
#include "scenes/PoseHash.hpp"

namespace rs {

class GameObject;
class MessageConnection;

// One online match through the relay, in lockstep on the command stream: the host plays
// Red, the guest Blue. Each frame t of the match a side sends its own side's command for
// frame t + d, and frame t runs only once both sides' commands for it are in (frameReady,
// the application's gate); so both ends run the same frames on the same commands. d, in
// frames of 1/60 s, follows the measured round trip between 2 and 8. Pause requests ride
// on the commands and are made at the same frame at both ends. Every second each side
// sends its pose hash; a difference ends the match at both ends.
//
// As a CommandTap it sits before whatever tapped the fighters first (the recorder), so the
// recording holds the commands the match was played on.
class OnlineSession : public System, public CommandTap {
public:
    enum class Phase {
        Idle,        // no online match
        Connecting,  // to the relay, then making or joining the room
        Waiting,     // the host's room is made; nobody has joined yet
        Handshake,   // paired: the two games' hellos
        Playing,     // the match, in lockstep
        Over,        // the match ended in the winner scene
        Ended,       // stopped early (see notice())
    };
    struct Options {
        bool host = true;
        std::string code;  // the guest's room code
        std::string relayUrl;
        // A run with nobody at the screen: quit when the match stops early, and run no
        // frame before the match starts.
        bool unattended = false;
    };

    static constexpr int kMinDelay = 2, kMaxDelay = 8;
    static constexpr char kDefaultRelay[] = "ws://127.0.0.1:8030";
    // The relay the menu's ONLINE uses (--relay, or the relay's own default).
    std::string menuRelay = kDefaultRelay;
    static constexpr double kFrame = 1.0 / 60.0;

    explicit OnlineSession(Engine& engine);
    ~OnlineSession() override;

    void begin(Options options);
    // Leaves the match (a player backing out of the lobby or the fight).
    void leave();

    // The application's gate: services the connection and says whether the next frame may run.
    bool frameReady();
    // Online frames are always a fixed 1/60 s at both ends.
    std::optional<double> frameTime() const;

    Phase phase() const { return phase_; }
    const std::string& roomCode() const { return code_; }
    // What the player is told: where the lobby stands, or why the match stopped.
    const std::string& notice() const { return notice_; }
    int delay() const { return delay_; }

    void pollInput() override;
    void afterUpdate() override;
    void afterSceneUnload() override;
    void afterSceneLoad() override;
    void applicationQuit() override;

    FighterCommand pass(Side side, const FighterCommand& live) override;

private:
    using Clock = std::chrono::steady_clock;

    Options options_;
    Phase phase_ = Phase::Idle;
    std::unique_ptr<MessageConnection> conn_;
    std::string code_, notice_;
    Side mine_ = Side::Red;
    bool peerHello_ = false, helloSent_ = false, peerGone_ = false, starting_ = false;
    online::Hello agreed_;
    // The match.
    uint32_t frame_ = 0, nextToSend_ = 0;
    int delay_ = kMinDelay;
    PerSide<std::map<uint32_t, uint8_t>> commands_;
    FighterCommand live_;
    online::PauseBits pending_ = online::PauseBits::None;
    bool applying_ = false;
    MatchController* controller_ = nullptr;
    CommandTap* next_ = nullptr;
    GameObject* waitingLabel_ = nullptr;
    GameObject* pauseSettings_ = nullptr;
    PoseHash hash_;
    std::map<uint32_t, uint64_t> ownChecks_, peerChecks_;
    // Timing.
    Clock::time_point lastRelayPing_{}, lastPeerPing_{}, lastHeard_{}, lastDraw_{}, pingFrom_{};
    uint64_t pingFromUs_ = 0;
    std::optional<Clock::time_point> stallSince_;
    bool stallSaid_ = false;
    std::deque<double> roundTrips_;

    void service();
    void handleRelay(std::span<const uint8_t> bytes);
    void handleGame(const online::Message& m);
    void sendGame(const online::Message& m);
    void sendHello();
    void startMatch();
    void receiveCommands(const online::Commands& c);
    void receiveCheck(uint32_t frame, uint64_t hash, bool ours);
    void noteRoundTrip(double seconds);
    void applyPauses();
    bool pauseGate(MatchController::PauseRequest r);
    void sendCommands();
    void showWaiting(bool on);
    void stop(const char* what, const std::string& message, bool toMenu);
    void log(const char* what, std::vector<EventLog::Field> fields = {});
};

}  // namespace rs
