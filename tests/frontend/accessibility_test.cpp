// The accessibility switches: each writes its own key at once, and the fight scenes build
// what the switches ask for (toned-down sparks and blood, marks on Blue and its HUD bars).
#include <string>

#include "fighter/BotFighter.hpp"
#include "fighter/HandContact.hpp"
#include "fighter/PlayerFighter.hpp"
#include "frontend/GameWorld.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/prefs/Accessibility.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Effects.hpp"

using namespace rs;

namespace {

class AccessibilitySwitches : public test::GameWorld {
protected:
    // Finds the label by the switch's name plus "Text", so the two object names have to change
    // together.
    std::string state(const std::string& sw) { return component<Text>(sw + "Text")->text; }
    // Counts hidden objects too, since it walks the scene's whole object list.
    int count(const std::string& name) {
        int n = 0;
        for (auto& o : engine.scene().objects())
            if (!o->isDestroyed() && o->name == name) ++n;
        return n;
    }
    // Looks at direct children only. Searching backwards from position 0 can match only at the
    // start of the name, so this is a prefix test.
    static int childMarks(const GameObject& o) {
        int n = 0;
        for (Transform* c : o.transform().children())
            if (c->gameObject().name.rfind("SideMark", 0) == 0) ++n;
        return n;
    }
};

TEST_F(AccessibilitySwitches, EachSwitchFlipsItsOwnKeyBothWays) {
    // The shake and rumble keys store the negative: their labels start at ON and the first press
    // writes 1, meaning off. Flash and marks start at OFF and the first press also writes 1,
    // meaning on. So the same written value goes with opposite labels.
    struct Case {
        const char* button;
        const char* key;
        const char* before;  // the label at the default
        int written;         // the key's value after one press
    } cases[] = {
        {object_names::shakeSwitch, Accessibility::kNoShakeKey, "ON", 1},
        {object_names::rumbleSwitch, Accessibility::kNoRumbleKey, "ON", 1},
        {object_names::flashSwitch, Accessibility::kReducedFlashingKey, "OFF", 1},
        {object_names::marksSwitch, Accessibility::kSideMarksKey, "OFF", 1},
    };
    load(scene_names::mainMenu);
    seconds(1.6);
    tap(object_names::settingsButton);
    tap(object_names::accessibilityButton);
    ASSERT_TRUE(shown(object_names::accessibilityPanel));
    ASSERT_FALSE(shown(object_names::settingsPanel));
    for (const Case& c : cases) {
        std::string other = std::string(c.before) == "ON" ? "OFF" : "ON";
        EXPECT_EQ(state(c.button), c.before) << c.button;
        tap(c.button);
        // The fallback of -1 tells a key that was never written apart from a stored 0.
        EXPECT_EQ(store.getInt(c.key, -1), c.written) << c.button;
        EXPECT_EQ(state(c.button), other) << c.button;
        tap(c.button);
        // The second press must write 0 explicitly; removing the key would read back as -1 and
        // fail.
        EXPECT_EQ(store.getInt(c.key, -1), 1 - c.written) << c.button;
        EXPECT_EQ(state(c.button), c.before) << c.button;
    }
    // Only the switch pressed changes.
    tap(object_names::flashSwitch);
    // The loop left each switch at its default, so one press on flash may change that field alone.
    // The read also turns the negative keys round: a stored 0 for no shake comes back as
    // cameraShake true.
    Accessibility a = Accessibility::read(store);
    EXPECT_TRUE(a.reducedFlashing && a.cameraShake && a.rumble && !a.sideMarks);
    tap(object_names::accessibilityBackButton);
    EXPECT_TRUE(shown(object_names::settingsPanel));
}

TEST_F(AccessibilitySwitches, ReducedFlashingTonesDownSparksFlashAndBlood) {
    struct Look {
        int sparks, blood;
        float flashSize, sparkAlpha;
    };
    auto look = [this](bool reduced) {
        Accessibility a;
        a.reducedFlashing = reduced;
        // The setting has to be in the store before the effects are built. No frame runs between
        // building them and reading their values, so the numbers compared are those they were
        // built with.
        a.write(store);
        load(scene_names::mainMenu);
        Scene& s = engine.scene();
        GameObject& punch = makePunchEffect(s);
        // The flash is expected as the first child of the punch effect, while the sparks sit on
        // the effect object itself. Putting another child in front would make this read the wrong
        // emitter.
        GameObject& blood = makeBloodEffect(s);
        auto* flash =
            punch.transform().children().front()->gameObject().getComponent<ParticleEmitter>();
        auto* sparks = punch.getComponent<ParticleEmitter>();
        return Look{sparks->bursts[0].count, blood.getComponent<ParticleEmitter>()->bursts[0].count,
                    flash->size.max, sparks->startColor.a};
    };
    Look full = look(false), reduced = look(true);
    EXPECT_EQ(full.sparks, 16);
    // Half of 16 is 8, so at most 7 sparks may remain; the next check keeps at least one so the
    // effect does not vanish.
    EXPECT_LT(reduced.sparks, full.sparks / 2);
    EXPECT_GE(reduced.sparks, 1);
    EXPECT_LT(reduced.blood, full.blood / 2);
    EXPECT_LT(reduced.flashSize, full.flashSize / 2);
    EXPECT_LT(reduced.sparkAlpha, full.sparkAlpha);
}

TEST_F(AccessibilitySwitches, SideMarksGoOnBlueAndTheBotAndBluesBarsOnly) {
    for (int mode : {1, 2})
        for (bool on : {false, true}) {
            Accessibility a;
            a.sideMarks = on;
            a.write(store);
            // Stored before the load so that the saved player mode agrees with the scene chosen on
            // the next line.
            store.setInt(settings_keys::player, mode);
            load(mode == 1 ? scene_names::singlePlayer : scene_names::twoPlayer);
            auto* gc = engine.scene().findObjectOfType<MatchController>();
            ASSERT_TRUE(gc && gc->redFighter);
            // Blue is the bot in mode 1 and the second player in mode 2. The casts bring both to
            // their common base, so the same checks serve either.
            FighterBody* blue = mode == 1 ? static_cast<FighterBody*>(gc->bot)
                                          : static_cast<FighterBody*>(gc->bluePlayer);
            ASSERT_TRUE(blue && blue->parts[Part::Root] && blue->leftHandContact &&
                        blue->rightHandContact);
            SCOPED_TRACE(std::to_string(mode) + (on ? " marked" : " plain"));
            // A marked Blue carries two marks on the root and one on each hand; with the switch
            // off there must be none.
            EXPECT_EQ(childMarks(*blue->parts[Part::Root]), on ? 2 : 0);
            EXPECT_EQ(childMarks(blue->leftHandContact->gameObject()), on ? 1 : 0);
            EXPECT_EQ(childMarks(blue->rightHandContact->gameObject()), on ? 1 : 0);
            // Red stays unmarked in both states, otherwise the marks would not tell the sides
            // apart.
            EXPECT_EQ(childMarks(*gc->redFighter->parts[Part::Root]), 0);
            EXPECT_EQ(count(object_names::blueBarMark), on ? 2 : 0);
            EXPECT_EQ(count(object_names::blueNameMark), on ? 2 : 0);
        }
}

}  // namespace

