"""The list of every sound, read from the text sources in asset order.

    sfx/*.toml      tables named snd_...: effect patches
    voices/*.toml   [speaker.<who>] voices, and tables named voice_...: lines
    music/*.toml    one song per file, named by the file (bgm_...)

Asset order is effects, then voices, then music; files by name, entries in file order.
"""
import tomllib
from dataclasses import dataclass, field
from pathlib import Path

from . import sfx

GROUPS = ["audiogroup_default", "audiogroup_music", "audiogroup_voice"]
KINDS = {  # kind: (name prefix, default group, file extension, streamed)
    "sfx": ("snd_", "audiogroup_default", "wav", False),
    "voice": ("voice_", "audiogroup_voice", "wav", False),
    "music": ("bgm_", "audiogroup_music", "ogg", True),
}


class CatalogError(ValueError):
    pass


@dataclass
class Sound:
    name: str
    kind: str
    source: str
    spec: dict
    speaker: dict = field(default_factory=dict)

    @property
    def file(self):
        return f"sounds/{self.name}.{KINDS[self.kind][2]}"

    @property
    def group(self):
        g = self.spec.get("group", KINDS[self.kind][1])
        if g not in GROUPS:
            raise CatalogError(f"{self.source}: {self.name}: unknown group '{g}'")
        return g

    @property
    def stream(self):
        return KINDS[self.kind][3]

    @property
    def gain(self):
        return float(self.spec.get("gain", 1.0))

    def record(self):
        return {"name": self.name, "file": self.file, "group": self.group, "kind": self.kind,
                "stream": self.stream, "gain": self.gain}


def _read(path):
    try:
        with open(path, "rb") as f:
            return tomllib.load(f)
    except tomllib.TOMLDecodeError as e:
        raise CatalogError(f"{path}: {e}") from None


def _check_name(name, kind, source):
    prefix = KINDS[kind][0]
    if not name.startswith(prefix):
        raise CatalogError(f"{source}: '{name}' must start with '{prefix}'")


def load(src):
    src = Path(src)
    sounds = []
    patches, where = {}, {}
    for path in sorted((src / "sfx").glob("*.toml")):
        for name, patch in _read(path).items():
            _check_name(name, "sfx", path.name)
            if name in patches:
                raise CatalogError(f"{path.name}: '{name}' is also in {where[name]}")
            patches[name], where[name] = patch, path.name
    try:
        resolved = sfx.resolve(patches)
    except sfx.PatchError as e:
        raise CatalogError(f"sfx: {e}") from None
    sounds += [Sound(n, "sfx", where[n], resolved[n]) for n in patches]

    speakers = {}
    lines = []
    for path in sorted((src / "voices").glob("*.toml")):
        data = _read(path)
        speakers.update(data.pop("speaker", {}))
        for name, line in data.items():
            _check_name(name, "voice", path.name)
            lines.append((name, line, path.name))
    for name, line, source in lines:
        who = line.get("speaker")
        if who not in speakers:
            raise CatalogError(f"{source}: {name}: unknown speaker '{who}'")
        sounds.append(Sound(name, "voice", source, line, speakers[who]))

    for path in sorted((src / "music").glob("*.toml")):
        song = _read(path)
        name = song.get("name", path.stem)
        _check_name(name, "music", path.name)
        song["name"] = name
        sounds.append(Sound(name, "music", path.name, song))

    seen = set()
    for s in sounds:
        if s.name in seen:
            raise CatalogError(f"{s.source}: '{s.name}' is defined twice")
        seen.add(s.name)
        s.group  # validates
    return sounds


def manifest(sounds):
    return {"version": 1, "groups": GROUPS, "sounds": [s.record() for s in sounds]}
