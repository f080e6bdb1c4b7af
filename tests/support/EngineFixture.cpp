/*
 * Gives engine tests a private settings folder, a fixed physics step and a clock counted in whole
 * frames. The physics world joins the engine only when first asked for.
 */
#include "support/EngineFixture.hpp"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace rs::test {

TempFolder::TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ringside_XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("no temp folder under " + tmpl);
    path_ = tmpl;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineFixture::EngineFixture() {
    engine.setPrefs(&store);
    engine.time().fixedDeltaTime = kFixedStep;
}

EngineFixture::~EngineFixture() = default;

PhysicsWorld& EngineFixture::physics() {
    if (auto* w = engine.system<PhysicsWorld>()) return *w;
    return engine.addSystem<PhysicsWorld>();
}

void EngineFixture::loadScene(const std::string& name, SceneManager::Builder build) {
    // A name keeps its first builder; a later call with it ignores build.
    if (!engine.scenes().has(name)) engine.scenes().add(name, std::move(build));
    ASSERT_TRUE(engine.scenes().loadNow(name)) << name;
}

void EngineFixture::seconds(double s) {
    // Rounded, not truncated, so a quotient just under 30 still runs 30 frames.
    frames(static_cast<int>(std::lround(s / kFrame)));
}

}  // namespace rs::test
