#!/usr/bin/env python3
"""Menus opened from the keyboard stay open under Orca: Alt+И, Alt+Н and Alt alone then Down,
right after the window has the keyboard (while Настройки's items may still be being made) and later,
each menu still shown 0.4 s after its keys, as the X server has it (xwatch), until Escape.
The keyboard is Russian (setxkbmap ru), so that xdotool types И and Н on their own keys.

    OrcaMenuTest.py GAME [--runs N]

Exit 77 (skipped) where Orca or its desktop is missing.
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import MenuOpenings  # noqa: E402
import orca_session  # noqa: E402
import xwatch  # noqa: E402
from OrcaPlayTest import StartedDesktop  # noqa: E402

Failure = orca_session.Failure
# Each way four times, the first opening 0.2 s after the window has the keyboard.
WAYS = ["alt+i", "alt+n", "alt-down"] * 4


def StartOnRussianKeys(session, game):
    """The desktop with a Russian keyboard, Orca, then the game."""
    session.StartDesktop()
    subprocess.run(["setxkbmap", "-layout", "ru"], env=session.env, check=True)
    session.StartOrca()
    session.StartGame(game)


def Check(game):
    session = None
    watch = None
    try:
        session, _ = StartedDesktop(lambda s: StartOnRussianKeys(s, game))
        watch = xwatch.XWatch(session.env["DISPLAY"])
        MenuOpenings.ShownAndFocused(session, watch)
        time.sleep(0.2)
        for number, way in enumerate(WAYS):
            outcome, start, _, samples = MenuOpenings.Opening(session, watch, MenuOpenings.WAYS[way], 0.4)
            if outcome != "open":
                raise Failure("opening %d (%s): the menu %s; the X server showed:\n%s\nwork folder kept: %s"
                              % (number, way, "closed by itself" if outcome == "closed itself" else "never opened",
                                 "\n".join(MenuOpenings.Describe(samples, start)), session.work))
            MenuOpenings.CloseMenus(session, watch)
        shutil.rmtree(session.work, ignore_errors=True)
    finally:
        if watch:
            watch.Close()
        if session:
            session.Stop()


def main():
    missing = [tool for tool in ("setxkbmap", "xkbcomp") if not shutil.which(tool)]
    if missing:
        print("SKIP: the menus under Orca need %s (make test installs x11-xkb-utils)" % ", ".join(missing))
        return orca_session.SKIP
    return orca_session.RunChecks(Check, "every menu opened from the keyboard stayed open",
                                  "the menus opened from the keyboard are checked under Orca")[0]


if __name__ == "__main__":
    sys.exit(main())
