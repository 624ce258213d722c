"""Signal building blocks: oscillators, envelopes, filters and effects, all on numpy float64 buffers.

Everything runs at one sample rate and is vectorised; the few recursive filters are evaluated a block
at a time (a closed form inside the block, a scalar carry between blocks) so that long songs stay fast.
"""
import numpy as np

SR = 48000


def samples(t):
    return max(0, int(round(t * SR)))


def midi_hz(note):
    return 440.0 * 2.0 ** ((np.asarray(note, dtype=np.float64) - 69.0) / 12.0)


# ---------------------------------------------------------------- oscillators

def phase_of(freq, n, phase0=0.0):
    """Running phase in cycles for a scalar or per-sample frequency."""
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    ph = np.cumsum(f) / SR
    return ph - ph[0] + phase0 if n else ph, f / SR


def _blep(t, dt):
    """PolyBLEP residual for a unit step at phase 0 (t in [0, 1))."""
    out = np.zeros_like(t)
    a = t < dt
    x = t[a] / dt[a]
    out[a] = x + x - x * x - 1.0
    b = t > 1.0 - dt
    x = (t[b] - 1.0) / dt[b]
    out[b] = x * x + x + x + 1.0
    return out


def osc(wave, freq, n, duty=0.5, rng=None, phase0=0.0):
    """One oscillator of `n` samples. Band-limited saw and pulse (polyBLEP); noise needs `rng`."""
    if wave == "noise":
        return rng.uniform(-1.0, 1.0, n)
    ph, dt = phase_of(freq, n, phase0)
    dt = np.clip(dt, 1e-6, 0.5)
    t = ph % 1.0
    if wave == "sine":
        return np.sin(2 * np.pi * t)
    if wave == "triangle":
        return 4.0 * np.abs(t - 0.5) - 1.0
    if wave == "saw":
        return 2.0 * t - 1.0 - _blep(t, dt)
    if wave in ("square", "pulse"):
        d = 0.5 if wave == "square" else duty
        y = np.where(t < d, 1.0, -1.0)
        y += _blep(t, dt)
        y -= _blep((t - d) % 1.0, dt)
        return y
    raise ValueError(f"unknown wave '{wave}'")


def fm(freq, n, ratio, index, index_decay=0.0):
    """Two-operator FM: a sine carrier at `freq` modulated at `ratio` x freq."""
    ph, _ = phase_of(freq, n)
    t = np.arange(n) / SR
    idx = index * np.exp(-index_decay * t)
    return np.sin(2 * np.pi * ph + idx * np.sin(2 * np.pi * ph * ratio))


def additive(freq, n, partials):
    """Sines at whole multiples of `freq` (organ drawbars, hollow flutes); `partials` are their levels."""
    ph, _ = phase_of(freq, n)
    out = np.zeros(n)
    for k, level in enumerate(partials, start=1):
        if level:
            out += level * np.sin(2 * np.pi * k * ph)
    return out / max(1.0, sum(abs(v) for v in partials) ** 0.5)


def pluck(freq, n, rng, decay=1.5, bright=0.6):
    """A plucked string (Karplus-Strong): a noise burst circulating in a delay line one period long.

    `decay` is the time to fall by 60 dB; `bright` (0..1) is how much of the burst's top end survives.
    The loop is evaluated one period at a time, so the cost is n / period vector steps.
    """
    period = SR / float(np.asarray(freq).flat[0])
    d = max(2, int(period))
    frac = period - d                      # the rest of the period, as a two-tap fractional delay
    g = 10 ** (-3.0 * period / SR / max(decay, 0.01))
    burst = lowpass(rng.uniform(-1.0, 1.0, d), 300.0 + 9000.0 * bright, 1)
    buf = np.zeros(n + 1)                  # buf[0] is the silent sample before the note
    buf[1:min(n, d) + 1] = burst[:n]
    for i in range(d + 1, n + 1, d):
        m = min(d, n + 1 - i)
        buf[i:i + m] = g * ((1.0 - frac) * buf[i - d:i - d + m] + frac * buf[i - d - 1:i - d - 1 + m])
    return buf[1:] / max(peak(burst), 1e-9)


