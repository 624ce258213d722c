"""Sound-effect patches: a table of settings and a list of layers, rendered to a mono or stereo buffer.

A layer is one oscillator (or drum hit) with its own pitch movement, envelope and filters, placed at
`at` seconds. The effect adds its layers, then applies its shared effects (crush, echo, reverb) and
is normalised to its `peak` level.
"""
import zlib

import numpy as np

from . import drums, dsp, notes

OSC_WAVES = ("sine", "square", "pulse", "saw", "triangle", "noise", "fm")

LAYER_KEYS = {"wave", "duty", "freq", "to", "slide", "curve", "steps", "step", "vibrato", "at", "len",
              "a", "d", "s", "r", "lp", "hp", "bp", "level", "pan", "drive", "ratio", "index",
              "index_decay", "repeat", "tone", "punch", "snap", "length", "shape"}
SOUND_KEYS = {"gain", "peak", "length", "echo", "reverb", "crush", "like", "transpose", "layer",
              "group", "speed"}


class PatchError(ValueError):
    pass


def seed_for(name, index=0):
    return zlib.crc32(f"{name}#{index}".encode())


def _sweep(value, n):
    """A filter setting: a number, or [start, end] swept exponentially across the layer."""
    if isinstance(value, list):
        return dsp.glide(float(value[0]), float(value[1]), n)
    return float(value)


def _pitch(layer, n, transpose):
    if "steps" in layer:
        freqs = [notes.hz(v, transpose) for v in layer["steps"]]
        f = dsp.steps(freqs, float(layer.get("step", 0.05)), n)
    else:
        f0 = notes.hz(layer.get("freq", 440.0), transpose)
        if "to" in layer:
            f1 = notes.hz(layer["to"], transpose)
            f = dsp.glide(f0, f1, n, layer.get("curve", "exp"), layer.get("slide"))
        else:
            f = np.full(n, f0)
    if "vibrato" in layer:
        rate, depth = layer["vibrato"][:2]
        f = dsp.vibrato(f, n, float(rate), float(depth))
    return f


def _shape(layer, n, rng, transpose):
    wave = layer.get("wave", "square")
    if wave in drums.KIT:
        params = {k: layer[k] for k in ("tone", "length", "punch", "snap") if k in layer}
        if wave in ("hat", "openhat", "clap", "crash"):
            params.pop("punch", None), params.pop("snap", None)
            if wave in ("clap", "crash"):
                params.pop("tone", None)
            else:
                params.pop("length", None)
        return drums.hit(wave, rng, **params)
    if wave not in OSC_WAVES:
        raise PatchError(f"unknown wave '{wave}'")
    f = _pitch(layer, n, transpose)
    if wave == "fm":
        y = dsp.fm(f, n, float(layer.get("ratio", 2.0)), float(layer.get("index", 2.0)),
                   float(layer.get("index_decay", 0.0)))
    else:
        y = dsp.osc(wave, f, n, duty=float(layer.get("duty", 0.5)), rng=rng)
    env = dsp.adsr(n, float(layer.get("a", 0.002)), float(layer.get("d", 0.05)),
                   float(layer.get("s", 0.7)), float(layer.get("r", 0.05)))
    return y * env


def render_layer(layer, rng, transpose=0.0):
    unknown = set(layer) - LAYER_KEYS
    if unknown:
        raise PatchError(f"unknown layer setting(s): {', '.join(sorted(unknown))}")
    n = dsp.samples(float(layer.get("len", 0.2)))
    y = _shape(layer, n, rng, transpose)
    n = len(y)
    if "hp" in layer:
        y = dsp.highpass(y, _sweep(layer["hp"], n))
    if "lp" in layer:
        y = dsp.lowpass(y, _sweep(layer["lp"], n))
    if "bp" in layer:
        centre, q = layer["bp"][0], layer["bp"][1] if len(layer["bp"]) > 1 else 4.0
        y = dsp.bandpass(y, _sweep(centre, n) if not isinstance(centre, (int, float)) else centre, q)
    y = dsp.drive(y, float(layer.get("drive", 0.0)))
    return y * float(layer.get("level", 1.0))


