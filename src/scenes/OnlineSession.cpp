/*
 * Plays one fight on two machines by exchanging commands through a relay. begin opens the
 * connection, handleRelay moves the phases from room to handshake, and startMatch loads the fight
 * once the peer's hello fits. From then on frameReady drains the network and holds a frame until
 * commands_ has both sides' bytes for frame_. pollInput and pass play those bytes; afterUpdate
 * sends this side's input for a later frame, feeds the pose hash and advances frame_. afterUpdate
 * must come last in a frame, since it erases the commands the others read.
 */
#include "scenes/OnlineSession.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "fighter/PlayerFighter.hpp"
#include "names/EventNames.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/math/Random.hpp"
#include "platform/net/MessageConnection.hpp"
#include "platform/net/RelayProtocol.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/MatchRecorder.hpp"
#include "scenes/MenuUi.hpp"

namespace rs {

namespace proto = relay_protocol;
namespace keys = settings_keys;
namespace ev = event_names;
namespace fields = event_fields;
using namespace std::chrono_literals;

namespace {
// Both sides' commands for the first frames are empty: the first ones anybody sends are
// for this frame.
constexpr uint32_t kFirstSent = OnlineSession::kMinDelay;
// A stall longer than this is shown on the screen.
constexpr auto kStallShown = 300ms;
// The peer has left: what it sent before it went still arrives for a moment.
constexpr auto kPeerGoneGrace = 500ms;
// Nothing at all from the peer for this long, mid-match: it is taken as gone.
constexpr auto kPeerSilent = 4s;
constexpr auto kRelayPingEvery = 1s;  // well inside the relay's idle timeout
constexpr auto kPeerPingEvery = 250ms;
constexpr auto kFirstPingAfter = 500ms;
// At one ping every 250 ms this is about two seconds of history, so a single slow trip keeps the
// delay raised for about that long.
constexpr size_t kRoundTripsKept = 8;
constexpr uint32_t kCheckEvery = 60;  // frames between pose checks: a second
// A peer's command further ahead than this is not lockstep.
constexpr uint32_t kAheadLimit = 4 * OnlineSession::kMaxDelay;

online::PauseBits bitsOf(MatchController::PauseRequest r) {
    using R = MatchController::PauseRequest;
    return r == R::Pause    ? online::PauseBits::Pause
           : r == R::Resume ? online::PauseBits::Resume
                            : online::PauseBits::Escape;
}

}  // namespace

OnlineSession::OnlineSession(Engine& engine) : System(engine) {}

// Defined here because the header only forward-declares MessageConnection, and destroying the
// unique_ptr needs the complete type.
OnlineSession::~OnlineSession() = default;

// Resets the lobby's state only; the per-match state (frames, commands, hashes, stall) is reset in
// startMatch. The host has no room code until the relay answers with RoomCreated.
void OnlineSession::begin(Options options) {
    options_ = std::move(options);
    mine_ = options_.host ? Side::Red : Side::Blue;
    phase_ = Phase::Connecting;
    notice_ = "connecting to the relay";
    code_ = options_.host ? "" : options_.code;
    peerHello_ = helloSent_ = peerGone_ = starting_ = false;
    roundTrips_.clear();
    delay_ = kMinDelay;
    conn_ = MessageConnection::open(options_.relayUrl);
    lastHeard_ = lastRelayPing_ = Clock::now();
    proto::Hello hello;
    hello.buildId = buildId();
    conn_->send(proto::write(hello));
}

// The Bye has to be queued before the close. Going to Idle also lifts the frame gate, so the game
// runs on at its own pace.
void OnlineSession::leave() {
    if (phase_ == Phase::Idle) return;
    if (phase_ == Phase::Playing || phase_ == Phase::Handshake) sendGame(online::Bye{});
    if (conn_) conn_->close();
    phase_ = Phase::Idle;
}

std::optional<double> OnlineSession::frameTime() const {
    if (phase_ == Phase::Playing) return kFrame;
    return std::nullopt;
}

void OnlineSession::log(const char* what, std::vector<EventLog::Field> extra) {
    auto* events = engine().system<EventLog>();
    if (!events) return;
    std::vector<EventLog::Field> f{EventLog::str(fields::what, what)};
    f.insert(f.end(), extra.begin(), extra.end());
    events->write(ev::online, f);
}

// Wraps a game message in the relay's Payload envelope; handleRelay takes it off again at the
// other end. Without a connection the message is dropped silently.
void OnlineSession::sendGame(const online::Message& m) {
    if (!conn_) return;
    conn_->send(proto::write(proto::Payload{online::write(m)}));
}

// Returns true when the next frame may run. Outside Playing the lobby screens run freely, but an
// unattended run is held until the match starts. During the match the answer depends only on
// whether both sides' commands for frame_ are in, so a late command delays a frame and is never
// replaced by a guess.
bool OnlineSession::frameReady() {
    if (phase_ == Phase::Idle) return true;
    service();
    switch (phase_) {
        case Phase::Connecting:
        case Phase::Waiting:
        case Phase::Handshake:
            return !options_.unattended;
        case Phase::Playing:
            break;
        default:
            return true;
    }
    uint32_t f = frame_;
    if (commands_.red.count(f) && commands_.blue.count(f)) {
        // Ending the stall also clears stallSaid_ through showWaiting, so the next stall is
        // announced and logged afresh.
        if (stallSince_) showWaiting(false);
        stallSince_.reset();
        return true;
    }
    auto now = Clock::now();
    if (!stallSince_) stallSince_ = now;
    auto stalled = now - *stallSince_;
    if (stalled >= kStallShown && !stallSaid_) {
        stallSaid_ = true;
        showWaiting(true);
        log(ev::onlineStall, {EventLog::num(fields::atFrame, f)});
    }
    // The screen would otherwise keep the frame before the stall, without the notice.
    if (stallSaid_ && now - lastDraw_ > 100ms) {
        // Limits redraws during a stall to about ten a second, however often the gate is polled.
        lastDraw_ = now;
        engine().renderOnly();
    }
    // Commands that arrived before the peer went are still played. With commands in up to frame
    // 103 when the Bye comes, frames 100 to 103 run, frame 104 stalls, and the match stops 500 ms
    // into that stall.
    if (peerGone_ && stalled >= kPeerGoneGrace)
        stop(ev::onlinePeerLeft, "the other player left the match", true);
    else if (now - lastHeard_ >= kPeerSilent)
        stop(ev::onlinePeerLeft, "no word from the other player for 4 s: the match is stopped",
             true);
    // stop may just have changed the phase; the hold is then lifted, so the game can go on without
    // the peer.
    return phase_ != Phase::Playing;
}

// Handles everything received before looking at the connection's state, so messages that came in
// ahead of a close still count.
void OnlineSession::service() {
    if (!conn_) return;
    while (auto m = conn_->receive()) handleRelay(*m);
    // A message handled above may have stopped the session, and a closed connection is then no
    // news.
    if (phase_ == Phase::Idle || phase_ == Phase::Ended) return;
    ConnectionState st = conn_->state();
    if (st == ConnectionState::Closed || st == ConnectionState::Failed) {
        std::string why = conn_->error().empty() ? "closed" : conn_->error();
        // After a finished match a closed connection is the normal end, so no error is shown.
        if (phase_ == Phase::Over) {
            phase_ = Phase::Idle;
            return;
        }
        // While still connecting the player stays on the current screen and reads the notice
        // there; later failures lead back to the main menu.
        if (phase_ == Phase::Connecting)
            stop(ev::onlineLost, "cannot reach the relay at " + options_.relayUrl + ": " + why,
                 false);
        else
            stop(ev::onlineLost, "the connection to the relay was lost (" + why + ")", true);
        return;
    }
    auto now = Clock::now();
    if (now - lastRelayPing_ >= kRelayPingEvery) {
        lastRelayPing_ = now;
        conn_->send(proto::write(proto::Ping{}));
    }
    // From a moment into the match: a trip timed across either end's loading of the fight
    // says nothing of the network.
    if (phase_ == Phase::Playing && now >= pingFrom_ && now - lastPeerPing_ >= kPeerPingEvery) {
        lastPeerPing_ = now;
        auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch());
        // The token is this end's own clock in microseconds. The peer only echoes it, so the two
        // clocks need not agree.
        sendGame(online::Ping{static_cast<uint64_t>(us.count())});
    }
}

