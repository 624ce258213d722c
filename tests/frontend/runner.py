"""Runs the headless game with an input script and an optional save, and returns its events."""
import json
import os
import subprocess
import tempfile


def run(playtest, script, frames, save=None, args=(), trace=None):
    """script: [(frame, slot, "verb ...")]; every press is let go on the next frame."""
    with tempfile.TemporaryDirectory() as tmp:
        lines = []
        for frame, slot, verbs in script:
            lines.append(f"{frame} {slot} {verbs}")
            lines.append(f"{frame + 1} {slot}")
        path = os.path.join(tmp, "inputs.txt")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        save_dir = os.path.join(tmp, "save")
        os.mkdir(save_dir)
        if save is not None:
            with open(os.path.join(save_dir, "save.json"), "w") as f:
                json.dump(save, f)
        cmd = [playtest, "--frames", str(frames), "--inputs", path, "--save-dir", save_dir, "--seed", "7", *args]
        if trace:
            cmd += ["--trace", trace]
        env = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy", "XDG_RUNTIME_DIR": tmp}
        out = subprocess.run(cmd, capture_output=True, text=True, check=True, env=env).stdout
        return [json.loads(line) for line in out.splitlines() if line.strip()]


def rooms(events):
    return [(e["room"], e["frame"]) for e in events if e["event"] == "room"]


def traced(events, kind):
    """frame -> the fields of the first traced instance of the kind."""
    out = {}
    for e in events:
        if e["event"] == "trace":
            for i in e["instances"]:
                if i["kind"] == kind:
                    out[e["frame"]] = i
                    break
    return out


def first_frame(series, test):
    for frame in sorted(series):
        if test(series[frame]):
            return frame
    return None
