#!/usr/bin/env python3
"""Opens the game's menus from the keyboard many times and counts the ones that close by
themselves: a menu that vanishes before any key asks it to is one a blind player's next
Down and Enter would miss, and choose in the window behind instead.

    MenuOpenings.py GAME [--orca] [--no-wm] [--bridge] [--games N] [--presses N]
                         [--ways alt+i,alt+n,alt-down] [--first 0.2,0.5,1,2] [--keep]

Each game is started afresh on a desktop of its own: Xvfb, a D-Bus session and the
accessibility bus, openbox unless --no-wm, Orca if --orca (else, with --bridge, Qt's
accessibility bridge forced on). Its first opening comes FIRST seconds after the window has
the keyboard (Настройки's items may still be being made then), the others a moment after the one
before was closed. The menus are watched on the X server itself (xwatch): an opening is
"open" when the menu is still shown WATCH seconds after the key, "closed itself" when it
was shown and is gone by then, "never" when none was shown. Prints each opening that did
not stay open with what the X server saw, the focus included, and Orca's window events
near it, then the counts.
"""
import argparse
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402
import xwatch  # noqa: E402

WAYS = {
    "alt+i": ["alt+Cyrillic_i"],      # Alt+И: Игра
    "alt+n": ["alt+Cyrillic_en"],     # Alt+Н: Настройки
    "alt-down": ["alt", "Down"],      # Alt alone, then Down opens Игра
    "f10": ["F10"],
}


def Args():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--orca", action="store_true")
    parser.add_argument("--no-wm", action="store_true")
    parser.add_argument("--bridge", action="store_true", help="Qt's accessibility bridge on without Orca")
    parser.add_argument("--games", type=int, default=5)
    parser.add_argument("--presses", type=int, default=20)
    parser.add_argument("--ways", default="alt+i,alt+n,alt-down")
    parser.add_argument("--first", default="0.2,0.5,1,2")
    parser.add_argument("--watch", type=float, default=0.4)
    parser.add_argument("--layout", default="", help="setxkbmap's layout, e.g. us,ru")
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--env", action="append", default=[], help="NAME=VALUE for the game")
    return parser.parse_args()


def OrcaEvents(path, start, seconds):
    """Orca's window, focus and showing events from start for a while, from its debug log
    (whose lines begin with the local time of day)."""
    if not os.path.exists(path):
        return []
    day = time.mktime(time.localtime(start)[:3] + (0, 0, 0, 0, 0, -1))
    found = []
    with open(path, errors="replace") as log:
        for line in log:
            match = re.match(r"(\d\d):(\d\d):(\d\d\.\d+) - EVENT MANAGER: (window:|object:state-changed:(showing|focused)|focus:)", line)
            if not match:
                continue
            at = day + int(match.group(1)) * 3600 + int(match.group(2)) * 60 + float(match.group(3))
            if start <= at <= start + seconds:
                found.append("  +%4.0f ms Orca: %s" % ((at - start) * 1000, line.split("EVENT MANAGER: ", 1)[1].strip()[:110]))
    return found


def ShownAndFocused(session, watch, wm=True):
    """Waits for the game's window to be shown, framed by the window manager and given the
    keyboard; returns when it was. Without a window manager nothing gives it the keyboard: the pointer is put on it,
    and the keys go where the pointer is."""
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Velnor$"],
                            env=session.env, check=True, capture_output=True, text=True, timeout=60).stdout.split()[0]
    if not wm:
        subprocess.run(["xdotool", "mousemove", "--window", window, "200", "200"], env=session.env, check=True)
        return time.time()
    # Qt gives its window the keyboard as it maps it; openbox's framing of it then takes the
    # keyboard away until openbox gives it back: only a framed window's keyboard stays.
    deadline = time.time() + 30
    while watch.Parent(int(window)) == watch.root or watch.Focus() != int(window):
        if time.time() > deadline:
            raise orca_session.Failure("the window was not framed and given the keyboard within 30 s (focus %#x)"
                                       % watch.Focus())
        time.sleep(0.01)
    return time.time()


