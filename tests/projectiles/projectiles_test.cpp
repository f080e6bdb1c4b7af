#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "names/TagNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "projectiles/EnemyProjectile.hpp"
#include "projectiles/Projectile.hpp"
#include "projectiles/TimedDestroy.hpp"

using namespace rs;

namespace {

// What a target heard: message names and the arrays that came with them.
struct Heard {
    std::string message;
    std::vector<float> info;
};

// Answers every bullet message the way a game outside the boxing one would.
struct Receiver : Component {
    std::vector<Heard> heard;
    int touches = 0;
    void onCollisionEnter(const Collision&) override { ++touches; }
    void awake() override {
        for (const char* m : {"DamageProcess", "Enemy_Damage_Process_Bullet",
                              "Enemy_Damage_Process_SniperBullet"}) {
            std::string name = m;
            receiveMessage(name, [this, name](std::span<const float> a) {
                heard.push_back({name, {a.begin(), a.end()}});
            });
        }
    }
};

// An effect template: an emitter and a one-second sound that plays when enabled.
GameObject& makeEffect(Scene& s, const char* name) {
    auto& o = s.createObject(name);
    o.addComponent<ParticleEmitter>();
    auto& src = o.addComponent<AudioSource>();
    src.clip = std::make_shared<AudioClip>("bang", std::vector<float>(44100, 0.1f));
    src.playOnAwake = true;
    o.addComponent<TimedDestroy>();
    return o;
}

// A real physics world without gravity: a bullet at the origin and, 3 m down +z, a 2 m
// target slab centred at height 1.6 with a Receiver. The bullet flies at 10 m/s.
class BulletWorld : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld& world = engine.addSystem<PhysicsWorld>();
    GameObject* bullet = nullptr;
    GameObject* target = nullptr;
    std::function<void(Scene&, GameObject&)> extra;

    template <class B>
    B& load(const std::string& targetTag, float speed = 10) {
        engine.time().fixedDeltaTime = 0.02f;
        engine.scenes().add("range", [this, targetTag](Scene& s) {
            auto& t = s.createObject("Target");
            t.tag = targetTag;
            t.transform().setPosition({0, 1.6f, 3});
            t.addComponent<BoxCollider>().size = {2, 2, 0.5f};
            t.addComponent<Receiver>();
            target = &t;
            auto& b = s.createObject("Bullet");
            b.transform().setPosition({0, 1.0f, 0});
            auto& rb = b.addComponent<Rigidbody>();
            rb.setUseGravity(false);
            rb.setMass(0.05f);
            b.addComponent<SphereCollider>().radius = 0.1f;
            auto& bc = b.addComponent<B>();
            bc.flightEffectPrefab = [](Scene& sc) -> GameObject& {
                return makeEffect(sc, "Trail");
            };
            bc.damageInfo = {11, 12, 0, 14, 15, 16, 17};
            bullet = &b;
            if (extra) extra(s, b);
        });
        EXPECT_TRUE(engine.scenes().loadNow("range"));
        bullet->getComponent<Rigidbody>()->setVelocity({0, 0, speed});
        return *bullet->getComponent<B>();
    }
    const std::vector<Heard>& heard() { return target->getComponent<Receiver>()->heard; }
    void seconds(double s) { engine.runFrames(static_cast<int>(s * 60 + 0.5)); }
};

struct TagCase {
    const char* tag;
    bool sniper;
    const char* message;  // null: nothing is sent
};

void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.tag << (c.sniper ? " (sniper)" : "");
}

class MermiTags : public BulletWorld, public ::testing::WithParamInterface<TagCase> {};

}  // namespace

