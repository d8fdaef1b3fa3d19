#!/usr/bin/env python3
"""The statistics window by ear: Orca, started before the game, reads the window over a small
history of two players, made by the sample program in the test's own data folder, and each
check is made on what it said.

    OrcaStatisticsTest.py GAME HISTORY_SAMPLE [--runs N]

- Игра → Статистика opens with the player box read with its label and value.
- Down and Down again: each new player is read, then the figures' line of that player's
  games (their number as the history holds them).
- Tab to the period box, to the table; Down in the table reads the next row from its level;
  Tab leaves the table for the first chart, read with its description in words.
- Tab on to "Сохранить в CSV...", Enter, Enter in the file dialog: where the file was saved
  is read after the button, which has the focus again; the file holds the chosen player's
  games.
Exit 77 (skipped) where Orca or its desktop is missing.
"""
import os
import re
from csv import DictReader
import sqlite3
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402
from OrcaPlayTest import StartedDesktop  # noqa: E402
from OrcaWindowsTest import Listener  # noqa: E402

Failure = orca_session.Failure
PLAYERS = ["Аня", "Борис"]
GAMES = re.compile(r"Игр: (\d+)\.")


def Games(history, player, levelsOnly):
    """How many games the history holds of player: at the levels only, or training's too."""
    with sqlite3.connect("file:%s?mode=ro" % history, uri=True) as db:
        return db.execute("SELECT count(*) FROM games WHERE ifnull(player, name) = ?"
                          + (" AND mode = 'level'" if levelsOnly else ""), (player,)).fetchone()[0]


def StartOverHistory(session, game, sample):
    """A history of two players in the session's own data folder, Orca, then the game."""
    folder = os.path.join(session.env["XDG_DATA_HOME"], "velnor")
    os.makedirs(folder)
    history = os.path.join(folder, "history.sqlite")
    subprocess.run([sample, history, "30", str(len(PLAYERS))], check=True, stdout=subprocess.DEVNULL)
    session.Start()
    session.StartGame(game)
    return history


def Check(game, sample):
    listener = None
    session = None
    try:
        session, history = StartedDesktop(lambda s: StartOverHistory(s, game, sample))
        listener = Listener(session)
        press = listener.Press

        press("F10", lambda t: t.startswith("Результаты"), "Игра's first item")
        press("Down", lambda t: t.startswith("Статистика"), "the statistics item")
        press("Return", lambda t: "Игрок: Все игроки" in t, "the player box with its value")

        # Each player chosen is read, and then that player's figures.
        chosen = []
        for _ in PLAYERS:
            text = press("Down", lambda t: t.startswith("Игрок: ") and GAMES.search(t) is not None,
                         "the next player and the figures")
            player = text[len("Игрок: "):].split(" ")[0]
            if player not in PLAYERS or player in chosen:
                raise Failure("the player box was read %r after %r" % (text, chosen))
            chosen.append(player)
            said, held = int(GAMES.search(text).group(1)), Games(history, player, True)
            if said != held:
                raise Failure("%s's figures were read %r: %d games, the history holds %d" % (player, text, said, held))

        press("Tab", lambda t: t.startswith("Период: Всё время"), "the period box with its value")
        press("Tab", lambda t: "таблица" in t, "the table")
        press("Down", lambda t: t.startswith("Средний 6 с, "), "the table's second row from its level")
        press("Tab", lambda t: t.startswith("Угадано из 6") and "скользящее среднее" in t,
              "the score chart with its description, out of the table")

        for _ in range(4):
            text = press("Tab", lambda t: bool(t.strip()), "the next control")
            if text.startswith("Сохранить в CSV"):
                break
        if not text.startswith("Сохранить в CSV"):
            raise Failure("Tab from the charts came to %r, not the CSV button" % text)
        press("Return", lambda t: "Сохранить историю игр" in t, "the file dialog")
        csv = os.path.join(session.cwd, "velnor-history.csv")
        told = "История игр сохранена в %s" % csv
        press("Return", lambda t: "Сохранить в CSV" in t and t.endswith(told + "."),
              "the button again, then where the file was saved")
        # The games of the player chosen last, every one of them.
        with open(csv, encoding="utf-8", newline="") as saved:
            rows = list(DictReader(saved))
        if not rows or not {"played_at", "level", "score", "seconds", "name", "player"} <= rows[0].keys():
            raise Failure("the CSV file holds %r" % rows[:1])
        players = {row["player"] for row in rows}
        if players != {chosen[-1]} or len(rows) != Games(history, chosen[-1], False):
            raise Failure("the CSV file holds %d games of %s; the history holds %d of %s"
                          % (len(rows), players, Games(history, chosen[-1], False), chosen[-1]))
        press("Escape", lambda t: t.startswith("Сгенерировать"), "the game again after Escape")
    except (Failure, TimeoutError, OSError) as error:
        log = "\n".join(map(repr, listener.log)) if listener else ""
        raise Failure("%s\nheard, key by key:\n%s\nwork folder kept: %s"
                      % (error, log, session.work if session else "none"))
    finally:
        if session:
            session.Stop()


def main():
    return orca_session.RunChecks(Check, "the statistics window read as expected",
                                  "the statistics window is read by ear", programs=["history_sample"])[0]


if __name__ == "__main__":
    sys.exit(main())
