"""Voice lines: espeak-ng speaks the line in the speaker's voice, sox makes it sound like a game clip."""
import math
import os
import subprocess
import tempfile

from . import dsp

SPEAKER_KEYS = {"voice", "pitch", "speed", "effects", "gap"}
LINE_KEYS = {"speaker", "text", "gain", "pitch", "speed", "effects", "group", "game_gain"}


class VoiceError(ValueError):
    pass


def render(name, line, speaker, out_path):
    """Writes the line as 16-bit 48 kHz mono WAV at out_path."""
    unknown = set(line) - LINE_KEYS
    if unknown:
        raise VoiceError(f"unknown setting(s): {', '.join(sorted(unknown))}")
    if "text" not in line or not str(line["text"]).strip():
        raise VoiceError("a voice line needs a text")
    with tempfile.TemporaryDirectory(prefix="voice-") as tmp:
        spoken = os.path.join(tmp, "spoken.wav")
        cmd = ["espeak-ng", "-v", speaker.get("voice", "en-us"),
               "-p", str(int(line.get("pitch", speaker.get("pitch", 50)))),
               "-s", str(int(line.get("speed", speaker.get("speed", 170)))),
               "-g", str(int(speaker.get("gap", 2))),
               "-w", spoken, str(line["text"])]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
        effects = list(speaker.get("effects", [])) + list(line.get("effects", []))
        # Lines the game plays louder than authored are mastered that much quieter.
        level = -1.0 - 20 * math.log10(float(line.get("game_gain", 1.0)))
        chain = []
        for e in effects:
            chain += str(e).split()
        subprocess.run(["sox", "-R", "-D", "-V1", spoken, "-b", "16", "-c", "1", "-r", str(dsp.SR),
                        str(out_path)] + chain + ["rate", "-v", str(dsp.SR), "norm", f"{level:.2f}"],
                       check=True)
