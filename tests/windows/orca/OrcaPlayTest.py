#!/usr/bin/env python3
"""A whole perfect game played by ear: Orca, started before the game as a blind player
would, reads the game aloud (its speech written to a log), and the keys pressed are
chosen only from what Orca said. Exit 77 (skipped) where Orca or its desktop is missing.

    OrcaPlayTest.py GAME [--runs N]

Afterwards it prints how long the pattern takes to say, measured with espeak-ng at
Orca's default rate, and fails if that is not shorter than the pattern is shown.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402

COLOURS = ["красный", "лаймовый", "синий", "жёлтый", "белый", "фиолетовый"]
PIECE = re.compile(r"^(\S+) .*, место (\d) из 6")
SHOWN_SECONDS = 8  # the easy level, the game's first
# Orca's default rate (50) is speech-dispatcher's rate 0, which its espeak-ng module
# speaks at espeak-ng's normal 170 words a minute; espeak-ng alone defaults to 175.
ORCA_DEFAULT_WPM = 170


Failure = orca_session.Failure
SKIP = orca_session.SKIP


def SpeechSeconds(text, wpm):
    with tempfile.NamedTemporaryFile(suffix=".wav") as out:
        subprocess.run(["espeak-ng", "-v", "ru", "-s", str(wpm), "-w", out.name, text], check=True)
        with wave.open(out.name) as sound:
            return sound.getnframes() / sound.getframerate()


class Player:
    """Plays from what Orca says: each key, then the utterances it brought."""

    def __init__(self, session, log):
        self.session = session
        self.log = log

    def Hear(self, accept, what, timeout=20):
        text, heard = self.session.WaitFor(accept, timeout, what)
        self.log.append(heard)
        return text, heard

    def Press(self, key, accept, what):
        self.session.Key(key)
        return self.Hear(accept, "%s after %s" % (what, key))

    def Piece(self, key):
        """Presses key and returns the focused piece Orca named: (colour, place)."""
        text, _ = self.Press(key, lambda t: PIECE.match(t), "a piece")
        colour, place = PIECE.match(text).groups()
        return colour, int(place)


def StartPlaying(session, game):
    """Orca, then the game in a folder of its own; returns the folder."""
    session.Start()
    workdir = os.path.join(session.work, "game")
    os.makedirs(workdir)
    open(os.path.join(workdir, "Record.txt"), "wb").close()  # the results file must exist
    session.StartGame(game, cwd=workdir)
    return workdir


def IsPattern(text):
    """Whether Orca said the six colours, in any order."""
    return sorted(c.strip(" .") for c in text.split(",")) == sorted(COLOURS)


def Colours(text):
    return [c.strip(" .") for c in text.split(",")]


def StartedDesktop(prepare):
    """A Russian desktop, as the game's own players have (Orca speaks Russian too), on which
    prepare(session) starts the game, until its Generate button is heard; returns the session
    and what prepare returned. Orca itself stalls before reading anything of the game in about
    one start of thirty on a loaded machine, at different steps of its own start: the desktop
    is then made again once, and the reason printed."""
    for attempt in (1, 2):
        session = orca_session.OrcaSession("ru_RU.UTF-8")
        try:
            prepared = prepare(session)
            session.WaitFor(lambda t: t.startswith("Сгенерировать"), 60, "the Generate button focused")
            return session, prepared
        except TimeoutError as error:
            session.Stop()
            if attempt == 2:
                raise TimeoutError("%s (work folder kept: %s)" % (error, session.work)) from error
            print("Orca read nothing of the game, starting the desktop again: %s" % error, flush=True)


def PlayOnce(game):
    log = []
    session = None
    try:
        session, workdir = StartedDesktop(lambda s: StartPlaying(s, game))
        player = Player(session, log)

        # Generate: the pattern takes the focus and Orca reads it at once, colours in order.
        said, heard = player.Press("space", IsPattern, "the pattern")
        pattern = Colours(said)
        pattern_speech = " ".join(heard[heard.index(next(h for h in heard if h.startswith("Образец"))):])

        # The pieces appear with the leftmost focused.
        colour, place = player.Hear(lambda t: PIECE.match(t), "the first piece", timeout=30)[0], None
        colour, place = PIECE.match(colour).groups()
        place = int(place)
        for wanted in range(1, 7):
            if place != wanted:
                raise Failure("expected to be on place %d, Orca said place %d" % (wanted, place))
            # Along to the right until Orca names the wanted colour, then bring it here by its digit.
            target = pattern[wanted - 1]
            while colour != target:
                colour, place = player.Piece("Right")
            if place != wanted:
                text, _ = player.Press(str(wanted), lambda t: PIECE.match(t), "the moved piece")
                colour, place = PIECE.match(text).groups()
                place = int(place)
                if (colour, place) != (target, wanted):
                    raise Failure("the digit moved %s to %d, not %s to %d" % (colour, place, target, wanted))
            if wanted < 6:
                colour, place = player.Piece("Right")

        player.Press("Tab", lambda t: t.startswith("Проверить размещение"), "the Check button")
        player.Press("Return", lambda t: "6 правильных" in t, "the score")
        player.Press("Return", lambda t: "Имя" in t, "the name field")
        session.Type("Orca")
        player.Press("Tab", lambda t: t.startswith("OK"), "the OK button")
        session.Key("Return")
        deadline = time.time() + 20
        record = b""
        while time.time() < deadline and not record:
            with open(os.path.join(workdir, "Record.txt"), "rb") as f:
                record = f.read()
            time.sleep(0.1)
        if not re.fullmatch(rb"Orca \d+\r\n", record):
            raise Failure("Record.txt holds %r" % record)
        return pattern_speech, log
    except (Failure, TimeoutError) as error:
        where = session.work if session else "none"
        raise Failure("%s\nheard, key by key:\n%s\nwork folder kept: %s" % (error, "\n".join(map(repr, log)), where))
    finally:
        if session:
            session.Stop()


def main():
    status, pattern_speech = orca_session.RunChecks(lambda game: PlayOnce(game)[0],
                                                    "a perfect game played from what Orca said",
                                                    "the game is played by ear")
    if status:
        return status
    if shutil.which("espeak-ng"):
        seconds = SpeechSeconds(pattern_speech, ORCA_DEFAULT_WPM)
        print("the pattern as Orca says it, %r: %.2f s at %d words a minute (%.2f s at espeak-ng's own 175)"
              % (pattern_speech, seconds, ORCA_DEFAULT_WPM, SpeechSeconds(pattern_speech, 175)))
        if seconds >= SHOWN_SECONDS:
            print("FAILED: the pattern takes %.2f s to say, but is shown for %d s" % (seconds, SHOWN_SECONDS))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
