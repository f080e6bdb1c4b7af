/*
 * Turns the process arguments into an AppOptions and builds the help text. The parser walks the
 * words from left to right, checks each flag's value as it is read, stores it, and stops at the
 * first error with a message for the user. Rules that join several flags are checked after the
 * walk, so they hold whatever order the flags come in. The number helpers accept a word only when
 * the whole of it is a number.
 */
#include "platform/app/CommandLine.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include "platform/core/FromChars.hpp"

namespace rs {

namespace {

// The parse must end exactly at the end of the string, so "12x" is refused rather than read as 12.
// After false, v must not be used.
bool parseInt(const std::string& s, int64_t& v) {
    auto [p, ec] = rs::fromChars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

// Seeds need their own parser, as their range reaches past the largest int64_t.
bool parseUnsigned(const std::string& s, uint64_t& v) {
    auto [p, ec] = rs::fromChars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

// NaN has to be refused here: every comparison with it is false, so it would slip past a caller's
// s < 0 test.
bool parseDouble(const std::string& s, double& v) {
    auto [p, ec] = rs::fromChars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v);
}

bool knownScene(const std::vector<std::string>& names, const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
}

}  // namespace

// Each scene name is quoted, so one with spaces in it still reads as a single name. With no scenes
// the text ends at "scenes:".
std::string usage(const std::vector<std::string>& sceneNames) {
    std::string u =
        "usage: ringside [options]\n"
        "  --scene NAME          start in scene NAME instead of the intro\n"
        "  --headless            no window, no audio device, fixed 1/60 s frames\n"
        "  --frames N            quit after N frames\n"
        "  --seconds S           quit after S seconds of real (frame) time\n"
        "  --until-scene NAME    quit when scene NAME has loaded\n"
        "  --autoplay red|blue|both  built-in drivers press those players' buttons\n"
        "  --script FILE         timed input: 'SECONDS key down|up KEY', 'SECONDS click OBJECT',\n"
        "                        'SECONDS pointer down|up OBJECT [FINGER]', 'SECONDS quit'\n"
        "  --events FILE|-       write game events as JSON lines\n"
        "  --settings PATH       settings file (default: the user's config folder)\n"
        "  --screenshot FILE     write the last rendered frame as PNG\n"
        "  --size WxH            window or render size in pixels (default 1280x720)\n"
        "  --seed N              seed of the game's random numbers\n"
        "  --replay FILE         play a recorded match back (with --headless: as fast as it\n"
        "                        can); the user's settings are left untouched\n"
        "  --online host|join CODE  play online through --relay: the host (Red) creates a\n"
        "                        room and prints its code, the guest (Blue) joins with it\n"
        "  --relay ws://HOST:PORT  the relay an online match (and the menu's ONLINE) goes\n"
        "                        through\n"
        "  --check               check the physics every frame (finite bodies inside the\n"
        "                        arena, joints holding); one error line a fault, exit 1\n"
        "  --check-figures FILE  --check, writing each frame's worst joint gap (m) and angle\n"
        "                        past a limit (degrees) to FILE, one line a frame\n"
        "  --help                this text\n"
        "scenes:";
    for (auto& n : sceneNames) u += " \"" + n + "\"";
    return u + "\n";
}

// On failure o still holds what the flags before the bad word stored, so it is not a usable
// result. A flag given twice keeps its last value. --help does not end the parsing: a bad flag
// after it still returns false.
bool parseCommandLine(int argc, const char* const* argv, const std::vector<std::string>& sceneNames,
                      AppOptions& o, std::string& error) {
    // Skips the program's name; with argc 0 the range is empty instead of starting past its end.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // numeric: a value such as -1 is a number, for the range check to answer.
        auto value = [&](std::string& v, bool numeric = false) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moves the loop on as well, so the value is not read again as a flag: in "--frames 60
            // --check" i goes from 0 to 1 here and the loop carries on at 2.
            v = args[++i];
            // "-1" and "-.5" count as numbers, so "--frames -1" gets the message with the allowed
            // range, while "--frames --check" is refused below as a missing value.
            bool negative = numeric && v.size() > 1 && v[0] == '-' &&
                            (std::isdigit(static_cast<unsigned char>(v[1])) || v[1] == '.');
            // A missing value must not swallow the next flag ("-" alone is standard output).
            if (v.empty() || (v.size() > 1 && v[0] == '-' && !negative)) {
                error = a + " needs a value, not '" + v + "'";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--check-figures") {
            if (!value(o.checkFigures)) return false;
            o.check = true;
        } else if (a == "--scene" || a == "--until-scene") {
            if (!value(v)) return false;
            if (!knownScene(sceneNames, v)) {
                error = "no scene is called \"" + v + "\"";
                return false;
            }
            (a == "--scene" ? o.scene : o.untilScene) = v;
        } else if (a == "--frames") {
            int64_t n;
            if (!value(v, true)) return false;
            // n is compared only once the parse has set it. Zero is a real limit and differs from
            // no limit, for which the optional stays empty.
            if (!parseInt(v, n) || n < 0) {
                error = "--frames takes a whole number of frames from 0 to " +
                        std::to_string(std::numeric_limits<int64_t>::max()) + ", not '" + v + "'";
                return false;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s;
            if (!value(v, true)) return false;
            if (!parseDouble(v, s) || s < 0) {
                error = "--seconds takes a number of seconds, 0 or more, not '" + v + "'";
                return false;
            }
            o.seconds = s;
        } else if (a == "--autoplay") {
            if (!value(v)) return false;
            if (v != "red" && v != "blue" && v != "both") {
                error = "--autoplay takes red, blue or both, not '" + v + "'";
                return false;
            }
            o.autoplay = v;
        } else if (a == "--script") {
            if (!value(o.scriptFile)) return false;
        } else if (a == "--events") {
            if (!value(o.eventsFile)) return false;
        } else if (a == "--settings") {
            if (!value(o.settingsPath)) return false;
        } else if (a == "--replay") {
            if (!value(o.replayFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return false;
        } else if (a == "--size") {
            if (!value(v, true)) return false;
            // Splits at the first x: "1280x720" gives 1280 and 720, while "800x600x2" fails
            // because "600x2" is not wholly a number. The limits are checked in 64 bits, before
            // the casts to int could cut anything off.
            auto x = v.find('x');
            int64_t w = 0, h = 0;
            if (x == std::string::npos || !parseInt(v.substr(0, x), w) ||
                !parseInt(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size takes WIDTHxHEIGHT, each from 16 to 8192, not '" + v + "'";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            o.sizeGiven = true;
        } else if (a == "--online") {
            if (!value(v)) return false;
            if (v == "join") {
                // A second call takes the word after join, so "--online join ABCD" uses up three
                // words. v keeps "join", which is stored below once the code has passed.
                if (!value(o.onlineCode)) return false;
                bool letters = !o.onlineCode.empty() && o.onlineCode.size() <= 16 &&
                               std::all_of(o.onlineCode.begin(), o.onlineCode.end(), [](char c) {
                                   // The cast is needed because isalpha and toupper are undefined
                                   // for a negative char, which a non-ASCII byte can be.
                                   return std::isalpha(static_cast<unsigned char>(c));
                               });
                if (!letters) {
                    error =
                        "--online join takes a room code of letters, not '" + o.onlineCode + "'";
                    return false;
                }
                // The code is kept in capitals, so abcd and ABCD give the same onlineCode.
                for (char& c : o.onlineCode)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            } else if (v != "host") {
                error = "--online takes host, or join and a room code, not '" + v + "'";
                return false;
            }
            o.online = v;
        } else if (a == "--relay") {
            if (!value(o.relayUrl)) return false;
            // rfind from position 0 can match only at the very start, which makes this a prefix
            // test. The host and port after the scheme are not checked here.
            if (o.relayUrl.rfind("ws://", 0) != 0 && o.relayUrl.rfind("wss://", 0) != 0) {
                error = "--relay takes ws://HOST:PORT, not '" + o.relayUrl + "'";
                return false;
            }
        } else if (a == "--seed") {
            uint64_t n;
            if (!value(v, true)) return false;
            if (!parseUnsigned(v, n)) {
                error = "--seed takes a whole number from 0 to " +
                        std::to_string(std::numeric_limits<uint64_t>::max()) + ", not '" + v + "'";
                return false;
            }
            o.seed = n;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // --relay alone names the relay the menu's ONLINE goes through.
    if (!o.online.empty() && o.relayUrl.empty()) {
        error = "--online needs --relay ws://HOST:PORT";
        return false;
    }
    if (!o.online.empty() && (!o.scene.empty() || !o.replayFile.empty())) {
        error = "--online plays the two-player fight: it takes no --scene or --replay";
        return false;
    }
    // A headless run opens no window, so there would be no rendered frame to write; SDL's
    // offscreen driver renders without showing one.
    if (o.headless && !o.screenshotFile.empty()) {
        error = "--screenshot needs rendering; use SDL_VIDEODRIVER=offscreen instead of --headless";
        return false;
    }
    return true;
}

}  // namespace rs
