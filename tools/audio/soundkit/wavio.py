"""Writing the built files: 16-bit PCM WAV for effects and voices, Ogg Vorbis (through sox) for music."""
import subprocess
import wave

import numpy as np

from . import dsp


def to_pcm16(x):
    return (np.clip(x, -1.0, 1.0) * 32767.0).round().astype("<i2")


def write_wav(path, x):
    channels = 1 if x.ndim == 1 else x.shape[1]
    with wave.open(str(path), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(dsp.SR)
        w.writeframes(to_pcm16(x).tobytes())


def write_ogg(path, x, quality=5):
    """Stereo float audio to Ogg Vorbis. sox runs repeatable (-R) so a rebuild gives the same bytes."""
    stereo = x if x.ndim == 2 else np.stack([x, x], axis=1)
    raw = np.ascontiguousarray(np.clip(stereo, -1.0, 1.0).astype("<f4")).tobytes()
    cmd = ["sox", "-R", "-V1", "-t", "f32", "-r", str(dsp.SR), "-c", "2", "-",
           "-t", "vorbis", "-C", str(quality), str(path)]
    subprocess.run(cmd, input=raw, check=True)


def read_wav(path):
    with wave.open(str(path), "rb") as w:
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
        ch = w.getnchannels()
        return (data if ch == 1 else data.reshape(-1, ch)), w.getframerate()
