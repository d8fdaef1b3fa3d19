# Orca's own customisation hook, loaded from the preferences folder given with -u: a speech
# server that writes every utterance to the file named by VELNOR_SPEECH_LOG, instead of speaking.
import json
import os
import sys
import time
import types

from orca import settings
from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    """One JSON line per utterance: {"t": seconds, "kind": "speak"|"key"|"char", "text": ...}."""

    _instance = None

    @staticmethod
    def getFactoryName():
        return "Velnor speech log"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._instance is None:
            SpeechServer._instance = SpeechServer()
        return SpeechServer._instance

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._instance = None

    def __init__(self):
        super().__init__()
        self._log = open(os.environ["VELNOR_SPEECH_LOG"], "a", encoding="utf-8", buffering=1)

    def _write(self, kind, text, interrupt=True):
        self._log.write(json.dumps({"t": time.time(), "kind": kind, "text": text, "interrupt": interrupt},
                                   ensure_ascii=False) + "\n")

    def getInfo(self):
        return [self.getFactoryName(), "velnor-speech-log"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            self._write("speak", text, interrupt)

    def speakCharacter(self, character, acss=None):
        self._write("char", character)

    def speakKeyEvent(self, event, acss=None):
        self._write("key", event.getKeyName())

    def sayAll(self, utteranceIterator, progressCallback):
        for context, acss in utteranceIterator:
            self._write("speak", context.utterance)


# Orca imports its speech factory by module name: offer this one under a name of its own.
_module = types.ModuleType("velnor_speech_log")
_module.SpeechServer = SpeechServer
sys.modules["velnor_speech_log"] = _module
settings.speechServerFactory = "velnor_speech_log"
settings.speechFactoryModules = ["velnor_speech_log"]
settings.speechServerInfo = None
# No braille display here: Orca's attempt to reach one stalled it once in a few dozen starts.
settings.enableBraille = False
settings.enableBrailleMonitor = False
