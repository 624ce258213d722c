"""Songs: instruments, note patterns and sections, rendered to a stereo buffer that loops seamlessly.

A song is an intro that ends exactly at `loop_start` seconds, then a loop of whole bars that runs to
the end of the track. The render plays intro, loop, loop; the file keeps the intro and the second
pass of the loop, so the last sample leads into the loop start with the echoes and releases of the
loop's own end already ringing there.
"""
import math

import numpy as np

from . import drums, dsp, patterns

SONG_KEYS = {"name", "gain", "group", "bpm", "meter", "steps", "loop_start", "loop_end", "peak", "game_gain",
             "instrument", "pattern", "section", "swing", "reverb"}
INSTRUMENT_KEYS = {"wave", "duty", "detune", "sub", "noise", "a", "d", "s", "r", "lp", "lp_env",
                   "lp_decay", "res", "hp", "vibrato", "level", "pan", "octave", "play", "arp",
                   "arp_order", "echo", "reverb", "drive", "gate", "ratio", "index", "index_decay",
                   "kit", "drums", "transpose", "unison", "tremolo", "chorus", "crush", "harmonics",
                   "decay", "bright"}
SECTION_KEYS = {"bars", "part", "name", "sweep"}
OPEN_CUTOFF = 16000.0  # a swept track's filter between its sweeps: all but open
XFADE = 0.01  # seconds of the intro's end blended into the loop's end


class SongError(ValueError):
    pass


class Timing:
    def __init__(self, song):
        self.meter = int(song.get("meter", 4))
        self.steps = int(song.get("steps", 4))
        self.loop_start = float(song.get("loop_start", 0.0))
        sections = song.get("section", [])
        if not sections:
            raise SongError("a song needs sections")
        self.intro_bars = sum(int(s["bars"]) for s in sections if s.get("part", "loop") == "intro")
        self.loop_bars = sum(int(s["bars"]) for s in sections if s.get("part", "loop") == "loop")
        if self.loop_bars <= 0:
            raise SongError("a song needs at least one loop section")
        if "bpm" in song:
            self.bpm = float(song["bpm"])
        elif "loop_end" in song:
            self.bpm = self.loop_bars * self.meter * 60.0 / (float(song["loop_end"]) - self.loop_start)
        elif self.intro_bars:
            self.bpm = self.intro_bars * self.meter * 60.0 / self.loop_start
        else:
            raise SongError("give bpm, or a loop_end, or intro bars to fit the loop start")
        self.step_s = 60.0 / self.bpm / self.steps
        self.bar_s = self.step_s * self.steps * self.meter
        self.loop_s = self.loop_bars * self.bar_s
        if "loop_end" in song and abs(self.loop_start + self.loop_s - float(song["loop_end"])) > 0.002:
            raise SongError(f"the loop is {self.loop_s:.3f} s of whole bars; loop_end asks for "
                            f"{float(song['loop_end']) - self.loop_start:.3f} s: change bpm or loop bars")
        # The intro ends on the loop start; a longer intro starts before 0 (cut), a shorter one waits.
        self.origin = self.loop_start - self.intro_bars * self.bar_s

    def time_of(self, step):
        return self.origin + step * self.step_s


