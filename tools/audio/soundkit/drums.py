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


def rim(rng, tone=1.0):
    """A rim click: a short woody knock with a snap of noise."""
    n = dsp.samples(0.08)
    t = np.arange(n) / dsp.SR
    knock = dsp.osc("triangle", 820.0 * tone, n) * np.exp(-t * 90.0)
    snap = dsp.bandpass(rng.uniform(-1, 1, n), 2600.0 * tone, q=2.0) * np.exp(-t * 120.0)
    return 0.8 * knock + 1.2 * snap


def shaker(rng, length=0.09):
    n = dsp.samples(length)
    t = np.arange(n) / dsp.SR
    # Grains swell in and fall away: a shaker has no hard front.
    env = (t / length) ** 0.5 * np.exp(-t * 40.0)
    return dsp.highpass(rng.uniform(-1, 1, n), 5500.0, poles=2) * env * 2.2


def ride(rng, tone=1.0, length=1.2):
    n = dsp.samples(length)
    t = np.arange(n) / dsp.SR
    bell = sum(dsp.osc("square", f * tone, n) for f in (1172.0, 1586.0, 2187.0, 2933.0)) / 4
    src = 0.55 * bell + 0.35 * rng.uniform(-1, 1, n)
    ping = np.exp(-t * 30.0) * 0.6 + np.exp(-t * 3.2) * 0.4
    return dsp.highpass(src, 3000.0, poles=2) * ping


def cowbell(rng, tone=1.0):
    n = dsp.samples(0.3)
    t = np.arange(n) / dsp.SR
    y = dsp.osc("square", 587.0 * tone, n) + dsp.osc("square", 845.0 * tone, n)
    return dsp.bandpass(y, 900.0 * tone, q=1.5) * (0.7 * np.exp(-t * 40.0) + 0.3 * np.exp(-t * 9.0))


def riser(rng, length=2.0, low=300.0, high=9000.0):
    """A noise swell whose pitch climbs over `length` seconds and stops dead: a build into a downbeat."""
    n = dsp.samples(length)
    t = np.arange(n) / dsp.SR
    centre = dsp.glide(low, high, n)
    swell = (t / length) ** 2
    return dsp.bandpass(rng.uniform(-1, 1, n), centre, q=3.0) * swell * 0.9


KIT = {
    "kick": kick, "snare": snare, "clap": clap, "tom": tom, "crash": crash, "rim": rim, "shaker": shaker,
    "ride": ride, "cowbell": cowbell, "riser": riser,
    "hat": lambda rng, **k: hat(rng, False, **k),
    "openhat": lambda rng, **k: hat(rng, True, **k),
}


def hit(name, rng, **params):
    """One hit of drum `name`; a kit may give a drum its own name and say which one it is (drum = "tom")."""
    name = params.pop("drum", name)
    if name not in KIT:
        raise ValueError(f"unknown drum '{name}' (kit: {', '.join(sorted(KIT))})")
    # A millisecond of attack: an instant jump to full level is a click, not a drum.
    return dsp.fade_edges(KIT[name](rng, **params), fade_in=0.001, fade_out=0.003)
