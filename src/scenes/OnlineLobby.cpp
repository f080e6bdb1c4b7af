/*
 * Turns button presses and typed keys into calls on the online session, and shows how that session
 * stands. open, openJoin and back switch the panels, create and join begin a session, and update
 * reads the keys and the session's phase. The letters typed so far live in code_, which showCode
 * redraws after each edit. The session is looked up at each use, and without one nothing is begun.
 */
#include "scenes/OnlineLobby.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/net/RelayProtocol.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/OnlineSession.hpp"

namespace rs {

namespace proto = relay_protocol;

namespace {
constexpr int kBackspace = 8, kReturn = 13;
}

void OnlineLobby::open() {
    if (modePanel) modePanel->setActive(false);
    if (joinPanel) joinPanel->setActive(false);
    if (lobbyPanel) lobbyPanel->setActive(true);
    if (status) status->text = "Play a friend through the relay at\n" + relayUrl;
}

void OnlineLobby::create() {
    auto* session = engine().system<OnlineSession>();
    if (!session) return;
    // Any earlier session is left before a new one begins; join keeps the same order.
    session->leave();
    session->begin({true, "", relayUrl, false});
}

void OnlineLobby::openJoin() {
    code_.clear();
    showCode();
    if (lobbyPanel) lobbyPanel->setActive(false);
    if (joinPanel) joinPanel->setActive(true);
}

void OnlineLobby::type(char letter) {
    // Letters beyond the full length or outside the code alphabet are dropped.
    if (code_.size() < proto::kCodeLength &&
        proto::kCodeAlphabet.find(letter) != std::string_view::npos)
        code_ += letter;
    showCode();
}

void OnlineLobby::erase() {
    if (!code_.empty()) code_.pop_back();
    showCode();
}

void OnlineLobby::join() {
    auto* session = engine().system<OnlineSession>();
    // A code that validCode refuses leaves the pad open and the current session untouched.
    if (!session || !proto::validCode(code_)) return;
    session->leave();
    session->begin({false, code_, relayUrl, false});
    if (joinPanel) joinPanel->setActive(false);
    // update writes the status only while the lobby panel shows, so it has to be back on screen.
    if (lobbyPanel) lobbyPanel->setActive(true);
}

void OnlineLobby::back() {
    if (auto* session = engine().system<OnlineSession>()) session->leave();
    if (joinPanel) joinPanel->setActive(false);
    if (lobbyPanel) lobbyPanel->setActive(false);
    if (modePanel) modePanel->setActive(true);
}

void OnlineLobby::showCode() {
    if (!codeText) return;
    std::string shown = code_;
    while (shown.size() < proto::kCodeLength) shown += '_';
    codeText->text = shown;
}

void OnlineLobby::update() {
    Input& in = input();
    if (joinPanel && joinPanel->activeInHierarchy()) {
        // Letters are handled before Enter, so a last letter pressed in the same frame still
        // counts.
        for (char c : proto::kCodeAlphabet)
            if (in.getKeyDown(std::string_view(&c, 1))) type(c);
        if (in.getKeyDown(kBackspace)) erase();
        if (in.getKeyDown(kReturn)) join();
    }
    auto* session = engine().system<OnlineSession>();
    if (!session || !status || !lobbyPanel || !lobbyPanel->activeInHierarchy()) return;
    using P = OnlineSession::Phase;
    switch (session->phase()) {
        case P::Waiting:
            status->text = "ROOM " + session->roomCode() + "\nTell your friend this code";
            break;
        case P::Connecting:
        case P::Handshake:
        case P::Ended:
            // Without a notice the earlier text stays, such as the relay line from open.
            if (!session->notice().empty()) status->text = session->notice();
            break;
        default:
            break;
    }
}

}  // namespace rs