def _repeats(layer):
    """A layer with `repeat = {count, every, pitch, decay}` stands for several copies of itself."""
    rep = layer.get("repeat")
    if not rep:
        return [(0.0, 0.0, 1.0)]
    count = int(rep.get("count", 2))
    every = float(rep.get("every", 0.1))
    return [(k * every, k * float(rep.get("pitch", 0.0)), float(rep.get("decay", 1.0)) ** k)
            for k in range(count)]


def render(name, patch):
    """The finished effect as float64: shape (n,) for mono, (n, 2) when any layer is panned."""
    unknown = set(patch) - SOUND_KEYS
    if unknown:
        raise PatchError(f"unknown setting(s): {', '.join(sorted(unknown))}")
    layers = patch.get("layer", [])
    if not layers:
        raise PatchError("an effect needs at least one [[layer]]")
    transpose = float(patch.get("transpose", 0.0))
    speed = float(patch.get("speed", 1.0))
    stereo = any(float(l.get("pan", 0.0)) != 0.0 for l in layers)
    parts = []
    for i, layer in enumerate(layers):
        rng = np.random.default_rng(seed_for(name, i))
        for dt, dp, g in _repeats(layer):
            y = render_layer(layer, rng, transpose + dp) * g
            at = dsp.samples((float(layer.get("at", 0.0)) + dt) / speed)
            if speed != 1.0:
                y = np.interp(np.arange(0, len(y), speed), np.arange(len(y)), y)
            parts.append((at, y, float(layer.get("pan", 0.0))))
    n = max(at + len(y) for at, y, _ in parts)
    if "length" in patch:
        n = dsp.samples(float(patch["length"]))
    out = np.zeros((n, 2) if stereo else n)
    for at, y, pan in parts:
        dsp.mix_into(out, dsp.pan_stereo(y, pan) if stereo else y, at)
    out = _effects(out, patch)
    out = dsp.fade_edges(out)
    return dsp.normalise(out, float(patch.get("peak", -1.0)))


def _per_channel(x, fn):
    if x.ndim == 1:
        return fn(x)
    return np.stack([fn(x[:, c]) for c in range(x.shape[1])], axis=1)


def _effects(x, patch):
    if "crush" in patch:
        c = patch["crush"]
        x = _per_channel(x, lambda v: dsp.bitcrush(v, int(c.get("bits", 8)), int(c.get("hold", 1))))
    tail = 0.0
    if "echo" in patch:
        e = patch["echo"]
        tail += float(e.get("time", 0.1)) * 4
    if "reverb" in patch:
        tail += float(patch["reverb"].get("decay", 0.5))
    if tail and "length" not in patch:
        pad = np.zeros((dsp.samples(tail),) + x.shape[1:])
        x = np.concatenate([x, pad])
    if "echo" in patch:
        e = patch["echo"]
        x = _per_channel(x, lambda v: dsp.echo(v, float(e.get("time", 0.1)), float(e.get("feedback", 0.35)),
                                              float(e.get("mix", 0.3))))
    if "reverb" in patch:
        r = patch["reverb"]
        x = _per_channel(x, lambda v: dsp.reverb(v, float(r.get("size", 1.0)), float(r.get("decay", 0.5)),
                                                float(r.get("mix", 0.2))))
    return _trim_silence(x)


def _trim_silence(x, floor_db=-70.0):
    """Drops a silent tail (left by reverb and echo padding)."""
    a = np.abs(x) if x.ndim == 1 else np.max(np.abs(x), axis=1)
    p = a.max() if len(a) else 0.0
    if p == 0:
        return x
    loud = np.nonzero(a > p * 10 ** (floor_db / 20.0))[0]
    return x[:loud[-1] + 1 + dsp.samples(0.005)]


def resolve(patches):
    """Expands `like = "other"`: the other effect's settings with this one's on top."""
    out = {}

    def get(name, seen=()):
        if name in out:
            return out[name]
        if name in seen:
            raise PatchError(f"'like' loop through {name}")
        p = dict(patches[name])
        base = p.pop("like", None)
        if base is not None:
            if base not in patches:
                raise PatchError(f"{name}: like '{base}', which does not exist")
            merged = dict(get(base, seen + (name,)))
            merged.update(p)
            p = merged
        out[name] = p
        return p

    for name in patches:
        get(name)
    return out