// Drives the lobby: Welcome makes or joins the room, RoomCreated gives the host its code,
// PeerJoined starts the handshake, and Payload is passed on to handleGame. Bytes that cannot be
// read end the session.
void OnlineSession::handleRelay(std::span<const uint8_t> bytes) {
    proto::ReadResult r = proto::read(bytes);
    if (!r.ok()) {
        stop(ev::onlineLost,
             std::string("the relay sent a bad message (") + proto::readErrorName(r.error) + ")",
             true);
        return;
    }
    if (auto* w = std::get_if<proto::Welcome>(&r.message)) {
        (void)w;
        if (options_.host) {
            conn_->send(proto::write(proto::CreateRoom{}));
        } else if (proto::validCode(code_)) {
            // The guest stays in Connecting after this until PeerJoined arrives, so a refusal of
            // its code is reported as refused, not as a lost connection.
            conn_->send(proto::write(proto::JoinRoom{proto::codeFromText(code_)}));
        } else {
            stop(ev::onlineRefused, "no room can be called '" + code_ + "'", false);
        }
    } else if (auto* rc = std::get_if<proto::RoomCreated>(&r.message)) {
        code_ = proto::codeText(rc->code);
        phase_ = Phase::Waiting;
        notice_ = "room " + code_ + ": waiting for the other player";
        std::fprintf(stderr, "ringside: online room %s\n", code_.c_str());
        std::fflush(stderr);
        log(ev::onlineRoom, {EventLog::str(fields::code, code_)});
    } else if (std::get_if<proto::PeerJoined>(&r.message)) {
        phase_ = Phase::Handshake;
        notice_ = "the other player is here";
        lastHeard_ = Clock::now();
        sendHello();
    } else if (auto* p = std::get_if<proto::Payload>(&r.message)) {
        // Any payload counts as a sign of life, pings included, so a peer that is itself stalled
        // is not taken for gone.
        lastHeard_ = Clock::now();
        if (auto m = online::read(p->bytes))
            handleGame(*m);
        else
            stop(ev::onlineLost, "the other game sent a message this one cannot read", true);
    } else if (std::get_if<proto::PeerLeft>(&r.message)) {
        if (phase_ == Phase::Playing) {
            // What it sent before it went may still be on its way: the stall decides.
            peerGone_ = true;
        } else if (phase_ == Phase::Handshake || phase_ == Phase::Waiting) {
            stop(ev::onlinePeerLeft, "the other player left before the match began", true);
        }
    } else if (auto* e = std::get_if<proto::Error>(&r.message)) {
        stop(
            phase_ == Phase::Connecting ? ev::onlineRefused : ev::onlineLost,
            std::string("the relay refused: ") + e->reason + " (" + proto::errorName(e->code) + ")",
            phase_ != Phase::Connecting);
    }
}