def tremolo(n, rate, depth):
    """An amplitude wobble: 1 at rest, down to 1 - depth at the bottom of each cycle."""
    t = np.arange(n) / SR
    return 1.0 - depth * (0.5 - 0.5 * np.cos(2 * np.pi * rate * t))


# ---------------------------------------------------------------- envelopes and pitch

def adsr(n, a=0.005, d=0.05, s=0.7, r=0.05, hold=None):
    """Attack/decay/sustain/release over `n` samples; release starts at `hold` (default n - r)."""
    t = np.arange(n) / SR
    total = n / SR
    rel_at = total - r if hold is None else min(hold, total)
    a = max(a, 1e-4)
    env = np.where(t < a, t / a, 1.0)
    dec = np.clip((t - a) / max(d, 1e-4), 0.0, 1.0)
    env = np.where(t >= a, 1.0 - (1.0 - s) * dec, env)
    level_at_rel = np.interp(rel_at, t, env) if n else 0.0
    relp = np.clip((t - rel_at) / max(r, 1e-4), 0.0, 1.0)
    env = np.where(t >= rel_at, level_at_rel * (1.0 - relp) ** 2, env)
    return env


def glide(f0, f1, n, curve="exp", time=None):
    """Frequency moving from f0 to f1 over `time` seconds (default the whole buffer), then held."""
    m = n if time is None else max(1, min(n, samples(time)))
    x = np.clip(np.arange(n) / max(m - 1, 1), 0.0, 1.0)
    if curve == "exp" and f0 > 0 and f1 > 0:
        return f0 * (f1 / f0) ** x
    return f0 + (f1 - f0) * x


def vibrato(freq, n, rate, depth_semitones, delay=0.0):
    t = np.arange(n) / SR
    ramp = np.clip((t - delay) / 0.1, 0.0, 1.0) if delay > 0 else 1.0
    return freq * 2.0 ** (depth_semitones * ramp * np.sin(2 * np.pi * rate * t) / 12.0)


