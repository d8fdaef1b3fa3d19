"""A private desktop with Debian's screen reader: Xvfb, openbox, a D-Bus session, the
accessibility bus and Orca, whose speech is written to a log instead of spoken.

Run alone it plays a few keys and prints what Orca said, for looking around:
    python3 orca_session.py GAME [--before] [--keys "space Tab Return"] [--wait 1.5]
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
NEEDED = ["Xvfb", "openbox", "dbus-daemon", "orca", "xdotool"]


def Missing():
    """The programs this desktop needs that are not installed."""
    missing = [tool for tool in NEEDED if not shutil.which(tool)]
    if not os.access(LAUNCHER, os.X_OK):
        missing.append(LAUNCHER)
    return missing


def OrcaCommand():
    """Orca's launcher without its one-per-user check, under the Python Orca is installed for
    (the one its launcher names), which may not be the one running this script."""
    launcher = shutil.which("orca")
    with open(launcher) as script:
        first = script.readline()
    python = first[2:].strip().split() if first.startswith("#!") else [sys.executable]
    return python + [os.path.join(HERE, "orca-launch.py")]


class OrcaSession:
    def __init__(self, language="C.UTF-8"):
        self.work = tempfile.mkdtemp(prefix="velnor-orca-")
        self.speechLog = os.path.join(self.work, "speech.jsonl")
        self.debugLog = os.path.join(self.work, "orca-debug.log")
        self.processes = []
        self.read = 0  # utterances already handed out by Next
        self.env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "WAYLAND_DISPLAY",
                     "QT_ACCESSIBILITY", "NO_AT_BRIDGE", "GTK_MODULES"):
            self.env.pop(name, None)
        home = os.path.join(self.work, "home")
        os.makedirs(home)
        self.env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                        XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                        XDG_RUNTIME_DIR=os.path.join(self.work, "run"), LANG=language, LANGUAGE="",
                        LC_ALL="", LC_MESSAGES="", VELNOR_SPEECH_LOG=self.speechLog, GTK_A11Y="none")
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        open(self.speechLog, "w").close()

    def _start(self, args, **kwargs):
        process = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=kwargs.pop("stdout", subprocess.DEVNULL),
                                   stderr=kwargs.pop("stderr", subprocess.DEVNULL), start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def Start(self):
        """The desktop, the buses and a running Orca that has said it is on."""
        self.StartDesktop()
        return self.StartOrca()

    def StartDesktop(self, wm=True):
        """Xvfb, a D-Bus session, openbox (unless not wm) and the accessibility bus, without a
        screen reader."""
        read, write = os.pipe()
        self._start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                    pass_fds=[write])
        os.close(write)
        with os.fdopen(read) as pipe:
            self.env["DISPLAY"] = ":" + pipe.readline().strip()
        bus = self._start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        if wm:
            self._start(["openbox", "--sm-disable"])
        self._start([LAUNCHER, "--launch-immediately"])
        time.sleep(0.5)

    def StartOrca(self):
        prefs = os.path.join(self.work, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        shutil.copy(os.path.join(HERE, "orca-customizations.py"), prefs)
        # Beside any other Orca of this user: the launcher's one-per-user check is left out.
        self.orca = self._start(OrcaCommand() + ["-u", prefs, "--debug-file", self.debugLog])
        # Its first words are "Screen reader on." in its own language; on a loaded machine
        # that takes a while.
        return self.WaitFor(lambda text: True, 90, "Orca to start")

    def StartGame(self, binary, cwd=None, extra_env=()):
        self.cwd = cwd or os.path.join(self.work, "game")
        os.makedirs(self.cwd, exist_ok=True)
        env = dict(self.env, **dict(item.split("=", 1) for item in extra_env))
        self.game = subprocess.Popen([binary], cwd=self.cwd, env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.work, "game.err"), "w"),
                                     start_new_session=True)
        self.processes.append(self.game)
        return self.game

    def Utterances(self):
        """Everything said so far, as {"t", "kind", "text"}."""
        with open(self.speechLog, encoding="utf-8") as log:
            return [json.loads(line) for line in log if line.endswith("\n")]

    def Spoken(self):
        """What was spoken since the last call (not the key names Orca echoes)."""
        said = [u for u in self.Utterances() if u["kind"] == "speak"]
        new, self.read = said[self.read:], len(said)
        return [u["text"] for u in new]

    def WaitFor(self, accept, timeout, what):
        """Waits for an utterance accept() takes; returns it and all heard until then."""
        heard = []
        deadline = time.time() + timeout
        while time.time() < deadline:
            for text in self.Spoken():
                heard.append(text)
                if accept(text):
                    return text, heard
            time.sleep(0.05)
        raise TimeoutError("waited %gs for %s; Orca said: %r" % (timeout, what, heard))

    def Quiet(self, seconds=0.6, timeout=15):
        """Waits until Orca has said nothing new for a while; returns what it said."""
        heard = []
        deadline = time.time() + timeout
        last = time.time()
        while time.time() < deadline and time.time() - last < seconds:
            new = self.Spoken()
            if new:
                heard += new
                last = time.time()
            time.sleep(0.05)
        return heard

    def Key(self, *keys):
        """Each key alone; "a,b" types a and b in one go, as a double press."""
        for key in keys:
            subprocess.run(["xdotool", "key", "--clearmodifiers"] + key.split(","), env=self.env, check=True)

    def Type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", text], env=self.env, check=True)

    def Stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()


class Failure(Exception):
    """A check made on what Orca said did not hold."""


SKIP = 77


def RunChecks(check, done, subject, programs=()):
    """An Orca test's command line, GAME [PROGRAM...] [--runs N]: check(game, *programs) N
    times, each on a desktop of its own, stopping at the first Failure; programs names the
    helper programs the test is given after the game. Returns the exit status (77, skipped,
    where Orca or its desktop is missing) and the last run's result."""
    # Killed (CTest's timeout), the desktop is still taken down: its programs run in
    # sessions of their own, which the killer's signal does not reach.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("killed"))
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    for program in programs:
        parser.add_argument(program)
    parser.add_argument("--runs", type=int, default=1)
    args = parser.parse_args()
    missing = Missing()
    if missing:
        print("SKIP: %s under Debian's Orca, and this machine lacks %s (make test installs them: "
              "orca openbox xdotool espeak-ng at-spi2-core dbus xvfb)" % (subject, ", ".join(missing)))
        return SKIP, None
    game = os.path.abspath(args.game)
    helpers = [os.path.abspath(getattr(args, program)) for program in programs]
    result = None
    for run in range(1, args.runs + 1):
        try:
            result = check(game, *helpers)
        except Failure as error:
            print("run %d of %d FAILED: %s" % (run, args.runs, error))
            return 1, None
        print("run %d of %d: %s" % (run, args.runs, done), flush=True)
    return 0, result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--keys", default="")
    parser.add_argument("--wait", type=float, default=1.5)
    parser.add_argument("--before", action="store_true", help="start the game before Orca")
    parser.add_argument("--keep", action="store_true", help="keep the work folder")
    parser.add_argument("--lang", default="C.UTF-8", help="the desktop's LANG, for Orca and the game")
    parser.add_argument("--env", action="append", default=[], help="NAME=VALUE for the game")
    args = parser.parse_args()
    session = OrcaSession(args.lang)
    try:
        if args.before:
            session.StartDesktop()
            session.StartGame(os.path.abspath(args.game), extra_env=args.env)
            time.sleep(2)
            session.StartOrca()
        else:
            session.Start()
            session.StartGame(os.path.abspath(args.game), extra_env=args.env)
        time.sleep(args.wait)
        print("start:", session.Quiet())
        for key in args.keys.split():
            if key.startswith("wait="):
                time.sleep(float(key[5:]))
                continue
            session.Key(key)
            print(key + ":", session.Quiet())
    finally:
        session.Stop()
        print("work folder:", session.work, file=sys.stderr)
        if not args.keep:
            shutil.rmtree(session.work, ignore_errors=True)


if __name__ == "__main__":
    main()