// Both ends send a hello, but only the host's seed, speed and mass matter: handleGame copies them
// at the guest and leaves the host's agreed_ alone.
void OnlineSession::sendHello() {
    online::Hello h;
    h.buildId = buildId();
    if (options_.host) {
        // The match's random numbers and settings are the host's.
        h.seed = engine().random().next();
        SettingsStore* prefs = engine().hasPrefs() ? &engine().prefs() : nullptr;
        h.speed =
            prefs ? keys::positive(*prefs, keys::speed, keys::kSpeedDefault) : keys::kSpeedDefault;
        h.mass =
            prefs ? keys::positive(*prefs, keys::mass, keys::kMassDefault) : keys::kMassDefault;
        // The host keeps the very values it sends, so a later change to its stored settings cannot
        // part the two games.
        agreed_ = h;
    }
    sendGame(h);
    helloSent_ = true;
}

// Messages that do not fit the current phase are dropped, except pings, which are always answered.
// The peer sends its hello before any command, so with messages arriving in order this end is
// already in Playing when the first commands come.
void OnlineSession::handleGame(const online::Message& m) {
    if (auto* h = std::get_if<online::Hello>(&m)) {
        if (phase_ != Phase::Handshake) return;
        // Lockstep needs identical code at both ends, so the builds must match exactly, not just
        // the message protocol.
        if (h->protocol != online::kGameProtocol || h->buildId != buildId()) {
            stop(ev::onlineRefused,
                 "the other player runs build " + h->buildId + " (game protocol " +
                     std::to_string(h->protocol) + "), this game build " + buildId() +
                     " (game protocol " + std::to_string(online::kGameProtocol) +
                     "): both need the same build",
                 true);
            return;
        }
        if (!options_.host) {
            agreed_ = *h;
            agreed_.seed = h->seed;
        }
        // Each end starts on the other's hello without a further signal; the end that loads faster
        // simply waits in frameReady.
        startMatch();
    } else if (auto* c = std::get_if<online::Commands>(&m)) {
        if (phase_ == Phase::Playing) receiveCommands(*c);
    } else if (auto* pc = std::get_if<online::PoseCheck>(&m)) {
        if (phase_ == Phase::Playing) receiveCheck(pc->frame, pc->hash, false);
    } else if (auto* ping = std::get_if<online::Ping>(&m)) {
        sendGame(online::Pong{ping->token});
    } else if (auto* pong = std::get_if<online::Pong>(&m)) {
        auto us =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
        // Microseconds to seconds: a token of 5,000,000 answered at 5,048,000 gives 0.048 s.
        double rtt = (static_cast<double>(us.count()) - static_cast<double>(pong->token)) * 1e-6;
        // Leaves out impossible times, trips of ten seconds or more, and answers to pings sent
        // before this match's timing began.
        if (rtt >= 0 && rtt < 10 && pong->token >= pingFromUs_) noteRoundTrip(rtt);
    } else if (auto* bye = std::get_if<online::Bye>(&m)) {
        if (phase_ == Phase::Over || phase_ == Phase::Ended) return;
        // Agreement is already lost, so unlike a plain Bye this stops at once instead of playing
        // the commands that are left.
        if (bye->reason == online::Bye::Reason::Desync)
            stop(ev::onlineDesync,
                 "the two games no longer agree: the match is stopped (both recordings are kept)",
                 true);
        else if (phase_ == Phase::Playing)
            peerGone_ = true;
        else
            stop(ev::onlinePeerLeft, "the other player left before the match began", true);
    }
}