def steps(freqs, step_time, n):
    """A stepped pitch sequence (arpeggios, coin blips): each frequency for `step_time` seconds."""
    k = np.minimum(np.arange(n) // max(1, samples(step_time)), len(freqs) - 1)
    return np.asarray(freqs, dtype=np.float64)[k]


# ---------------------------------------------------------------- filters

_BLOCK = 128


_CHUNK_BLOCKS = 4096  # blocks filtered per pass: bounds the memory a long song's filters take


def _onepole(x, coef, gain):
    """y[n] = gain * x[n] + coef * y[n-1], coef (real or complex) constant within each block."""
    n = len(x)
    if n == 0:
        return x.copy()
    nb = -(-n // _BLOCK)
    dtype = np.result_type(x, coef)
    c_all = np.broadcast_to(np.asarray(coef), (nb,)).astype(dtype)
    g_all = np.broadcast_to(np.asarray(gain), (nb,)).astype(dtype)
    fixed = bool(np.all(c_all == c_all[0]))
    j = np.arange(_BLOCK)
    out = np.empty(nb * _BLOCK, dtype=dtype)
    s = 0.0
    for b0 in range(0, nb, _CHUNK_BLOCKS):
        b1 = min(nb, b0 + _CHUNK_BLOCKS)
        xp = np.zeros((b1 - b0) * _BLOCK, dtype=dtype)
        seg = x[b0 * _BLOCK:b1 * _BLOCK]
        xp[:len(seg)] = seg
        X = xp.reshape(b1 - b0, _BLOCK)
        c, g = c_all[b0:b1], g_all[b0:b1]
        # A fixed coefficient (the usual case) needs its powers only once.
        cc = c[:1, None] if fixed else c[:, None]
        pw = cc ** j
        local = g[:, None] * pw * np.cumsum(X * cc ** (-j), axis=1)
        ends = local[:, -1].tolist()
        cg = (c ** _BLOCK).tolist()
        state = [0.0] * (b1 - b0)
        for k in range(b1 - b0):
            state[k] = s
            s = ends[k] + cg[k] * s
        state = np.asarray(state, dtype=dtype)
        out[b0 * _BLOCK:b1 * _BLOCK] = (local + (pw * c[:, None]) * state[:, None]).reshape(-1)
    return out[:n]


def _block_values(v, n):
    """A scalar, or per-sample values sampled once per block."""
    nb = -(-n // _BLOCK)
    v = np.asarray(v, dtype=np.float64)
    if v.ndim == 0:
        return np.full(nb, float(v))
    return v[np.minimum(np.arange(nb) * _BLOCK, len(v) - 1)]


def lowpass(x, cutoff, poles=2):
    """Cascaded one-pole low-pass; `cutoff` in Hz, scalar or per sample (for sweeps)."""
    fc = np.clip(_block_values(cutoff, len(x)), 10.0, SR * 0.45)
    b = np.exp(-2 * np.pi * fc / SR)
    y = x
    for _ in range(poles):
        y = _onepole(y, b, 1.0 - b)
    return y


def highpass(x, cutoff, poles=1):
    y = x
    for _ in range(poles):
        y = y - lowpass(y, cutoff, poles=1)
    return y


def bandpass(x, centre, q=4.0):
    """A two-pole resonator at `centre` Hz, unit gain at the peak."""
    fc = np.clip(_block_values(centre, len(x)), 20.0, SR * 0.45)
    bw = fc / max(q, 0.1)
    r = np.exp(-np.pi * bw / SR)
    p = r * np.exp(2j * np.pi * fc / SR)
    return _onepole(x.astype(np.complex128), p, 1.0 - r).real * 2.0


def resonant_lowpass(x, cutoff, resonance=0.0):
    """Low-pass with a resonant peak at the cutoff (0 = none, 1 = strong)."""
    y = lowpass(x, cutoff, poles=2)
    if resonance > 0:
        y = y + resonance * bandpass(x, cutoff, q=6.0)
    return y


# ---------------------------------------------------------------- effects

def _feedback_delay(x, d, fb):
    """y[n] = x[n] + fb * y[n-d], computed d samples at a time."""
    y = x.copy()
    for i in range(d, len(y), d):
        y[i:i + d] += fb * y[i - d:i - d + len(y[i:i + d])]
    return y


def echo(x, time, feedback=0.35, mix=0.3, tone=4000.0):
    d = max(1, samples(time))
    wet = _feedback_delay(np.concatenate([np.zeros(d), lowpass(x, tone, 1)]), d, feedback)[:len(x)]
    return x + mix * wet


def reverb(x, size=1.0, decay=0.5, mix=0.2, tone=6000.0):
    """A small Schroeder reverb: four combs in parallel, two all-passes in series."""
    src = lowpass(x, tone, 1)
    out = np.zeros_like(x)
    for ms in (29.7, 37.1, 41.1, 43.7):
        d = max(1, samples(ms * size / 1000.0))
        fb = 10 ** (-3 * d / SR / max(decay, 0.05))
        out += _feedback_delay(np.concatenate([np.zeros(d), src]), d, fb)[:len(x)]
    out *= 0.25
    for ms, g in ((5.0, 0.7), (1.7, 0.7)):
        d = max(1, samples(ms * size / 1000.0))
        v = _feedback_delay(out, d, g)
        delayed = np.concatenate([np.zeros(d), v])[:len(x)]
        out = delayed - g * v
    return x + mix * out


def chorus(x, rate=0.8, depth_ms=3.0, mix=0.5, base_ms=14.0, phase0=0.0, chunk=1 << 20):
    """Two modulated delays, one per side, their wobbles half a cycle apart: mono in, stereo (n, 2) out.

    `phase0` is the wobble's phase, in cycles, at sample 0 (songs line it up with their loop). Long
    buffers are worked a chunk at a time, so the delay lines cost no more than one chunk of memory.
    """
    n = len(x)
    out = np.empty((n, 2))
    for a in range(0, n, chunk):
        idx = np.arange(a, min(n, a + chunk), dtype=np.float64)
        for ch, offset in ((0, 0.0), (1, 0.5)):
            lfo = np.sin(2 * np.pi * (rate * idx / SR + phase0 + offset))
            pos = idx - (base_ms + depth_ms * lfo) * SR / 1000.0
            i0 = np.floor(pos).astype(np.int64)
            frac = pos - i0
            inside = i0 >= 0
            lo = np.where(inside, x[np.clip(i0, 0, n - 1)], 0.0)
            hi = np.where(i0 + 1 >= 0, x[np.clip(i0 + 1, 0, n - 1)], 0.0)
            out[a:a + len(idx), ch] = x[a:a + len(idx)] + mix * (lo + frac * (hi - lo))
    return out / (1.0 + 0.5 * mix)


def pan_gains(pan):
    """The equal-power left and right gains of `pan_stereo`."""
    a = (np.clip(pan, -1.0, 1.0) + 1.0) * np.pi / 4
    return np.cos(a) * np.sqrt(2.0), np.sin(a) * np.sqrt(2.0)


def bitcrush(x, bits=8, hold=1):
    q = 2.0 ** (bits - 1)
    y = np.round(x * q) / q
    if hold > 1:
        y = np.repeat(y[::hold], hold)[:len(x)]
    return y


def drive(x, amount=1.0):
    """Soft saturation; amount 0 leaves the signal alone."""
    if amount <= 0:
        return x
    return np.tanh(x * (1.0 + amount)) / np.tanh(1.0 + amount)


def pan_stereo(x, pan):
    """Equal-power pan of a mono buffer: -1 left, 0 centre, 1 right -> (n, 2)."""
    a = (np.clip(pan, -1.0, 1.0) + 1.0) * np.pi / 4
    return np.stack([x * np.cos(a), x * np.sin(a)], axis=1) * np.sqrt(2.0)


def mix_into(dst, src, at):
    """Adds src into dst from sample `at`, clipping what falls outside."""
    if at >= len(dst) or at + len(src) <= 0:
        return
    s0 = max(0, -at)
    end = min(len(dst), at + len(src))
    dst[at + s0:end] += src[s0:s0 + end - at - s0]


def fade_edges(x, fade_in=0.0005, fade_out=0.002):
    """Short ramps so a sound starts and ends at zero (no click on play or stop)."""
    n = len(x)
    a = min(n, samples(fade_in))
    b = min(n, samples(fade_out))
    if a:
        x[:a] *= np.linspace(0.0, 1.0, a)[:, None] if x.ndim == 2 else np.linspace(0.0, 1.0, a)
    if b:
        x[n - b:] *= np.linspace(1.0, 0.0, b)[:, None] if x.ndim == 2 else np.linspace(1.0, 0.0, b)
    return x


def peak(x):
    return float(np.max(np.abs(x))) if len(x) else 0.0


def normalise(x, peak_db):
    p = peak(x)
    return x if p == 0 else x * (10 ** (peak_db / 20.0) / p)


def limit(x, ceiling=0.98):
    """Gentle limiter: leaves quiet passages alone and rounds off peaks above the knee."""
    knee = ceiling * 0.8
    a = np.abs(x)
    over = a > knee
    y = x.copy()
    y[over] = np.sign(x[over]) * (knee + (ceiling - knee) * np.tanh((a[over] - knee) / (ceiling - knee)))
    return y
