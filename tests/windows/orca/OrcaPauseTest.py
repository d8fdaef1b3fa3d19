#!/usr/bin/env python3
"""A pause, the right places and the answer by ear: under Orca (its speech written to a log)
a game is paused while its pattern is shown and while its pieces are arranged, each pause and
each resume heard; after a check with Настройки → Показывать ошибки on, every piece is
heard with the place it belongs in, and Игра → Показать ответ is heard as the pattern's
order. Each key waits for what Orca says, never for a time. Exit 77 (skipped) where Orca or
its desktop is missing.

    OrcaPauseTest.py GAME [--runs N]
"""
import argparse
import os
import re
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402
from OrcaPlayTest import PIECE, SKIP, Colours, Failure, IsPattern, Player, StartedDesktop  # noqa: E402

VERDICT = re.compile(r"^(?:на месте|не на месте, его место (\d))\.?$")
PAUSED = "Пауза."


def StartWithMistakesShown(session, game):
    """Orca, then the game with Настройки → Показывать ошибки on."""
    session.Start()
    settings = os.path.join(session.env["XDG_CONFIG_HOME"], "velnor")
    os.makedirs(settings)
    with open(os.path.join(settings, "velnor.conf"), "w") as conf:
        conf.write("[view]\nshowMistakes=true\n")
    session.StartGame(game)


def PlayOnce(game):
    log = []
    session = None
    try:
        session, _ = StartedDesktop(lambda s: StartWithMistakesShown(s, game))
        player = Player(session, log)

        pattern = Colours(player.Press("space", IsPattern, "the pattern")[0])
        # Paused while shown: the pause is said; resumed, the pattern is read again from its start.
        player.Press("p", lambda t: t.startswith(PAUSED), "the pause")
        again = Colours(player.Press("p", IsPattern, "the pattern again")[0])
        if again != pattern:
            raise Failure("the pattern resumed as %r, not %r" % (again, pattern))
        player.Hear(lambda t: PIECE.match(t), "the first piece", timeout=30)
        # Paused while arranging: resumed, the pieces have the focus again.
        player.Press("p", lambda t: t.startswith(PAUSED), "the pause while arranging")
        player.Press("p", lambda t: PIECE.match(t), "a piece after the pause")

        player.Press("Tab", lambda t: t.startswith("Проверить размещение"), "the Check button")
        player.Press("Return", lambda t: "правильных" in t, "the score")
        player.Press("Return", lambda t: t.startswith("Сгенерировать"), "the Generate button")

        # Each piece, from the left: in place, or the place its figure has in the pattern.
        key = "shift+Tab"
        for place in range(1, 7):
            # The piece and then its description, as Orca says them in one breath.
            verdict, heard = player.Press(key, lambda t: VERDICT.match(t), "piece %d and its verdict" % place)
            named = [t for t in heard if PIECE.match(t)]
            if not named:
                raise Failure("Orca said the verdict %r without its piece" % verdict)
            colour, said_place = PIECE.match(named[-1]).groups()
            if int(said_place) != place:
                raise Failure("expected place %d, Orca said %s" % (place, said_place))
            right = pattern.index(colour) + 1
            belongs = VERDICT.match(verdict).group(1)
            if (belongs is None) != (right == place) or (belongs is not None and int(belongs) != right):
                raise Failure("%s at place %d was said %r; its figure is at place %d" % (colour, place, verdict, right))
            key = "Right"

        # The menu opens on its first item; Orca names the menu first, or that item alone.
        player.Press("F10", lambda t: t.startswith(("Игра", "Результаты")), "the Game menu")
        player.Press("Up", lambda t: t.startswith("Показать ответ"), "the answer's item")
        text, _ = player.Press("Return", lambda t: t.startswith("ответ:"), "the answer")
        answer = [name.split()[0] for name in text[len("ответ:"):].strip(" .").split(", ")]
        if answer != pattern:
            raise Failure("the answer was said as %r, the pattern was %r" % (answer, pattern))
        return log
    except (Failure, TimeoutError) as error:
        where = session.work if session else "none"
        raise Failure("%s\nheard, key by key:\n%s\nwork folder kept: %s" % (error, "\n".join(map(repr, log)), where))
    finally:
        if session:
            session.Stop()


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("killed"))
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--runs", type=int, default=1)
    args = parser.parse_args()
    missing = orca_session.Missing()
    if missing:
        print("SKIP: this test listens to the game under Debian's Orca, and this machine lacks %s"
              % ", ".join(missing))
        return SKIP
    game = os.path.abspath(args.game)
    for run in range(1, args.runs + 1):
        try:
            PlayOnce(game)
        except Failure as error:
            print("run %d of %d FAILED: %s" % (run, args.runs, error))
            return 1
        print("run %d of %d: the pauses, the right places and the answer heard" % (run, args.runs), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
