#!/usr/bin/env python3
"""make soak: whole games under AddressSanitizer and UndefinedBehaviorSanitizer.

Plays --games headless games of "Scene" in --jobs processes at once, each with
settings drawn from SETTINGS by its game number and --soak-seed, and prints a
table of how they ended. Exits 1 when a game crashed, hung, got stuck or left a
sanitizer report (a leak included); each such game is listed with the command
that plays it again.

The games are played by the bot (orvella --bot ROUTE).
"""
import argparse
import json
import os
import random
import re
import shlex
import shutil
import signal
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor, as_completed
from dataclasses import dataclass, field
from pathlib import Path

ROUTES = ["door", "car", "pipe", "robot", "any"]

# Every option that changes what is in the house or who hunts in it, with the
# values a player can give it. Game i plays route i mod 5 at difficulty
# (i / 5) mod 5, so that every route meets every difficulty; the rest is drawn.
SETTINGS = {
    "CURVERSION": [0, 1, 2],        # the layouts 1.0, 1.7, 1.8
    "Orvella": [0, 1],              # she hunts from day 1 (always from Extreme on)
    "Grandpa": [0, 1, 2],           # off, with his cane, with his shotgun
    "PresetChoosin": [0, 1, 2, 3, 4, 5, 6],  # in turn, drawn by the seed, or preset 1..5
    "Preset": [0, 1, 2, 3, 4],      # the preset before, for PresetChoosin 0
    "Extras": [0, 1],               # the extra content instead of a version's set
    "EL": [0, 1],                   # the extra locks
    "MoreTraps": [0, 1],            # the extra traps and the guard robot
    "PoisonTrap": [0, 1],
    "RoboDesigns": [0, 1],          # Orvella in the robot design
    "Textures": [0, 1],             # the nightmare textures
    "Dark": [0, 1],
    "Arachno": [0, 1],              # arachnophobia mode
    "FlashL": [0, 1],               # the flashlight
    "Holiday": [0, 1],              # the holiday present
}

# Lines of the sanitizers' logs, and what they make of a game.
SANITIZER_ERROR = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer)|runtime error:")
CRASH_ERROR = re.compile(r"ERROR: AddressSanitizer: (SEGV|BUS|FPE|ILL|ABRT|stack-overflow|deadly signal)")
LEAK_ERROR = re.compile(r"ERROR: LeakSanitizer")


@dataclass
class Game:
    number: int
    route: str
    seed: int
    settings: dict
    command: list
    outcome: str = ""      # escaped, gameover, stuck, timeout, hung, crash, sanitizer, leak, refused
    result: dict = field(default_factory=dict)
    exit_code: int = 0
    report: str = ""       # the first line that says what went wrong
    wall: float = 0.0

    def replay(self):
        return " ".join(shlex.quote(a) for a in self.command)


