"""Starts Debian's Orca as its own launcher (/usr/bin/orca) does, less the launcher's refusal
to start while another `orca` of the same user runs.

That check guards a user's one desktop; a test's Orca has a D-Bus session and accessibility
bus of its own, so it can run beside the player's own screen reader, or beside another test's,
and neither hears the other. It is never started with --replace, which would kill the
player's own. Arguments are Orca's.
"""
import runpy
import shutil
import sys

launcher = runpy.run_path(shutil.which("orca"), run_name="velnor_orca_launcher")
main = launcher["main"]
# The launcher's functions look their helpers up in its own globals, not in the copy
# run_path returns.
main.__globals__["otherOrcas"] = lambda: []
sys.argv[0] = "orca"
sys.exit(main())
