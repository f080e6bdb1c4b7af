/*
 * Lays out the lobby panel and the letter pad, and wires their buttons to one OnlineLobby
 * component. The component is made first because the button callbacks hold a reference to it, so
 * it must live as long as they can be clicked. Its panel and text pointers are filled in as each
 * panel is finished. Both panels start hidden, and the ONLINE button brings up the first through
 * open.
 */
#include "scenes/OnlineLobbyUi.hpp"

#include <string>

#include "names/ObjectNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/net/RelayProtocol.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/MenuUi.hpp"
#include "scenes/OnlineLobby.hpp"
#include "scenes/OnlineSession.hpp"

namespace rs {

using namespace menu_ui;
namespace names = object_names;

OnlineLobby& addOnlineLobby(Scene& s, GameObject& ui, GameObject& modePanel, Button& onlineButton,
                            bool tall) {
    GameObject& holder = s.createObject("OnlineLobby");
    auto& lobby = holder.addComponent<OnlineLobby>();
    lobby.modePanel = &modePanel;
    auto* session = s.engine().system<OnlineSession>();
    // The session's own relay setting wins; the default serves only when the engine has no
    // session.
    lobby.relayUrl = session ? session->menuRelay : OnlineSession::kDefaultRelay;
    onlineButton.onClick.addListener([&lobby] { lobby.open(); });

    const Vector2 at{0.5f, 0.5f};
    Panel& room = panel(s, names::onlinePanel, ui);
    rectOf(room.gameObject()).place(at, {0, 20}, {tall ? 640.0f : 600.0f, 460});
    Text& status = label(s, names::onlineStatusText, room.gameObject(), "", 30, kPale);
    rectOf(status.gameObject()).place({0.5f, 0}, {0, 20}, {560, 110});
    Button& create = button(
        s, names::onlineCreateButton, room.gameObject(), "CREATE", kGold,
        [&lobby] { lobby.create(); }, 34);
    inkLabel(s, names::onlineCreateButton);
    Button& join = button(
        s, names::onlineJoinButton, room.gameObject(), "JOIN", kBlue,
        [&lobby] { lobby.openJoin(); }, 34);
    Button& back = button(s, names::onlineBackButton, room.gameObject(), "BACK", kButton,
                          [&lobby] { lobby.back(); });
    // Each button starts 84 + 14 = 98 units after the last, at y 150, 248 and 346.
    float y = 150;
    for (Button* b : {&create, &join, &back}) {
        rectOf(b->gameObject()).place({0.5f, 0}, {0, y}, {400, kButtonHeight});
        y += kButtonHeight + 14;
    }
    room.gameObject().setActive(false);
    lobby.lobbyPanel = &room.gameObject();
    lobby.status = &status;

    // The letter pad: eight keys a row, the code above them, ERASE, GO and BACK below.
    Panel& pad = panel(s, names::onlineJoinPanel, ui);
    rectOf(pad.gameObject()).place(at, {0, 15}, {tall ? 680.0f : 760.0f, 410});
    Text& code = label(s, names::onlineCodeText, pad.gameObject(), "_____", 56, kGold);
    rectOf(code.gameObject()).place({0.5f, 0}, {0, 10}, {500, 72});
    // Eight keys and seven gaps must fit the pad: 8 * 74 + 7 * 8 = 648 of 680 units when tall, 8 *
    // 82 + 7 * 8 = 712 of 760 otherwise.
    const float keyW = tall ? 74 : 82, keyH = 62, gap = 8;
    std::string_view letters = relay_protocol::kCodeAlphabet;
    for (size_t i = 0; i < letters.size(); ++i) {
        // Each callback takes its own copy of the letter, since this variable ends with the loop
        // pass.
        char c = letters[i];
        std::string name = std::string(names::onlineLetterButtonPrefix) + c;
        Button& key = button(
            s, name, pad.gameObject(), std::string(1, c), kButton, [&lobby, c] { lobby.type(c); },
            32);
        // Subtracting 3.5 centres the eight columns. In the wide layout, letter 10 is column 2,
        // row 1: x = -1.5 * 90 = -135, y = 88 + 70 = 158.
        float col = static_cast<float>(i % 8), row = static_cast<float>(i / 8);
        rectOf(key.gameObject())
            .place({0.5f, 0}, {(col - 3.5f) * (keyW + gap), 88 + row * (keyH + gap)}, {keyW, keyH});
    }
    Button& erase = button(
        s, names::onlineEraseButton, pad.gameObject(), "ERASE", kButton,
        [&lobby] { lobby.erase(); }, 28);
    Button& go = button(
        s, names::onlineGoButton, pad.gameObject(), "GO", kGold, [&lobby] { lobby.join(); }, 32);
    inkLabel(s, names::onlineGoButton);
    // This BACK calls open, which returns to the lobby panel and keeps the session, while the
    // lobby's own BACK leaves it.
    Button& padBack = button(
        s, names::onlinePadBackButton, pad.gameObject(), "BACK", kButton,
        [&lobby] { lobby.open(); }, 28);
    float x = -230;
    for (Button* b : {&erase, &go, &padBack}) {
        // The row sits at 88 + 3 * 70 + 10 = 308, which leaves room for three rows of keys, or 24
        // letters; a longer alphabet would run into it.
        rectOf(b->gameObject())
            .place({0.5f, 0}, {x, 88 + 3 * (keyH + gap) + 10}, {210, kButtonHeight});
        x += 230;
    }
    pad.gameObject().setActive(false);
    lobby.joinPanel = &pad.gameObject();
    lobby.codeText = &code;
    return lobby;
}

}  // namespace rs
