"""Note names: "c4" is middle C (MIDI 60), sharps "f#3", flats "bb2"; plain numbers are Hz."""
import re

_STEPS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
_NOTE = re.compile(r"^([a-g])(#|b)?(-?\d)$")


class NoteError(ValueError):
    pass


def midi(name):
    m = _NOTE.match(str(name).strip().lower())
    if not m:
        raise NoteError(f"not a note name: '{name}'")
    letter, acc, octave = m.groups()
    return 12 * (int(octave) + 1) + _STEPS[letter] + {"#": 1, "b": -1}.get(acc or "", 0)


def hz(value, transpose=0.0):
    """A note name or a frequency in Hz, moved by `transpose` semitones."""
    if isinstance(value, (int, float)):
        f = float(value)
    else:
        f = 440.0 * 2.0 ** ((midi(value) - 69) / 12.0)
    return f * 2.0 ** (transpose / 12.0)
