"""The drum kit: each hit is a short mono buffer built from a sine sweep and filtered noise."""
import numpy as np

from . import dsp


def kick(rng, tone=1.0, length=0.35, punch=1.0):
    n = dsp.samples(length)
    t = np.arange(n) / dsp.SR
    freq = 45.0 * tone + 110.0 * punch * np.exp(-t * 28.0)
    body = dsp.osc("sine", freq, n) * np.exp(-t * 9.0 / length * 0.35)
    click = dsp.highpass(rng.uniform(-1, 1, n), 2500.0) * np.exp(-t * 400.0) * 0.3
    return dsp.drive(body + click, 0.6)


def snare(rng, tone=1.0, length=0.22, snap=1.0):
    n = dsp.samples(length)
    t = np.arange(n) / dsp.SR
    body = dsp.osc("triangle", dsp.glide(230.0 * tone, 170.0 * tone, n, time=0.04), n) * np.exp(-t * 30.0)
    noise = dsp.bandpass(rng.uniform(-1, 1, n), 3500.0 * tone, q=0.8) * np.exp(-t * 14.0 / length * 0.22)
    return 0.6 * body + snap * 1.1 * noise


def clap(rng, length=0.25):
    n = dsp.samples(length)
    t = np.arange(n) / dsp.SR
    env = np.exp(-t * 18.0)
    for k in range(3):
        a = dsp.samples(0.011 * k)
        env[a:] = np.maximum(env[a:], np.exp(-t[:n - a] * 90.0))
    return dsp.bandpass(rng.uniform(-1, 1, n), 1500.0, q=1.2) * env * 1.5


def hat(rng, open_=False, tone=1.0):
    length = 0.35 if open_ else 0.06
    n = dsp.samples(length)
    t = np.arange(n) / dsp.SR
    # Six detuned squares give the metallic ring; noise gives the hiss.
    metal = sum(dsp.osc("square", f * tone, n) for f in (205.3, 304.4, 369.6, 522.7, 540.0, 800.0)) / 6
    src = 0.6 * metal + 0.5 * rng.uniform(-1, 1, n)
    decay = 9.0 if open_ else 70.0
    return dsp.highpass(src, 7000.0, poles=2) * np.exp(-t * decay) * 1.4


def tom(rng, tone=1.0, length=0.3):
    n = dsp.samples(length)
    t = np.arange(n) / dsp.SR
    freq = 140.0 * tone * (1 + 0.5 * np.exp(-t * 20))
    return dsp.osc("sine", freq, n) * np.exp(-t * 10.0) + 0.1 * rng.uniform(-1, 1, n) * np.exp(-t * 40)


def crash(rng, length=1.6):
    n = dsp.samples(length)
    t = np.arange(n) / dsp.SR
    metal = sum(dsp.osc("square", f, n) for f in (317.0, 427.0, 563.0, 711.0, 913.0)) / 5
    src = 0.4 * metal + 0.7 * rng.uniform(-1, 1, n)
    return dsp.highpass(src, 4000.0, poles=2) * np.exp(-t * 2.8) * 1.2


KIT = {
    "kick": kick, "snare": snare, "clap": clap, "tom": tom, "crash": crash,
    "hat": lambda rng, **k: hat(rng, False, **k),
    "openhat": lambda rng, **k: hat(rng, True, **k),
}


def hit(name, rng, **params):
    if name not in KIT:
        raise ValueError(f"unknown drum '{name}' (kit: {', '.join(sorted(KIT))})")
    # A millisecond of attack: an instant jump to full level is a click, not a drum.
    return dsp.fade_edges(KIT[name](rng, **params), fade_in=0.001, fade_out=0.003)