def draw_game(number, soak_seed, binary, routes, game_seconds):
    rng = random.Random(f"{soak_seed}:{number}")
    route = routes[number % len(routes)]
    settings = {"Diff": (number // len(routes)) % 5}
    settings.update({key: rng.choice(values) for key, values in SETTINGS.items()})
    seed = rng.randrange(1 << 31)
    command = [str(binary), "--headless", "--scene", "Scene", "--seed", str(seed), "--bot", route]
    for key, value in settings.items():
        command += ["--set", f"{key}={value}"]
    command += ["--seconds", str(game_seconds)]
    return Game(number, route, seed, settings, command)


def play(game, wall_seconds, out_dir):
    """Runs one game to its end or to the wall-clock limit and sorts out how it ended."""
    logs = out_dir / f"game-{game.number}"
    shutil.rmtree(logs, ignore_errors=True)
    logs.mkdir(parents=True)
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = f"log_path={logs}/asan:detect_leaks=1:abort_on_error=0:handle_abort=1"
    env["UBSAN_OPTIONS"] = f"log_path={logs}/ubsan:print_stacktrace=1:halt_on_error=1"
    # Each game keeps its settings in memory; the baked navigation is shared.
    env["XDG_CACHE_HOME"] = str(out_dir / "cache")
    env["XDG_DATA_HOME"] = str(logs / "data")
    start = time.monotonic()
    try:
        proc = subprocess.Popen(game.command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                                start_new_session=True, text=True, errors="replace")
    except OSError as e:  # e.g. the build relinks the game under a running soak
        game.outcome, game.report = "crash", f"could not start: {e}"
        return game
    try:
        out, err = proc.communicate(timeout=wall_seconds)
        hung = False
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        out, err = proc.communicate()
        hung = True
    game.wall = time.monotonic() - start
    game.exit_code = proc.returncode
    (logs / "stdout.txt").write_text(out)
    (logs / "stderr.txt").write_text(err)
    sanitizer_log = "".join(p.read_text(errors="replace") for p in sorted(logs.glob("*san.*"))) + err
    game.result = last_json_line(out)

    if hung:
        game.outcome = "hung"
        game.report = f"killed after {wall_seconds:.0f} s of wall time"
    elif CRASH_ERROR.search(sanitizer_log) or proc.returncode < 0:
        game.outcome = "crash"
        found = CRASH_ERROR.search(sanitizer_log)
        game.report = first_line_of(sanitizer_log, found) if found else f"killed by signal {-proc.returncode}"
    elif LEAK_ERROR.search(sanitizer_log):
        game.outcome = "leak"
        game.report = leak_summary(sanitizer_log)
    elif found := SANITIZER_ERROR.search(sanitizer_log):
        game.outcome = "sanitizer"
        game.report = first_line_of(sanitizer_log, found)
    elif proc.returncode != 0:
        game.outcome = "crash" if proc.returncode != 2 else "refused"
        game.report = (err.strip().splitlines() or [f"exit code {proc.returncode}"])[-1]
    elif game.result:
        game.outcome = game.result.get("outcome", "?")
        if game.result.get("route"):
            game.route = game.result["route"]
    else:
        game.outcome, game.report = "crash", "the game ended without the bot's line"
    if game.outcome in ("escaped", "gameover"):
        shutil.rmtree(logs, ignore_errors=True)
    return game


def last_json_line(out):
    for line in reversed(out.splitlines()):
        if line.startswith("{"):
            try:
                j = json.loads(line)
            except json.JSONDecodeError:
                continue
            if "outcome" in j:
                return j
    return {}


def first_line_of(text, match):
    line_start = text.rfind("\n", 0, match.start()) + 1
    line_end = text.find("\n", match.start())
    return text[line_start:line_end if line_end >= 0 else None].strip()


def leak_summary(text):
    m = re.search(r"SUMMARY: AddressSanitizer: .*leaked.*", text)
    return m.group(0) if m else "a leak"


FAILURES = ("crash", "sanitizer", "leak", "hung", "stuck", "timeout", "refused")


def table(games, started, jobs):
    counts = {}
    for g in games:
        counts[g.outcome] = counts.get(g.outcome, 0) + 1
    walls = sorted(g.wall for g in games)
    rows = [("games", len(games))]
    for route in ROUTES[:-1]:
        rows.append((f"escaped by the {route}", sum(1 for g in games if g.outcome == "escaped" and g.route == route)))
    rows.append(("game overs", counts.get("gameover", 0)))
    rows.append(("stuck (the bot gave up)", counts.get("stuck", 0)))
    rows.append(("timeouts (game time ran out)", counts.get("timeout", 0)))
    rows += [("hung (killed at the wall-clock limit)", counts.get("hung", 0)),
             ("crashes", counts.get("crash", 0)),
             ("leaks", counts.get("leak", 0)),
             ("sanitizer reports", counts.get("sanitizer", 0)),
             ("refused (exit code 2)", counts.get("refused", 0))]
    width = max(len(name) for name, _ in rows)
    print(f"\nsoak: {len(games)} games, the bot, "
          f"{jobs} at once, {time.monotonic() - started:.0f} s"
          + (f"; a game took {walls[len(walls) // 2]:.1f} s of wall time (median), {walls[-1]:.1f} s at most"
             if walls else ""))
    for name, n in rows:
        print(f"  {name:<{width}}  {n:>6}")
    failed = [g for g in games if g.outcome in FAILURES]
    for g in sorted(failed, key=lambda g: (FAILURES.index(g.outcome), g.number)):
        step = g.result.get("last_step", "")
        detail = g.report or (f"day {g.result.get('day')}, last step: {step}" if g.result else "")
        print(f"\n  {g.outcome} game {g.number} (seed {g.seed}): {detail}")
        print(f"    {g.replay()}")
    return 1 if failed else 0


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", default="build-asan/orvella", help="the sanitizer build's game")
    p.add_argument("--games", type=int, default=1000)
    p.add_argument("--jobs", type=int, default=os.cpu_count())
    p.add_argument("--soak-seed", type=int, default=1, help="draws every game's settings and seed")
    p.add_argument("--routes", default=",".join(ROUTES), help="the bot's routes to play, in turn")
    p.add_argument("--game-seconds", type=float, default=1800, help="game time before a game is a timeout")
    p.add_argument("--wall-seconds", type=float, default=1800, help="wall time before a game is killed as hung")
    p.add_argument("--out", default="build-asan/soak", help="logs of the games that failed")
    a = p.parse_args()

    binary = Path(a.binary)
    if not binary.exists():
        sys.exit(f"soak: no {binary}; build it with make soak")
    out_dir = Path(a.out).resolve()
    shutil.rmtree(out_dir, ignore_errors=True)
    (out_dir / "cache").mkdir(parents=True)
    routes = [r for r in a.routes.split(",") if r]
    games = [draw_game(i, a.soak_seed, binary.resolve(), routes, a.game_seconds)
             for i in range(a.games)]

    started = time.monotonic()
    done = []
    with ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        for finished in as_completed([pool.submit(play, g, a.wall_seconds, out_dir) for g in games]):
            g = finished.result()
            done.append(g)
            if g.outcome in FAILURES:
                print(f"soak: game {g.number}: {g.outcome}: {g.report or g.result.get('last_step', '')}",
                      flush=True)
            if len(done) % 50 == 0:
                print(f"soak: {len(done)}/{len(games)} games played", flush=True)
    sys.exit(table(done, started, a.jobs))


if __name__ == "__main__":
    main()