TEST_P(MermiTags, FirstContactSendsTheDamageArrayToEnemiesOnlyAndHides) {
    const TagCase& c = GetParam();
    extra = [&](Scene&, GameObject& b) {
        auto* m = b.getComponent<Projectile>();
        m->isSniper = c.sniper;
        m->impactEffectPrefab = [](Scene& s) -> GameObject& { return makeEffect(s, "Impact"); };
    };
    auto& m = load<Projectile>(c.tag);
    seconds(1);
    EXPECT_TRUE(m.collided());
    EXPECT_FALSE(bullet->activeSelf()) << "hidden after its first contact";
    if (!c.message) {
        EXPECT_TRUE(heard().empty());
        return;
    }
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].message, c.message);
    // Entry 2 is the height of the contact (the bullet's flight line); the rest as set.
    ASSERT_EQ(heard()[0].info.size(), 7u);
    EXPECT_NEAR(heard()[0].info[2], 1.0f, 0.12f);
    for (int i : {0, 1, 3, 4, 5, 6}) EXPECT_EQ(heard()[0].info[i], 11 + i);
}

INSTANTIATE_TEST_SUITE_P(
    Bullets, MermiTags,
    ::testing::Values(TagCase{"Enemy", false, "Enemy_Damage_Process_Bullet"},
                      TagCase{"Kukla", false, "Enemy_Damage_Process_Bullet"},
                      TagCase{"Enemy_Ranged", false, "Enemy_Damage_Process_Bullet"},
                      TagCase{"Enemy_Sniper", false, "Enemy_Damage_Process_Bullet"},
                      TagCase{"Enemy_FlamerMan", false, "Enemy_Damage_Process_Bullet"},
                      TagCase{"Enemy_RocketMan", false, "Enemy_Damage_Process_Bullet"},
                      TagCase{"Enemy_Scientist", false, "Enemy_Damage_Process_Bullet"},
                      TagCase{"EnemyBoss", true, "Enemy_Damage_Process_SniperBullet"},
                      TagCase{"Enemy", true, "Enemy_Damage_Process_SniperBullet"},
                      TagCase{"Player", false, nullptr}, TagCase{"Untagged", true, nullptr},
                      TagCase{"enemy", false, nullptr},
                      TagCase{tag_names::redHand, false, nullptr}),
    [](const auto& p) { return std::string(p.param.tag) + (p.param.sniper ? "_AsSniper" : ""); });

TEST_F(BulletWorld, SniperImpactEffectWaitsHiddenThenShowsWhereTheBulletLanded) {
    extra = [](Scene&, GameObject& b) {
        auto* m = b.getComponent<Projectile>();
        m->isSniper = true;
        m->impactEffectPrefab = [](Scene& s) -> GameObject& { return makeEffect(s, "Impact"); };
    };
    auto& m = load<Projectile>("Enemy");
    engine.runFrames(1);
    ASSERT_NE(m.impactEffect, nullptr);
    ASSERT_NE(m.flightEffect, nullptr);
    EXPECT_FALSE(m.impactEffect->activeSelf());
    // The flight effect rides on the bullet.
    EXPECT_EQ(m.flightEffect->transform().parent(), &bullet->transform());
    seconds(1);
    ASSERT_TRUE(m.impactEffect->activeSelf());
    EXPECT_NEAR(m.impactEffect->transform().position().z, 3 - 0.25f - 0.1f, 0.25f);
    EXPECT_TRUE(m.impactEffect->getComponent<ParticleEmitter>()->isPlaying());
    EXPECT_TRUE(m.impactEffect->getComponent<AudioSource>()->isPlaying());
}

TEST_F(BulletWorld, ContactsBeginningInOneStepReachOnlyTheFirstObject) {
    // A second enemy right beside the first: the bullet, fat enough to touch both at once,
    // reports one hit.
    GameObject* second = nullptr;
    extra = [&](Scene& s, GameObject& b) {
        b.getComponent<SphereCollider>()->radius = 0.85f;
        auto& t = s.createObject("Target2");
        t.tag = "Enemy";
        t.transform().setPosition({1.0f, 1.6f, 3});
        t.addComponent<BoxCollider>().size = {0.5f, 2, 0.5f};
        t.addComponent<Receiver>();
        second = &t;
    };
    load<Projectile>("Enemy");
    target->transform().setPosition({-1.0f, 1.6f, 3});
    target->getComponent<BoxCollider>()->size = {0.5f, 2, 0.5f};
    seconds(1);
    size_t total = heard().size() + second->getComponent<Receiver>()->heard.size();
    EXPECT_EQ(total, 1u);
}

