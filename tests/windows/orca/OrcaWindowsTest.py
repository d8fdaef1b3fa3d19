#!/usr/bin/env python3
"""The menus, the About window and the help by ear: Orca, started before the game, reads
what a blind player meets there, and each check is made on what it said.

    OrcaWindowsTest.py GAME [--runs N]

- F10 opens Игра with its first item read; Right opens Настройки with its first item
  read, not the window behind; an option that is off is read "не отмечено", a level as
  a radio button, a submenu as one.
- О программе: the author's line is read, and Escape closes the window.
- Как играть (F1): the text takes the focus; Alt+Down reads the next heading, Down the
  next line, Alt+Up the heading before; Escape closes it.
Exit 77 (skipped) where Orca or its desktop is missing.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402

Failure = orca_session.Failure


class Listener:
    """Presses keys and waits for what Orca says to them."""

    def __init__(self, session):
        self.session = session
        self.log = []

    def Press(self, key, accept, what, timeout=20):
        """Presses key and waits until what Orca said since, taken together from the first
        utterance that starts as accept wants, satisfies accept; returns that text. Orca
        says a name and its states in one utterance or in two."""
        self.session.Key(key)
        heard = []
        deadline = time.time() + timeout
        while time.time() < deadline:
            heard += self.session.Spoken()
            for start in range(len(heard)):
                text = " ".join(heard[start:])
                if accept(text):
                    self.log.append((key, heard))
                    return text
            time.sleep(0.05)
        self.log.append((key, heard))
        raise TimeoutError("waited %gs for %s after %s; Orca said: %r" % (timeout, what, key, heard))


def Check(game):
    session = orca_session.OrcaSession("ru_RU.UTF-8")
    listener = Listener(session)
    try:
        session.Start()
        session.StartGame(game)
        session.WaitFor(lambda t: t.startswith("Сгенерировать"), 60, "the Generate button focused")
        press = listener.Press

        # The menus: the first item of each opened menu, options and choices with their states.
        press("F10", lambda t: t.startswith("Результаты"), "Игра's first item")
        press("Right", lambda t: t.startswith("Уровень сложности"), "Настройки's first item")
        press("Right", lambda t: t.startswith("Легкий") and "radio" in t, "the first level, a radio button")
        press("Down", lambda t: t.startswith("Средний") and "не" in t, "the second level, not chosen")
        press("Left", lambda t: t.startswith("Уровень сложности"), "the levels' submenu again")
        text = press("Down", lambda t: t.startswith("Вести историю игр"), "the history option")
        if "отмечено" not in text or "не отмечено" in text:
            raise Failure("the history option, on at first, was read %r" % text)
        for _ in range(8):
            text = press("Down", lambda t: bool(t.strip()), "the next item")
            if text.startswith("Менять местами"):
                break
        if not text.startswith("Менять местами") or "не отмечено" not in text:
            raise Failure("the swap option, off at first, was read %r" % text)
        press("Escape", lambda t: True, "the submenu closed")
        press("Escape", lambda t: True, "the menu closed")

        # About: the author is read; Escape closes it.
        press("F10", lambda t: t.startswith("Результаты"), "Игра's first item")
        press("Left", lambda t: t.startswith("Как играть"), "Помощь's first item")
        press("Down", lambda t: t.startswith("О программе"), "the About item")
        press("Return", lambda t: "Author: Tarvel" in t, "the author's line")
        press("Escape", lambda t: t.startswith("Сгенерировать"), "the game again after Escape")

        # The help by heading and by line.
        press("F1", lambda t: t.startswith("Как играть"), "the help's text focused")
        press("alt+Down", lambda t: t.startswith("Когда фишка на месте"), "the next heading")
        press("Down", lambda t: t.startswith("Фишка на месте"), "the next line")
        press("alt+Down", lambda t: t.startswith("Уровни сложности"), "the heading after")
        press("alt+Up", lambda t: t.startswith("Когда фишка на месте"), "the heading before")
        press("Escape", lambda t: t.startswith("Сгенерировать"), "the game again after Escape")
    except (Failure, TimeoutError) as error:
        raise Failure("%s\nheard, key by key:\n%s\nwork folder kept: %s"
                      % (error, "\n".join(map(repr, listener.log)), session.work))
    finally:
        session.Stop()


def main():
    return orca_session.RunChecks(Check, "the menus, About and the help read as expected",
                                  "the windows are read by ear")[0]


if __name__ == "__main__":
    sys.exit(main())
