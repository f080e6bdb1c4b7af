// Effect copies at hits: where they appear, what they hang on, how long they last.
#include "combat/FightWorld.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

namespace rs::test {

class Effects : public FightWorld {
protected:
    void SetUp() override {
        options.bot = true;
        options.live = false;
        load();
        frames(2);
        auto make = [](const char* name) {
            return [name](Scene& s) -> GameObject& { return s.createObject(name); };
        };
        for (HitDetector* c :
             {fx.redHits.head, fx.redHits.body, fx.blueHits.head, fx.blueHits.body}) {
            c->punchEffect = make("punchCopy");
            c->bloodEffect = make("bloodCopy");
        }
    }
    int count(const char* name) {
        int n = 0;
        for (auto& o : engine.scene().objects())
            if (o->name == name && !o->isDestroyed()) ++n;
        return n;
    }
    GameObject* first(const char* name) { return engine.scene().find(name); }
};

// Red struck: the punch copy sits at the hit point, on the struck part, for 2 s. The bot
// struck: the copy stands at the part's own position, loose. A fist out of a punch spawns
// nothing.
TEST_F(Effects, PunchCopies) {
    fistTo(*fx.red, false, at(fx.bot->parts[Part::Head]));
    fx.bot->fighting = true;
    frames(3);
    EXPECT_EQ(count("punchCopy"), 0) << "no punch flags, no effect";

    fx.red->inPunchRight1 = true;
    fistTo(*fx.red, false, at(fx.bot->parts[Part::Head]));
    frames(1);
    for (int i = 0; i < 3 && count("punchCopy") == 0; ++i) frames(1);
    ASSERT_GT(count("punchCopy"), 0);
    fx.red->inPunchRight1 = false;  // no further hits while the copy ages
    GameObject* botCopy = first("punchCopy");
    EXPECT_EQ(botCopy->transform().parent(), nullptr);
    EXPECT_LT(Vector3::distance(botCopy->transform().position(), at(fx.bot->parts[Part::Head])),
              1.0f);
    seconds(2.1);
    EXPECT_EQ(count("punchCopy"), 0) << "gone after 2 s";

    fx.red->fighting = true;
    fx.bot->rightFistHeld = true;
    fistTo(*fx.bot, false, at(fx.red->parts[Part::Head]));
    frames(1);
    for (int i = 0; i < 3 && count("punchCopy") == 0; ++i) frames(1);
    ASSERT_GT(count("punchCopy"), 0);
    fx.bot->rightFistHeld = false;
    GameObject* redCopy = first("punchCopy");
    ASSERT_NE(redCopy->transform().parent(), nullptr);
    EXPECT_EQ(&redCopy->transform().parent()->gameObject(), fx.red->parts[Part::Head]);
    EXPECT_LT(Vector3::distance(redCopy->transform().position(), fx.redHits.head->hitPosition),
              1.0f);
    EXPECT_LT(Vector3::distance(fx.redHits.head->hitPosition, at(fx.red->parts[Part::Head])), 1.0f)
        << "the hit point is where the fist met the head";
}

// A Red dead hit leaves blood for 4 s; the bot's dead hit leaves none.
TEST_F(Effects, BloodOnDeadHits) {
    LogCapture quiet;  // the decided round asks for a scene this test does not register
    fx.red->fighting = fx.bot->fighting = true;
    fx.bot->parts[Part::Head]->transform().setPosition({at(fx.bot->parts[Part::Head]).x, 0.3f, 0});
    frames(3);
    EXPECT_LT(control().sides[Side::Blue].health, 100);
    EXPECT_EQ(count("bloodCopy"), 0) << "the bot's dead hit spawns no blood";

    fx.red->parts[Part::Head]->transform().setPosition({at(fx.red->parts[Part::Head]).x, 0.3f, 0});
    frames(3);
    EXPECT_LT(control().sides[Side::Red].health, 0);
    EXPECT_GT(count("bloodCopy"), 0);
    seconds(3.9);
    EXPECT_GT(count("bloodCopy"), 0) << "still there just before 4 s";
    seconds(0.2);
    EXPECT_EQ(count("bloodCopy"), 0) << "gone after 4 s";
}

}  // namespace rs::test
