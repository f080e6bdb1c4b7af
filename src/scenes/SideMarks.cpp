/*
 * Hangs white meshes on Blue's trunks and gloves as children of those parts, so they follow the
 * body without any update code. The choice is made once, when the caller asks for the marks; a
 * later change of the setting does not touch a fighter already built.
 */
#include "scenes/SideMarks.hpp"

#include "fighter/FighterBody.hpp"
#include "fighter/HandContact.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/prefs/Accessibility.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "scenes/FighterTuning.hpp"

namespace rs {

void addSideMarks(Scene& s, FighterBody& blue) {
    // The sizes come from a default FighterTuning, not from the body, so the marks fit a body
    // built with the same values.
    const FighterTuning t;
    const Color white{0.95f, 0.95f, 0.95f, 1};
    auto band = [&](GameObject& on, const char* name, const Vector3& at, const Vector3& size) {
        auto& o = s.createObject(name, &on.transform());
        o.transform().setLocalPosition(at);
        auto& m = o.addComponent<MeshRenderer>(PrimitiveType::Box, white);
        m.meshScale = size;
    };
    if (blue.parts[Part::Root]) {
        // Two stripes across the trunks, a little proud of the box so they show all round.
        const Vector3 r = t.rootSize;
        // Offsets are shares of the trunks' height: a stripe centred at 0.18 and 0.14 high covers
        // 0.11 to 0.25 above the middle, and its twin mirrors it below.
        for (float y : {-0.18f, 0.18f})
            band(*blue.parts[Part::Root], "SideMarkTrunks", {0, r.y * y, 0},
                 {r.x * 1.04f, r.y * 0.14f, r.z * 1.04f});
    }
    for (HandContact* hand : {blue.leftHandContact, blue.rightHandContact}) {
        if (!hand) continue;
        // A cuff band round the glove where it meets the forearm.
        auto& o = s.createObject("SideMarkGlove", &hand->gameObject().transform());
        o.transform().setLocalPosition({0, t.fistRadius * 0.55f, 0});
        o.addComponent<MeshRenderer>(PrimitiveType::Cylinder, white).meshScale =
            Vector3(t.fistRadius * 1.75f, t.fistRadius * 0.35f, t.fistRadius * 1.75f);
    }
}

void addSideMarksIfWanted(Scene& s, FighterBody& blue) {
    // hasPrefs() is tested first, so an engine without preferences is never asked for them and
    // Blue stays plain.
    Engine& e = s.engine();
    if (e.hasPrefs() && Accessibility::read(e.prefs()).sideMarks) addSideMarks(s, blue);
}

}  // namespace rs