def _instrument_note(inst, pitch_list, dur_s, velocity, rng):
    """One note (or chord) of a pitched instrument, mono, including its release."""
    r = float(inst.get("r", 0.08))
    n = dsp.samples(dur_s + r)
    hold = dur_s
    wave = inst.get("wave", "square")
    out = np.zeros(n)
    detune = float(inst.get("detune", 0.0))
    for p in pitch_list:
        f = float(dsp.midi_hz(p + float(inst.get("transpose", 0.0))))
        if "vibrato" in inst:
            v = inst["vibrato"]
            freq = dsp.vibrato(f, n, float(v[0]), float(v[1]), float(v[2]) if len(v) > 2 else 0.0)
        else:
            freq = f
        if wave == "fm":
            y = dsp.fm(freq, n, float(inst.get("ratio", 2.0)), float(inst.get("index", 1.5)),
                       float(inst.get("index_decay", 3.0)))
        elif wave == "pluck":
            y = dsp.pluck(freq, n, rng, float(inst.get("decay", 1.5)), float(inst.get("bright", 0.6)))
        elif wave == "organ":
            y = dsp.additive(freq, n, [float(v) for v in inst.get("harmonics", (1.0, 0.5, 0.33, 0.25))])
        elif int(inst.get("unison", 1)) > 1:
            y = _unison(wave, freq, n, inst)
        else:
            y = dsp.osc(wave, freq, n, duty=float(inst.get("duty", 0.5)))
            if detune:
                y = 0.5 * (y + dsp.osc(wave, freq * 2 ** (detune / 1200.0), n,
                                       duty=float(inst.get("duty", 0.5)), phase0=0.25))
        if inst.get("sub"):
            y = y + float(inst["sub"]) * dsp.osc("square", np.asarray(freq) * 0.5, n)
        out += y
    if inst.get("noise"):
        out += float(inst["noise"]) * rng.uniform(-1, 1, n)
    if "tremolo" in inst:
        out *= dsp.tremolo(n, float(inst["tremolo"][0]), float(inst["tremolo"][1]))
    if len(pitch_list) > 1:
        out /= math.sqrt(len(pitch_list))
    env = dsp.adsr(n, float(inst.get("a", 0.005)), float(inst.get("d", 0.1)), float(inst.get("s", 0.7)),
                   r, hold=hold)
    out *= env
    if "lp" in inst:
        cutoff = float(inst["lp"])
        if inst.get("lp_env"):
            t = np.arange(n) / dsp.SR
            cutoff = cutoff + float(inst["lp_env"]) * velocity * np.exp(-t / float(inst.get("lp_decay", 0.1)))
        out = dsp.resonant_lowpass(out, cutoff, float(inst.get("res", 0.0)))
    if "hp" in inst:
        out = dsp.highpass(out, float(inst["hp"]))
    out = dsp.drive(out, float(inst.get("drive", 0.0)))
    return out * velocity


def _unison(wave, freq, n, inst):
    """Several voices spread evenly over +-detune cents, each starting at its own phase."""
    voices = int(inst["unison"])
    spread = float(inst.get("detune", 12.0))
    y = np.zeros(n)
    for k in range(voices):
        cents = spread * (2.0 * k / (voices - 1) - 1.0)
        y += dsp.osc(wave, np.asarray(freq) * 2 ** (cents / 1200.0), n, duty=float(inst.get("duty", 0.5)),
                     phase0=k / voices)
    return y / math.sqrt(voices)


