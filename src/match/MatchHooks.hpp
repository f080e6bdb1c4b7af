#pragma once

namespace rs {

class Transform;

// What the match controller drives in the parts of a fight scene that sit above it. Each is
// implemented by the component named, and linked by the scene builder.

// The fight camera (FightCamera): once the mode is known, the fighters it follows. In the
// one-player mode the Blue root is the bot's.
class FighterFollower {
public:
    virtual void followFighters(int mode, Transform* redRoot, Transform* blueRoot) = 0;

protected:
    ~FighterFollower() = default;
};

// The bot driver (BotDriver): started at the release, restarted on a resume.
class OpponentDriver {
public:
    virtual void startFight() = 0;
    // Drops the loops a pause stopped (and what they held down) and starts them afresh.
    virtual void restartAfterPause() = 0;

protected:
    ~OpponentDriver() = default;
};

// The in-game settings panel (SettingsPanel): filled from the store when it opens, written
// back when it closes.
class SettingsForm {
public:
    virtual void showStoredSettings() = 0;
    virtual void storeSettings() = 0;

protected:
    ~SettingsForm() = default;
};

}  // namespace rs
