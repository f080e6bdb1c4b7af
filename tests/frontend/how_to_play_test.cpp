// How to play lists the controls of the input in use, in the real menu scene.
#include "GameWorld.hpp"
#include "fighter/KeyBindings.hpp"
#include "frontend/HowToPlayControls.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "platform/ui/Text.hpp"

namespace rs::test {

class HowToPlay : public GameWorld {};

// With no pad and no touch screen the keys show, as the player mapped them; a finger turns
// the text to the touch buttons, a key press back to the keys. Each input's lines name only
// its own controls.
TEST_F(HowToPlay, ShowsTheControlsOfTheLastInputTouched) {
    KeyBindings keys = KeyBindings::defaults();
    ASSERT_EQ(keys.bind(KeyAction::RedBack, Input::codeOf("q"), store).verdict,
              KeyBindings::Verdict::Bound);
    load(scene_names::mainMenu);
    Text* text = component<Text>("HowToPlayText");
    ASSERT_NE(text, nullptr);
    auto shows = [&](const char* what) { return text->text.find(what) != std::string::npos; };
    struct Step {
        const char* input;  // "key" or "finger"
        const char* present;
        const char* absent;
    } steps[] = {{"", "Keys: Q / C step", "Touch:"},
                 {"finger", "PUNCH LEFT and PUNCH RIGHT punch", "Keys:"},
                 {"key", "Escape pauses", "Touch:"},
                 {"finger", "The II button pauses", "Escape"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.input);
        if (std::string(s.input) == "finger") {
            feed.down(0, {5, 5});
            engine.runFrames(1);
            feed.up(0, {5, 5});
        } else if (std::string(s.input) == "key") {
            feed.key("m", true);
            engine.runFrames(1);
            feed.key("m", false);
        }
        engine.runFrames(1);
        EXPECT_TRUE(shows(s.present)) << text->text;
        EXPECT_FALSE(shows(s.absent)) << text->text;
        // The rules stay above whatever controls show.
        EXPECT_TRUE(shows("First to five")) << text->text;
    }
}

}  // namespace rs::test
