"""Orca for the test's private desktop, started even while another Orca runs for this user.

Debian's orca refuses to start when any process of the user is named "orca" (pgrep -u UID -x
orca): the developer's own screen reader, or another checkout's test running beside this
one. The test's Orca speaks on a desktop and buses of its own, so it needs no such guard; it
runs under a name of its own too, so that it stops no other Orca from starting.
"""
import shutil
import sys

path = shutil.which("orca")
namespace = {"__name__": "velnor_private_orca", "__file__": path}
with open(path, encoding="utf-8") as source:
    exec(compile(source.read(), path, "exec"), namespace)
namespace["otherOrcas"] = lambda: []
renamed = namespace["setProcessName"]
namespace["setProcessName"] = lambda name: renamed("velnor-orca")
sys.argv[0] = path
sys.exit(namespace["main"]())