def Opening(session, watch, keys, seconds):
    """Presses keys; returns the outcome and the samples of what the X server showed (the
    menus shown and the focus at each change, and each menu's mapping)."""
    before = watch.Popups()
    watch.Mapped()
    start = time.time()
    session.Key(*keys)
    pressed = time.time()
    samples = watch.Watch(seconds)
    still = len(samples[-1][1]) > len(before)
    shown = watch.Mapped()
    samples = sorted(samples + [(t, window, None) for t, window in shown], key=lambda sample: sample[0])
    outcome = "open" if still else ("closed itself" if shown else "never")
    return outcome, start, pressed, samples


def Describe(samples, start):
    """The samples of Opening, one line each."""
    lines = []
    for t, popups, focus in samples:
        if focus is None:
            lines.append("  +%4.0f ms menu %#x mapped" % ((t - start) * 1000, popups))
        else:
            lines.append("  +%4.0f ms menus shown %s, focus %#x" % ((t - start) * 1000, [hex(p) for p in popups], focus))
    return lines


def CloseMenus(session, watch):
    for _ in range(4):
        if not watch.Popups():
            break
        session.Key("Escape")
        deadline = time.time() + 2
        while watch.Popups() and time.time() < deadline:
            time.sleep(0.01)
    # The menu bar may still be in keyboard mode (a bare Alt): Escape leaves it.
    session.Key("Escape")
    time.sleep(0.15)


def main():
    args = Args()
    ways = args.ways.split(",")
    firsts = [float(f) for f in args.first.split(",")]
    counts = {}
    reports = []
    for game_number in range(args.games):
        session = orca_session.OrcaSession("ru_RU.UTF-8")
        if not args.orca and args.bridge:
            session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        watch = None
        try:
            session.StartDesktop(wm=not args.no_wm)
            if args.layout:
                subprocess.run(["setxkbmap", "-layout", args.layout], env=session.env, check=True)
            if args.orca:
                session.StartOrca()
            session.StartGame(os.path.abspath(args.game), extra_env=args.env)
            watch = xwatch.XWatch(session.env["DISPLAY"])
            seen = ShownAndFocused(session, watch, wm=not args.no_wm)
            first = firsts[game_number % len(firsts)]
            time.sleep(max(0.0, seen + first - time.time()))
            for press in range(args.presses):
                way = ways[(game_number + press) % len(ways)]
                outcome, start, pressed, samples = Opening(session, watch, WAYS[way], args.watch)
                key = (way, "first" if press == 0 else "later", outcome)
                counts[key] = counts.get(key, 0) + 1
                if outcome != "open":
                    lines = ["game %d press %d %s at %s (%.2fs after the window, first at %.1f): %s"
                             % (game_number, press, way, time.strftime("%H:%M:%S", time.gmtime(start))
                                + ".%03d" % (start % 1 * 1000), start - seen, first, outcome)]
                    lines += Describe(samples, start)
                    if args.orca:
                        lines += OrcaEvents(session.debugLog, start, args.watch)
                    reports.append("\n".join(lines))
                    print(reports[-1], flush=True)
                CloseMenus(session, watch)
                time.sleep(0.1)
            if args.orca and args.keep:
                print("orca log:", session.debugLog)
        finally:
            if watch:
                watch.Close()
            session.Stop()
            if not args.keep:
                import shutil
                shutil.rmtree(session.work, ignore_errors=True)
    print("\ncounts (way, first or later opening, outcome):")
    for key in sorted(counts):
        print("  %-10s %-6s %-14s %d" % (key + (counts[key],)))
    failed = sum(n for (way, when, outcome), n in counts.items() if outcome != "open")
    print("not open: %d of %d" % (failed, sum(counts.values())))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