// Puts both ends in the same starting state: empty commands, a fresh hash, zero scores and the
// agreed settings, then the fight scene.
void OnlineSession::startMatch() {
    Engine& e = engine();
    phase_ = Phase::Playing;
    notice_.clear();
    frame_ = 0;
    nextToSend_ = kFirstSent;
    commands_ = {};
    // Frames 0 and 1 get empty commands on both sides. Nobody sends for them, so without these
    // entries the gate would never open.
    for (uint32_t f = 0; f < kFirstSent; ++f) commands_.red[f] = commands_.blue[f] = 0;
    live_ = {};
    pending_ = online::PauseBits::None;
    hash_ = PoseHash();
    ownChecks_.clear();
    peerChecks_.clear();
    stallSince_.reset();
    stallSaid_ = false;
    pingFrom_ = Clock::now() + kFirstPingAfter;
    pingFromUs_ = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(pingFrom_.time_since_epoch())
            .count());
    log(ev::onlineConnected, {EventLog::str(fields::seat, options_.host ? "host" : "guest"),
                              EventLog::str(fields::code, code_)});
    log(ev::onlineDelay, {EventLog::num(fields::frames, delay_)});
    if (e.hasPrefs()) {
        SettingsStore& prefs = e.prefs();
        prefs.setInt(keys::player, 2);
        prefs.setInt(keys::round, 0);
        prefs.setInt(keys::score1, 0);
        prefs.setInt(keys::score2, 0);
        // These overwrite what was stored at this end, so the fight starts from the same speed and
        // mass on both machines.
        prefs.setFloat(keys::speed, agreed_.speed);
        prefs.setFloat(keys::mass, agreed_.mass);
    }
    // Must be set before the load, which may run afterSceneUnload at once.
    starting_ = true;
    e.scenes().load(scene_names::twoPlayer);
    if (!e.inFrame()) e.scenes().performPending();
}