TEST_F(BulletWorld, BulletsHideAfterThreeSecondsAndCountAgainFromEachEnable) {
    auto& m = load<Projectile>("Enemy", 0);
    auto* rb = bullet->getComponent<Rigidbody>();
    engine.runGameSeconds(2.95);
    EXPECT_TRUE(bullet->activeSelf());
    engine.runGameSeconds(0.1);
    EXPECT_FALSE(bullet->activeSelf());

    // Reused: hidden 3 s after this enable. A disable in between cancels the old hide.
    bullet->setActive(true);
    engine.runGameSeconds(1);
    bullet->setActive(false);
    bullet->setActive(true);
    engine.runGameSeconds(2.5);
    EXPECT_TRUE(bullet->activeSelf()) << "the first enable's hide must not fire";
    engine.runGameSeconds(0.6);
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_FALSE(m.collided());

    // Switching the bullet itself off and on puts its body to sleep and wakes it.
    bullet->setActive(true);
    m.setEnabled(false);
    EXPECT_TRUE(rb->isSleeping());
    m.setEnabled(true);
    EXPECT_FALSE(rb->isSleeping());
}

TEST_F(BulletWorld, EnableSoundWaitsForTheFlightEffectCopy) {
    auto& m = load<Projectile>("Enemy", 0);
    // The scene's enable came before start: no copy yet, so nothing was played (no fault).
    EXPECT_EQ(m.flightEffect, nullptr);
    engine.runFrames(1);
    ASSERT_NE(m.flightEffect, nullptr);
    auto* sound = m.flightEffect->getComponent<AudioSource>();
    sound->stop();
    bullet->setActive(false);
    bullet->setActive(true);
    EXPECT_TRUE(sound->isPlaying());
    // With the sound switched off an enable stays silent.
    sound->stop();
    m.soundOn = false;
    bullet->setActive(false);
    bullet->setActive(true);
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(BulletWorld, EnemyBulletHitsThePlayerWithHalfTheHeight) {
    auto& b = load<EnemyProjectile>("Player");
    seconds(1);
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].message, "DamageProcess");
    EXPECT_NEAR(heard()[0].info[2], 0.5f, 0.06f);
    EXPECT_EQ(heard()[0].info[6], 17);
    EXPECT_FALSE(bullet->activeSelf());
    // A hide clears the contact flag for the next shot.
    EXPECT_FALSE(b.collided());
}

TEST_F(BulletWorld, EnemyBulletGoesDeafAfterTouchingAnythingElse) {
    // A light crate in the line of fire, then the player behind it.
    GameObject* crate = nullptr;
    extra = [&](Scene& s, GameObject& b) {
        b.getComponent<Rigidbody>()->setMass(5);
        auto& c = s.createObject("Crate");
        c.transform().setPosition({0, 1.0f, 1.5f});
        auto& crb = c.addComponent<Rigidbody>();
        crb.setUseGravity(false);
        crb.setMass(0.01f);
        c.addComponent<BoxCollider>().size = {0.3f, 0.3f, 0.3f};
        crate = &c;
    };
    auto& b = load<EnemyProjectile>("Player");
    seconds(0.25);
    EXPECT_TRUE(b.collided()) << "the crate was hit";
    EXPECT_TRUE(bullet->activeSelf());
    seconds(1.5);
    // It reached the player, but said nothing and flew on until its hide.
    EXPECT_GE(target->getComponent<Receiver>()->touches, 1);
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(bullet->activeSelf());
    engine.runGameSeconds(1.5);
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_TRUE(heard().empty());
    (void)crate;
}