def _arpeggiate(ev, inst):
    """A chord step on an arpeggio instrument becomes a run of single notes."""
    rate = int(inst.get("arp", 1))
    order = list(ev.pitches)
    if inst.get("arp_order") == "down":
        order.reverse()
    elif inst.get("arp_order") == "updown" and len(order) > 2:
        order = order + order[-2:0:-1]
    elif inst.get("arp_order") == "octave":
        order = [order[0], order[0] + 12]
    out = []
    for k in range(0, ev.length, rate):
        p = order[(k // rate) % len(order)]
        out.append(patterns.Event(ev.step + k, min(rate, ev.length - k), (p,), False, ev.velocity))
    return out


def _events_for(inst, ev):
    play = inst.get("play", "notes")
    if not ev.chord:
        return [ev]
    if play == "arp":
        return _arpeggiate(ev, inst)
    if play == "bass":
        return [patterns.Event(ev.step, ev.length, ev.pitches[:1], False, ev.velocity)]
    return [ev]


class _Track:
    def __init__(self, name, inst, song_name):
        unknown = set(inst) - INSTRUMENT_KEYS
        if unknown:
            raise SongError(f"instrument '{name}': unknown setting(s) {', '.join(sorted(unknown))}")
        self.name = name
        self.inst = inst
        self.is_drums = bool(inst.get("drums", False))
        self.cache = {}
        self.sweeps = []  # (first step, steps, cutoff from, cutoff to) of the sections that sweep it
        # One seed per track: notes are cached, so every copy of a note is the same.
        self.rng_seed = sum(map(ord, song_name + name))

    def note(self, ev, step_s):
        gate = float(self.inst.get("gate", 0.9))
        key = (ev.pitches, ev.length, ev.velocity)
        if key not in self.cache:
            rng = np.random.default_rng(self.rng_seed)
            if self.is_drums:
                drum = ev.pitches[0]
                settings = dict(self.inst.get("kit", {}).get(drum, {}))
                level = float(settings.pop("level", 1.0))
                self.cache[key] = drums.hit(drum, rng, **settings) * level * ev.velocity
            else:
                self.cache[key] = _instrument_note(self.inst, ev.pitches, ev.length * step_s * gate,
                                                   ev.velocity, rng)
        return self.cache[key]


def _pattern_events(track, body):
    if track.is_drums:
        if not isinstance(body, dict):
            raise SongError(f"track '{track.name}' is drums: its patterns are tables of drum lines")
        return patterns.drum(body)
    if not isinstance(body, str):
        raise SongError(f"track '{track.name}': a melodic pattern is a string of steps")
    return patterns.melodic(body, int(track.inst.get("octave", 4)))


def arrange(song):
    """Every note of the song as (track, event with absolute step)."""
    timing = Timing(song)
    tracks = {name: _Track(name, inst, song.get("name", "")) for name, inst in song.get("instrument", {}).items()}
    pats = song.get("pattern", {})
    bar_steps = timing.meter * timing.steps
    sections = [s for s in song["section"] if s.get("part", "loop") == "intro"] + \
               [s for s in song["section"] if s.get("part", "loop") == "loop"]
    placed = []
    at = 0
    for sec in sections:
        length = int(sec["bars"]) * bar_steps
        for tname, span in sec.get("sweep", {}).items():
            if tname not in tracks:
                raise SongError(f"section '{sec.get('name', '?')}': sweep of no instrument '{tname}'")
            if len(span) != 2 or min(span) <= 0:
                raise SongError(f"section '{sec.get('name', '?')}': a sweep is [from Hz, to Hz]")
            tracks[tname].sweeps.append((at, length, float(span[0]), float(span[1])))
        for tname, seq in sec.items():
            if tname in SECTION_KEYS:
                continue
            if tname not in tracks:
                raise SongError(f"section '{sec.get('name', '?')}': no instrument '{tname}'")
            seq = [seq] if isinstance(seq, str) else list(seq)
            track = tracks[tname]
            pos = 0
            k = 0
            while pos < length and seq:
                pname = seq[k % len(seq)]
                k += 1
                if pname == "rest":
                    pos += bar_steps
                    continue
                if pname not in pats:
                    raise SongError(f"section '{sec.get('name', '?')}': no pattern '{pname}'")
                evs, plen = _pattern_events(track, pats[pname])
                if plen == 0:
                    raise SongError(f"pattern '{pname}' is empty")
                for ev in evs:
                    if pos + ev.step >= length:
                        continue
                    ev = patterns.Event(at + pos + ev.step, min(ev.length, length - pos - ev.step),
                                        ev.pitches, ev.chord, ev.velocity)
                    for e in _events_for(track.inst, ev):
                        placed.append((track, e))
                pos += plen
        at += length
    return timing, tracks, placed


def _loop_copy(timing, placed):
    """The loop's notes once more, right after the first pass."""
    intro_steps = timing.intro_bars * timing.meter * timing.steps
    loop_steps = timing.loop_bars * timing.meter * timing.steps
    return placed + [(t, patterns.Event(e.step + loop_steps, e.length, e.pitches, e.chord, e.velocity))
                     for t, e in placed if e.step >= intro_steps]


def _sweep_cutoff(track, timing, pre, n):
    """The per-sample cutoff of a swept track: each sweep glides from its first to its last value over
    its section, the loop's sweeps again in the second pass, all but open in between."""
    intro_steps = timing.intro_bars * timing.meter * timing.steps
    loop_steps = timing.loop_bars * timing.meter * timing.steps
    spans = list(track.sweeps) + [(s + loop_steps, k, a, b) for s, k, a, b in track.sweeps if s >= intro_steps]
    cutoff = np.full(n, OPEN_CUTOFF)
    for step, steps, a, b in spans:
        i0 = max(0, dsp.samples(timing.time_of(step) + pre))
        i1 = min(n, dsp.samples(timing.time_of(step + steps) + pre))
        if i1 > i0:
            cutoff[i0:i1] = a * (b / a) ** np.linspace(0.0, 1.0, i1 - i0)
    return cutoff


def _chorus_phase(rate, timing, pre):
    """A chorus rate rounded to whole cycles per loop, and the phase that puts a cycle start on the loop
    start, so the wobble is the same on both sides of the seam."""
    cycles = max(1, round(rate * timing.loop_s))
    rate = cycles / timing.loop_s
    return rate, -rate * (timing.loop_start + pre)


def render(song):
    """The finished track: float64 (n, 2), n = loop end in samples. Returns (audio, timing)."""
    unknown = set(song) - SONG_KEYS
    if unknown:
        raise SongError(f"unknown song setting(s): {', '.join(sorted(unknown))}")
    timing, tracks, placed = arrange(song)
    placed = _loop_copy(timing, placed)
    pre = max(0.0, -timing.origin)                # seconds rendered before time 0 (cut off later)
    total_s = pre + timing.loop_start + 2 * timing.loop_s
    n_total = dsp.samples(total_s) + 1
    swing = float(song.get("swing", 0.0))
    mix = np.zeros((n_total, 2))
    send = np.zeros(n_total)
    # One track's bus at a time: a long song would otherwise hold every bus at once.
    for name, track in tracks.items():
        x = np.zeros(n_total)
        for owner, ev in placed:
            if owner is not track:
                continue
            buf = track.note(ev, timing.step_s)
            t = timing.time_of(ev.step) + pre
            if swing and ev.step % 2 == 1:
                t += swing * timing.step_s
            dsp.mix_into(x, buf, dsp.samples(t) if t >= 0 else -dsp.samples(-t))
        inst = track.inst
        if track.sweeps:
            x = dsp.lowpass(x, _sweep_cutoff(track, timing, pre, n_total), poles=2)
        if "crush" in inst:
            x = dsp.bitcrush(x, int(inst["crush"]))
        if "echo" in inst:
            e = inst["echo"]
            x = dsp.echo(x, float(e.get("beats", 0.75)) * 60.0 / timing.bpm, float(e.get("feedback", 0.35)),
                         float(e.get("mix", 0.3)))
        level = float(inst.get("level", 0.5))
        if "chorus" in inst:
            c = inst["chorus"]
            rate, phase0 = _chorus_phase(float(c.get("rate", 0.8)), timing, pre)
            wide = dsp.chorus(x * level, rate, float(c.get("depth", 3.0)), float(c.get("mix", 0.5)), phase0=phase0)
            gl, gr = dsp.pan_gains(float(inst.get("pan", 0.0)))
            mix[:, 0] += wide[:, 0] * gl
            mix[:, 1] += wide[:, 1] * gr
        else:
            mix += dsp.pan_stereo(x * level, float(inst.get("pan", 0.0)))
        send += x * level * float(inst.get("reverb", 0.0))
    rv = song.get("reverb", {})
    if np.any(send):
        wet = dsp.reverb(send, float(rv.get("size", 1.2)), float(rv.get("decay", 1.2)), 1.0) - send
        # A touch of width: the wet signal a few milliseconds later on the right.
        d = dsp.samples(0.011)
        mix[:, 0] += wet
        mix[d:, 1] += wet[:-d]
    mix[:, 0] = dsp.highpass(mix[:, 0], 25.0)
    mix[:, 1] = dsp.highpass(mix[:, 1], 25.0)
    out = _cut_loop(mix, timing, pre)
    target = float(song.get("peak", -1.5)) - 20 * math.log10(float(song.get("game_gain", 1.0)))
    out = dsp.normalise(out, target + 1.0)
    out = dsp.limit(out, 10 ** (target / 20.0))
    return out, timing


def _cut_loop(mix, timing, pre):
    """Keeps the intro and the loop's second pass; blends the intro's last moment into the loop's end."""
    p0 = dsp.samples(pre)
    ls = dsp.samples(timing.loop_start)
    end = dsp.samples(timing.loop_start + timing.loop_s)
    length = end - ls
    second = p0 + dsp.samples(timing.loop_start + timing.loop_s)
    intro = mix[p0:p0 + ls].copy()
    loop = mix[second:second + length]
    if len(loop) < length:
        loop = np.concatenate([loop, np.zeros((length - len(loop), 2))])
    x = min(ls, dsp.samples(XFADE))
    if x:
        w = np.linspace(0.0, 1.0, x)[:, None]
        first_end = mix[second - x:second]
        intro[ls - x:] = intro[ls - x:] * (1 - w) + first_end * w
    return np.concatenate([intro, loop])