// Only the load made by startMatch reseeds. Later scenes of the same match carry on with the
// running generator, which lockstep keeps equal at both ends.
void OnlineSession::afterSceneUnload() {
    // Before the fight is built: whatever it draws at random is drawn alike at both ends.
    if (starting_) engine().random().setSeed(agreed_.seed);
}

// Runs after each scene load. The pointers into the old scene are cleared first, and then hooked
// up again only if this is a fight scene of a running match.
void OnlineSession::afterSceneLoad() {
    Engine& e = engine();
    controller_ = nullptr;
    waitingLabel_ = pauseSettings_ = nullptr;
    starting_ = false;
    const std::string& name = e.scenes().activeSceneName();
    if (phase_ == Phase::Playing && !isFightScene(name)) {
        if (name == scene_names::winner) {
            phase_ = Phase::Over;
        } else {
            // A player left the match for the menu.
            sendGame(online::Bye{});
            // Set without stop, so notice_ is still empty from startMatch and the menu shows no
            // message to the player who left.
            phase_ = Phase::Ended;
        }
        return;
    }
    if (phase_ == Phase::Playing) {
        controller_ = e.scene().findObjectOfType<MatchController>();
        if (!controller_) return;
        // Whatever tap was there is kept as the next in the chain. If it is this session already,
        // it is dropped, or pass would call itself without end.
        next_ = controller_->redFighter ? controller_->redFighter->commandTap : nullptr;
        if (next_ == this) next_ = nullptr;
        tapFighters(*controller_, this);
        controller_->pauseGate = [this](MatchController::PauseRequest r) { return pauseGate(r); };
        Scene& s = e.scene();
        GameObject& ui = menu_ui::canvas(s, "OnlineCanvas", 60);
        Text& t = menu_ui::label(s, object_names::onlineWaitingLabel, ui,
                                 "WAITING FOR THE OTHER PLAYER", 40, menu_ui::kGold);
        rectOf(t.gameObject()).place({0.5f, 0.5f}, {0, 120}, {900, 80});
        waitingLabel_ = &t.gameObject();
        waitingLabel_->setActive(false);
        return;
    }
    // How the last online match stopped, on the screen the player is sent back to.
    if (phase_ == Phase::Ended && !notice_.empty() && name == scene_names::mainMenu) {
        Scene& s = e.scene();
        GameObject& ui = menu_ui::canvas(s, "OnlineNoticeCanvas", 60);
        Text& t =
            menu_ui::label(s, object_names::onlineNoticeLabel, ui, notice_, 28, menu_ui::kGold);
        rectOf(t.gameObject()).place({0.5f, 0}, {0, 60}, {1200, 60});
    }
}

// Returns true to let a request through and false to hold it back. applying_ opens the gate for
// the calls made by applyPauses. With several requests before the next send, the last one replaces
// the others.
bool OnlineSession::pauseGate(MatchController::PauseRequest r) {
    if (phase_ != Phase::Playing || applying_) return true;
    // Held back: it goes out with the next command and is made at that command's frame.
    pending_ = bitsOf(r);
    return false;
}

void OnlineSession::pollInput() {
    if (phase_ != Phase::Playing || !controller_) return;
    applyPauses();
}

// Red's request first, then Blue's, at both ends alike.
void OnlineSession::applyPauses() {
    for (Side side : kBothSides) {
        auto it = commands_[side].find(frame_);
        if (it == commands_[side].end()) continue;
        // The top two bits of a command byte are the pause request, put there by sendCommands:
        // 0x85 >> 6 gives 2. pass masks the byte before it builds the fighter's command.
        auto bits = static_cast<online::PauseBits>(it->second >> 6);
        if (bits == online::PauseBits::None) continue;
        // Without this flag the call below would be held back by pauseGate and sent round again
        // instead of being carried out.
        applying_ = true;
        if (engine().hasPrefs()) {
            // Whatever was changed at one end, the match goes on with the agreed settings.
            engine().prefs().setFloat(keys::speed, agreed_.speed);
            engine().prefs().setFloat(keys::mass, agreed_.mass);
        }
        if (bits == online::PauseBits::Escape) {
            controller_->escapeGiven = true;
        } else {
            if (bits == online::PauseBits::Pause)
                controller_->pauseFight();
            else
                controller_->continueFight();
        }
        applying_ = false;
    }
}