namespace {

// The drops each hit component keeps on its fighter are built with the scene.
TEST_F(AccessibilitySwitches, ReducedFlashingThinsTheFightersBloodDrops) {
    auto drops = [this](bool reduced) {
        Accessibility a;
        a.reducedFlashing = reduced;
        a.write(store);
        // Both settings must be stored before the load, because the drops are built with the
        // scene.
        store.setInt(settings_keys::player, 2);
        load(scene_names::twoPlayer);
        int n = 0, total = 0;
        for (auto& o : engine.scene().objects()) {
            const std::string& name = o->name;
            // Keeps names that end in "Blood" with something before it, so an object called just
            // "Blood" is passed over. The length test comes first because size() - 5 would wrap
            // round for shorter names.
            if (o->isDestroyed() || name.size() <= 5 || name.compare(name.size() - 5, 5, "Blood"))
                continue;
            if (auto* e = o->getComponent<ParticleEmitter>()) {
                ++n;
                total += e->bursts[0].count;
            }
        }
        // Reports directly when no emitter matched, for instance after the drops were renamed,
        // instead of leaving only a puzzling comparison of totals.
        EXPECT_GT(n, 0);
        return total;
    };
    int full = drops(false), reduced = drops(true);
    EXPECT_LT(reduced, full / 2);
}

}  // namespace
