"""Note patterns: the text that songs are written in.

Melodic patterns are whitespace-separated steps: a note ("a4", "f#3"), a chord ("Am", "G7", "Fmaj7",
"Bb", "Esus4"), "-" to hold the previous step, "." for a rest; "|" marks bars for the reader only. "X*n" is X held
for n steps in all ("F*16" a bar of F, ".*8" eight rests).
Drum patterns give one string per drum, one character per step: "x" a hit, "X" an accent, "o" a ghost
note, "." nothing (spaces and "|" are ignored).
"""
import re
from dataclasses import dataclass

from . import notes

_CHORD = re.compile(r"^([A-G])(#|b)?(m7b5|maj7|m7|m6|m9|m|dim|aug|sus2|sus4|add9|7|6|9)?$")
_INTERVALS = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
    "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "9": (0, 4, 7, 10, 14), "m9": (0, 3, 7, 10, 14),
    "dim": (0, 3, 6), "aug": (0, 4, 8), "sus2": (0, 2, 7), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14),
    "m7b5": (0, 3, 6, 10),
}
_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
DRUM_VELOCITY = {"x": 0.8, "X": 1.0, "o": 0.4}


class PatternError(ValueError):
    pass


@dataclass
class Event:
    step: int          # start, in steps from the pattern's start
    length: int        # in steps
    pitches: tuple     # MIDI numbers (a chord has several); for drums the drum name
    chord: bool = False
    velocity: float = 1.0


def chord_tones(token, octave):
    m = _CHORD.match(token)
    if not m:
        raise PatternError(f"not a chord: '{token}'")
    root, acc, quality = m.groups()
    base = 12 * (octave + 1) + _PC[root] + {"#": 1, "b": -1}.get(acc or "", 0)
    return tuple(base + i for i in _INTERVALS[quality or ""])


def _expand(text):
    out = []
    for t in text.split():
        if t == "|":
            continue
        if "*" in t:
            head, _, count = t.partition("*")
            if not count.isdigit() or int(count) < 1:
                raise PatternError(f"bad repeat '{t}'")
            out += [head] + [head if head == "." else "-"] * (int(count) - 1)
        else:
            out.append(t)
    return out


def melodic(text, octave=4):
    """Parses a melodic pattern into (events, length in steps)."""
    tokens = _expand(text)
    events = []
    for i, tok in enumerate(tokens):
        if tok == "-":
            if events and events[-1].step + events[-1].length == i:
                events[-1].length += 1
            continue
        if tok == ".":
            continue
        vel = 1.0
        if tok.endswith("'"):          # a softer note
            tok, vel = tok[:-1], 0.6
        elif tok.endswith("!"):        # an accent
            tok, vel = tok[:-1], 1.25
        if tok[0].isupper():
            events.append(Event(i, 1, chord_tones(tok, octave), True, vel))
        else:
            try:
                events.append(Event(i, 1, (notes.midi(tok),), False, vel))
            except notes.NoteError as e:
                raise PatternError(str(e)) from None
    return events, len(tokens)


def drum(table):
    """Parses a drum pattern {drum: "x..."} into (events, length in steps)."""
    events = []
    length = 0
    for name, line in table.items():
        cells = [c for c in line if c not in " |"]
        length = max(length, len(cells))
        for i, c in enumerate(cells):
            if c in DRUM_VELOCITY:
                events.append(Event(i, 1, (name,), False, DRUM_VELOCITY[c]))
            elif c != ".":
                raise PatternError(f"drum '{name}': unknown step '{c}'")
    return events, length