// Swaps the live input for the agreed command of this frame. The own side's live input is only
// noted for sendCommands, so a player's own moves also come delay_ frames late, about 33 ms at a
// delay of 2. The next tap is given the command that is really played.
FighterCommand OnlineSession::pass(Side side, const FighterCommand& live) {
    FighterCommand c = live;
    if (phase_ == Phase::Playing) {
        if (side == mine_) live_ = live;
        auto it = commands_[side].find(frame_);
        c = it == commands_[side].end()
                ? FighterCommand{}
                : FighterCommand::fromBits(it->second & FighterCommand::kValidBits);
    }
    return next_ ? next_->pass(side, c) : c;
}

// Sends this side's commands up to frame_ + delay_, with no gap and no frame sent twice. At a
// steady delay that is one frame. If the delay rises from 2 to 4 at frame 10, frames 12, 13 and 14
// all go out with the current input. If it drops from 4 to 2 at frame 11, nothing is sent until
// frame 13, whose target 15 is the next one due.
void OnlineSession::sendCommands() {
    uint32_t target = frame_ + static_cast<uint32_t>(delay_);
    if (nextToSend_ > target) return;  // the delay went down: these frames are sent
    online::Commands out;
    out.first = nextToSend_;
    for (; nextToSend_ <= target; ++nextToSend_) {
        uint8_t b = live_.bits();
        // The pause request rides on the last frame only, so a batch of several frames does not
        // repeat it. When nothing is sent, pending_ waits for the next batch.
        if (nextToSend_ == target) {
            b |= static_cast<uint8_t>(static_cast<uint8_t>(pending_) << 6);
            pending_ = online::PauseBits::None;
        }
        // The same byte is stored here and sent, so both ends play identical commands for this
        // side.
        commands_[mine_][nextToSend_] = b;
        out.frames.push_back(b);
    }
    sendGame(out);
}

// The frames in a message are consecutive, starting at c.first. A peer may run ahead by its delay;
// with frame_ at 100, commands up to frame 132 are accepted.
void OnlineSession::receiveCommands(const online::Commands& c) {
    Side peer = opponentOf(mine_);
    for (size_t i = 0; i < c.frames.size(); ++i) {
        uint32_t f = c.first + static_cast<uint32_t>(i);
        if (f < frame_) continue;  // already run (cannot happen from a sound peer)
        if (f > frame_ + kAheadLimit) {
            stop(ev::onlineLost, "the other game ran too far ahead", true);
            return;
        }
        // emplace keeps the first command for a frame, so a repeated one cannot change it.
        commands_[peer].emplace(f, c.frames[i]);
    }
}

// Files a hash under its frame and compares once both sides' are in. Either end may reach the
// frame first, so both the local check and the peer's come through here, and whichever is second
// triggers the comparison.
void OnlineSession::receiveCheck(uint32_t frame, uint64_t hash, bool ours) {
    (ours ? ownChecks_ : peerChecks_)[frame] = hash;
    auto a = ownChecks_.find(frame);
    auto b = peerChecks_.find(frame);
    if (a == ownChecks_.end() || b == peerChecks_.end()) return;
    bool same = a->second == b->second;
    ownChecks_.erase(a);
    peerChecks_.erase(b);
    if (same) return;
    log(ev::onlineDesync, {EventLog::num(fields::atFrame, frame)});
    // Has to go out before stop, which closes the connection.
    sendGame(online::Bye{online::Bye::Reason::Desync});
    stop(ev::onlineDesync,
         "the two games no longer agree (frame " + std::to_string(frame) +
             "): the match is stopped (both recordings are kept)",
         true);
}

