#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs::test {

constexpr float kG = 9.81f;

// Logs every contact callback of its object, in arrival order.
struct ContactLog : Component {
    struct Entry {
        bool trigger;
        std::string other;
        Collision collision;
        double time;
    };
    std::vector<Entry> entries;
    void onCollisionEnter(const Collision& c) override {
        entries.push_back({false, c.gameObject->name, c, time().fixedTime});
    }
    void onTriggerEnter(Collider& other) override {
        entries.push_back({true, other.gameObject().name, {}, time().fixedTime});
    }
    int count(bool trigger) const {
        int n = 0;
        for (auto& e : entries) n += e.trigger == trigger;
        return n;
    }
};

// A tiny physics scene: a world, a floor, boxes and spheres made outside any scene build
// (so each component wakes as it is added and its properties are set afterwards), and a
// clock that runs exactly one physics step per frame.
class PhysicsContext : public ::testing::Test {
protected:
    Engine e;
    PhysicsWorld& world = e.addSystem<PhysicsWorld>();

    void setStep(float dt) { e.time().fixedDeltaTime = dt; }

    // A static slab whose top face lies at y = top.
    GameObject& floor(float top = 0, float thickness = 1, const std::string& name = "floor") {
        GameObject& o = e.scene().createObject(name);
        auto& c = o.addComponent<BoxCollider>();
        c.size = {200, thickness, 200};
        o.transform().setPosition({0, top - thickness / 2, 0});
        return o;
    }
    GameObject& box(const Vector3& pos, const Vector3& size = {1, 1, 1}, float mass = 1,
                    const std::string& name = "box") {
        GameObject& o = e.scene().createObject(name);
        o.transform().setPosition(pos);
        o.addComponent<Rigidbody>().setMass(mass);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    GameObject& sphere(const Vector3& pos, float radius = 0.5f, float mass = 1,
                       const std::string& name = "sphere") {
        GameObject& o = e.scene().createObject(name);
        auto& rb = o.addComponent<Rigidbody>();
        o.addComponent<SphereCollider>().radius = radius;
        rb.setMass(mass);
        o.transform().setPosition(pos);
        return o;
    }
    // Runs whole physics steps covering the given game time.
    void simulate(double seconds) {
        float dt = e.time().fixedDeltaTime;
        int steps = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < steps; ++i) e.frame(dt);
    }
    static Rigidbody& rb(GameObject& o) { return *o.getComponent<Rigidbody>(); }
};

}  // namespace rs::test
