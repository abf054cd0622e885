#!/usr/bin/env python3
"""Share of one core the desktop window uses while it sits idle on the main menu, under a
virtual display (Xvfb) with software drawing. The terms are agreed in a first headless
start; the window then opens on the menu, settles, and its process's CPU time (user plus
system, from /proc) is read over the measured span.

    bench/idle_window_cpu.py [BUILD_DIR] [SECONDS] [SETTLE_SECONDS]
"""
import json, os, shutil, subprocess, sys, tempfile, time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
span = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
settle = float(sys.argv[3]) if len(sys.argv) > 3 else 5.0
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
assets = os.path.join(root, "assets")
game_binary = os.path.join(build, "marulo")
ticks_per_second = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        # The command name may hold spaces: the fields that follow start after its ")".
        fields = f.read().rsplit(")", 1)[1].split()
    user, system = int(fields[11]), int(fields[12])
    return (user + system) / ticks_per_second


def agree_to_terms(data):
    game = subprocess.Popen([game_binary, "--headless", "--automation", "--data-dir", data,
                             "--assets", assets], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    for request in ({"cmd": "pref_set", "key": "policy_agree", "type": "int", "value": 1},
                    {"cmd": "quit"}):
        game.stdin.write(json.dumps(request) + "\n")
        game.stdin.flush()
        game.stdout.readline()
    game.wait()


def start_display():
    if not shutil.which("Xvfb"):
        raise SystemExit("Xvfb is needed (Debian package xvfb)")
    for number in range(90, 120):
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        display = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1920x1080x24", "-nolisten",
                                    "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(50):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                return display, f":{number}"
            time.sleep(0.1)
        display.terminate()
    raise SystemExit("no virtual display could be started")


with tempfile.TemporaryDirectory() as folder:
    data = os.path.join(folder, "data")
    os.makedirs(data)
    agree_to_terms(data)
    display, name = start_display()
    try:
        env = dict(os.environ, DISPLAY=name, SDL_VIDEODRIVER="x11", SDL_RENDER_DRIVER="software",
                   SDL_AUDIODRIVER="dummy")
        game = subprocess.Popen([game_binary, "--data-dir", data, "--assets", assets, "--scene",
                                 "MainScene"], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            time.sleep(settle)
            if game.poll() is not None:
                raise SystemExit(f"the game ended early (exit {game.returncode})")
            before, started = cpu_seconds(game.pid), time.monotonic()
            time.sleep(span)
            used, elapsed = cpu_seconds(game.pid) - before, time.monotonic() - started
        finally:
            game.terminate()
            game.wait()
    finally:
        display.terminate()
        display.wait()

print(f"idle main menu window: {100 * used / elapsed:.1f} % of one core "
      f"({used:.2f} s CPU over {elapsed:.1f} s)")