void OnlineSession::noteRoundTrip(double seconds) {
    roundTrips_.push_back(seconds);
    if (roundTrips_.size() > kRoundTripsKept) roundTrips_.pop_front();
    // The slowest recent trip, so jitter does not stall every other frame; a command must
    // be on its way for half a trip, and a frame of margin covers the wait for a frame.
    double worst = *std::max_element(roundTrips_.begin(), roundTrips_.end());
    // With a worst trip of 80 ms, half is 40 ms or 2.4 frames, rounded up to 3, plus 1 gives 4. A
    // 10 ms trip gives 1 + 1 = 2, and 300 ms gives 10, cut to 8. The ends may pick different
    // delays, since commands carry their frame numbers.
    int d = static_cast<int>(std::ceil(worst * 0.5 / kFrame)) + 1;
    d = std::clamp(d, kMinDelay, kMaxDelay);
    if (d == delay_) return;
    delay_ = d;
    if (phase_ == Phase::Playing)
        log(ev::onlineDelay, {EventLog::num(fields::frames, d),
                              EventLog::num(fields::roundTripMs, std::round(worst * 1000))});
}

// Closes a match frame: sends, feeds the hash, compares it now and then, drops the spent commands
// and counts up. Without a controller nothing is counted, so frame_ advances only with the fight.
void OnlineSession::afterUpdate() {
    if (phase_ != Phase::Playing || !controller_) return;
    // Each end shows its own player's buttons only.
    GameObject* other =
        mine_ == Side::Red ? controller_->blueTwoPlayerButtons : controller_->redTwoPlayerButtons;
    if (other && other->activeSelf()) other->setActive(false);
    // The pause panel's settings are each end's own, and some (clearing them all) would part
    // the two games: an online match plays on the agreed ones.
    if (!pauseSettings_) pauseSettings_ = engine().scene().find(object_names::pauseSettingsButton);
    if (pauseSettings_ && pauseSettings_->activeSelf()) pauseSettings_->setActive(false);
    sendCommands();
    // pass fills this again in the next frame; clearing it keeps old input from being sent twice
    // if pass is not called.
    live_ = {};
    hash_.add(engine().scene());
    // Checks fall on frames 59, 119, 179 and so on, the same at both ends because frame_ counts
    // alike.
    if ((frame_ + 1) % kCheckEvery == 0) {
        sendGame(online::PoseCheck{frame_, hash_.value()});
        receiveCheck(frame_, hash_.value(), true);
    }
    // The frame's commands are spent.
    for (Side side : kBothSides) commands_[side].erase(frame_);
    ++frame_;
}

void OnlineSession::showWaiting(bool on) {
    if (!on) stallSaid_ = false;
    if (waitingLabel_) waitingLabel_->setActive(on);
    if (on && options_.unattended)
        std::fprintf(stderr, "ringside: online: waiting for the other player\n");
}

// Ends the session early. The first reason wins: once Ended or Idle, later calls do nothing, so a
// close that follows cannot overwrite the notice.
void OnlineSession::stop(const char* what, const std::string& message, bool toMenu) {
    if (phase_ == Phase::Ended || phase_ == Phase::Idle) return;
    Phase was = phase_;
    // Set before the menu loads; afterSceneLoad would otherwise still see Playing and take this
    // for a player leaving.
    phase_ = Phase::Ended;
    notice_ = message;
    log(what, {EventLog::str(fields::message, message)});
    std::fprintf(stderr, "ringside: online: %s\n", message.c_str());
    std::fflush(stderr);
    if (conn_) conn_->close();
    Engine& e = engine();
    if (options_.unattended) {
        e.requestQuit();
        return;
    }
    // A match that reached the winner scene stays there even if the connection fails afterwards.
    if (toMenu && was != Phase::Over) {
        if (waitingLabel_) waitingLabel_->setActive(false);
        e.scenes().load(scene_names::mainMenu);
        if (!e.inFrame()) e.scenes().performPending();
    }
}

void OnlineSession::applicationQuit() {
    if (!conn_ || phase_ == Phase::Idle) return;
    if (phase_ == Phase::Playing) sendGame(online::Bye{});
    conn_->close();
#ifndef __EMSCRIPTEN__
    // Let what was queued (the last frames' commands) leave before the process does (the
    // browser's connection moves only between frames, and the page outlives the game).
    auto until = Clock::now() + 300ms;
    // The wait ends as soon as the connection is closed or failed, and after 300 ms at the latest,
    // so an unresponsive relay cannot hold up the exit.
    while (conn_->state() != ConnectionState::Closed && conn_->state() != ConnectionState::Failed &&
           Clock::now() < until)
        std::this_thread::sleep_for(5ms);
#endif
}

}  // namespace rs
