/*
 * Reads the command line into an Options and holds the help text. A loop takes the words from left
 * to right and stops at the first bad one with a message. Checks and defaults that depend on
 * several options wait until the loop is over, so the order of the options does not matter to
 * them. Selectors, settings values and files are only stored here; the runner checks them.
 */
#include "app/Options.h"

#include <charconv>
#include <sstream>

namespace orv {

// Written by hand: the defaults and limits in it must be changed together with Options.h and
// parseOptions.
const char* usage() {
    return R"(orvella: the game.

  orvella                       play in a window (starts at the "Menu" scene)
  orvella --check-scenes        load every scene and template, report every problem
  orvella --headless [options]  run without window, GPU or sound device

Headless options:
  --scene NAME          scene to start with (default Menu)
  --seconds T           how long to run, in seconds of frames (default 10, at most 1e6)
  --dt S                frame time in seconds (default 1/60, at most 1; 1e8 frames at most)
  --seed N              seed of the game's random draws
  --settings PATH       settings file (default: a fresh store kept in memory)
  --set KEY=VALUE       write a settings key before the scene starts, repeatable;
                        VALUE with a decimal point is a float, else an integer
  --dump-settings       print the whole settings store as JSON after the run
  --input FILE          input script, one event a line: TIME COMMAND ARGS
  --trace SELECTORS     comma-separated: NAME.active, NAME.position, PATH.Field
                        (PATH is NAME/Type or Type); one JSON line per sample
  --trace-every S       seconds between trace lines (default: every frame)
  --bot ROUTE           a bot plays "Scene" from the wake-up and escapes by ROUTE
                        (door, car, pipe, robot, or any); prints one JSON line at
                        the end (default --scene Scene, --seconds 3600)
  --help                this text
The windowed game also takes --settings PATH.
)";
}

namespace {
// Accepts "nan" and "inf" as from_chars does; the caller's range check turns them away.
bool number(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// For messages: a stream prints six significant digits, so the limit of a million reads "1e+06"
// and 1/60 reads "0.0166667".
std::string number(double d) {
    std::ostringstream os;
    os << d;
    return os.str();
}
}  // namespace

// On failure, out keeps what was read before the bad word, so it should not be used then.
bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    bool sceneGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next word whatever it looks like, even one that starts with dashes, and moves
        // i past it so the loop does not read it as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--check-scenes") o.checkScenes = true;
        else if (a == "--dump-settings") o.dumpSettings = true;
        else if (a == "--scene") {
            if (!value(o.scene)) return false;
            sceneGiven = true;
        } else if (a == "--seconds" || a == "--dt" || a == "--trace-every") {
            double d;
            if (!value(v)) return false;
            // --trace-every shares the limit of --seconds, and both may be 0. --dt may not,
            // because the run's length is divided by it.
            const double most = a == "--dt" ? maxFrameTime : maxRunSeconds;
            // Written so that NaN fails too.
            if (!number(v, d) || !(d >= 0 && d <= most) || (a == "--dt" && d == 0)) {
                error = a + ": '" + v + "' is not a number of seconds " +
                        (a == "--dt" ? "above 0" : "from 0") + " and at most " + number(most);
                return false;
            }
            (a == "--seconds" ? o.seconds : a == "--dt" ? o.dt : o.traceEvery) = d;
            // Remembered apart from the value, so that an explicit "--seconds 10" is not taken for
            // the default when a bot plays.
            if (a == "--seconds") o.secondsGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            uint64_t s;
            // Read as an unsigned 64-bit number: a minus sign, a fraction or a value past the
            // range is refused.
            auto r = std::from_chars(v.data(), v.data() + v.size(), s);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "--seed: '" + v + "' is not a whole number";
                return false;
            }
            o.seed = s;
        } else if (a == "--settings") {
            if (!value(v)) return false;
            o.settings = v;
        } else if (a == "--input") {
            if (!value(v)) return false;
            o.input = v;
        } else if (a == "--set") {
            if (!value(v)) return false;
            // The first '=' divides, so "a=b=c" gives key "a" and value "b=c". An empty value
            // passes here, but applySetting refuses it.
            size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set: expected KEY=VALUE, got '" + v + "'";
                return false;
            }
            o.set.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--bot") {
            if (!value(o.bot)) return false;
            if (o.bot != "door" && o.bot != "car" && o.bot != "pipe" && o.bot != "robot" && o.bot != "any") {
                error = "--bot: '" + o.bot + "' is not door, car, pipe, robot or any";
                return false;
            }
        } else if (a == "--trace") {
            if (!value(v)) return false;
            std::stringstream ss(v);
            // Empty pieces are dropped, so a trailing comma does no harm, and a repeated --trace
            // adds to the list.
            for (std::string sel; std::getline(ss, sel, ',');)
                if (!sel.empty()) o.trace.push_back(sel);
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    // After the loop, so "--scene X --bot door" and the reverse order give the same result.
    if (!o.bot.empty()) {
        if (!sceneGiven) o.scene = "Scene";
        if (!o.secondsGiven) o.seconds = botSeconds;
    }
    // dt is above 0 here, by its default or by the check in the loop. A million seconds at 1/60
    // make 6e7 frames and pass; at 0.001 they make 1e9 and are refused.
    if (o.seconds / o.dt > maxFrames) {
        error = "--seconds " + number(o.seconds) + " at --dt " + number(o.dt) + " is more than " + number(maxFrames) +
                " frames";
        return false;
    }
    return true;
}

}  // namespace orv
