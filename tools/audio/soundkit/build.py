"""Renders every sound that changed, in parallel, and writes sounds.json and the level report."""
from concurrent import futures
import hashlib
import json
import math
import multiprocessing
import os
import traceback
from pathlib import Path

import numpy as np

from . import catalog, dsp, sfx, song, voice, wavio

_CODE = Path(__file__).resolve().parent


def code_key():
    h = hashlib.sha256()
    for p in sorted(_CODE.glob("*.py")):
        h.update(p.name.encode())
        h.update(p.read_bytes())
    return h.hexdigest()


def sound_key(s, code):
    body = json.dumps({"kind": s.kind, "spec": s.spec, "speaker": s.speaker}, sort_keys=True)
    return hashlib.sha256((code + body).encode()).hexdigest()


def _db(v):
    return -120.0 if v <= 0 else 20 * math.log10(v)


def levels(x):
    mono = x if x.ndim == 1 else x.mean(axis=1)
    return {"seconds": round(len(x) / dsp.SR, 4), "channels": 1 if x.ndim == 1 else x.shape[1],
            "peak_db": round(_db(dsp.peak(x)), 2),
            "rms_db": round(_db(float(np.sqrt(np.mean(mono ** 2))) if len(x) else 0.0), 2)}


def _render(job):
    """Worker: renders one sound into its file. Returns (name, error text or None, stats)."""
    s, data = job
    out = data / s.file
    tmp = out.with_name(out.stem + ".part" + out.suffix)
    try:
        timing = None
        if s.kind == "sfx":
            x = sfx.render(s.name, s.spec)
            wavio.write_wav(tmp, x)
        elif s.kind == "voice":
            voice.render(s.name, s.spec, s.speaker, tmp)
            x, _ = wavio.read_wav(tmp)
        else:
            x, timing = song.render(s.spec)
            wavio.write_ogg(tmp, x)
        stats = levels(x)
        if timing is not None:
            stats.update(bpm=round(timing.bpm, 3), loop_start=timing.loop_start,
                         loop_end=round(timing.loop_start + timing.loop_s, 4))
        os.replace(tmp, out)
        return s.name, None, stats
    except Exception as e:  # report every failure by name
        tmp.unlink(missing_ok=True)
        detail = "" if isinstance(e, ValueError) else "\n" + traceback.format_exc()
        return s.name, f"{s.source}: {s.name}: {e}{detail}", None


def _cost(s):
    return {"music": 0, "voice": 1, "sfx": 2}[s.kind]


def build_all(sounds, data, cache, jobs=0):
    data.mkdir(parents=True, exist_ok=True)
    (data / "sounds").mkdir(exist_ok=True)
    cache.mkdir(parents=True, exist_ok=True)
    keys_path = cache / "keys.json"
    old = json.loads(keys_path.read_text()) if keys_path.exists() else {}
    code = code_key()
    keys = {s.name: sound_key(s, code) for s in sounds}
    todo = [s for s in sounds
            if old.get(s.name, {}).get("key") != keys[s.name] or not (data / s.file).exists()]
    todo.sort(key=_cost)
    results = dict((n, v) for n, v in old.items() if n in keys)
    errors = []
    if todo:
        workers = min(jobs or os.cpu_count() or 1, len(todo))
        ctx = multiprocessing.get_context("fork")
        # A worker that dies (out of memory, killed) fails the build by name instead of hanging it.
        with futures.ProcessPoolExecutor(workers, mp_context=ctx) as pool:
            pending = {pool.submit(_render, (s, data)): s for s in todo}
            for done in futures.as_completed(pending):
                try:
                    name, err, stats = done.result()
                except futures.process.BrokenProcessPool:
                    name, err, stats = pending[done].name, f"{pending[done].source}: {pending[done].name}: " \
                        "the worker rendering it died (out of memory?)", None
                if err:
                    errors.append(err)
                    results.pop(name, None)
                else:
                    results[name] = {"key": keys[name], "stats": stats}
    keys_path.write_text(json.dumps(results, indent=1, sort_keys=True))
    for e in errors:
        print(f"sound: error: {e}", flush=True)
    if errors:
        return False, len(todo)
    wanted = {Path(s.file).name for s in sounds}
    for f in (data / "sounds").iterdir():
        if f.name not in wanted:
            f.unlink()
    tmp = data / "sounds.json.part"
    tmp.write_text(json.dumps(catalog.manifest(sounds), indent=1) + "\n")
    os.replace(tmp, data / "sounds.json")
    _report(sounds, results, cache / "levels.txt")
    return True, len(todo)


def _report(sounds, results, path):
    rows = ["name                                    seconds  ch  peak dB  rms dB  notes"]
    for s in sounds:
        st = results[s.name]["stats"]
        note = ""
        if "loop_start" in st:
            note = f"bpm {st['bpm']}, loop {st['loop_start']} .. {st['loop_end']}"
        if st["peak_db"] > -0.05:
            note += " CLIPS"
        rows.append(f"{s.name:40s}{st['seconds']:8.3f}  {st['channels']:2d}  {st['peak_db']:7.2f} "
                    f"{st['rms_db']:7.2f}  {note}")
    path.write_text("\n".join(rows) + "\n")
