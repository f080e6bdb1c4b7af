/*
 * Sets up a camera, a floor plane, a red box and a line of text, with the title used twice: as the
 * box's object name and in the label.
 */
#include "scenes/PlaceholderScene.hpp"

#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"

namespace rs {

void buildPlaceholderScene(Scene& scene, const std::string& title) {
    auto& cam = scene.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 6, -14});
    cam.transform().lookAt(Vector3{0, 1, 0});

    auto& floor = scene.createObject("Floor");
    floor.addComponent<MeshRenderer>(PrimitiveType::Plane, Color(0.75f, 0.72f, 0.65f));
    floor.transform().setLocalScale({16, 1, 16});

    auto& marker = scene.createObject(title);
    marker.addComponent<MeshRenderer>(PrimitiveType::Box, Color::red());
    marker.transform().setPosition({0, 1, 0});
    // Two units tall around y = 1, the box spans y 0 to 2 and so stands on the floor at y = 0.
    marker.transform().setLocalScale({1.5f, 2, 1.5f});

    auto& canvas = createCanvas(scene, "Canvas");
    auto& label = createText(scene, "Title", canvas, "Ringside  \u00b7  " + title, 40);
    rectOf(label.gameObject()).place({0.5f, 0}, {0, 40}, {1000, 60});
}

}  // namespace rs
