#!/usr/bin/env python3
"""Wall time from process start to the main menu, on a second start (terms agreed) with
the development content server on loopback, frames paced to real time as on a device.
Prints the total and our own share: the total less the intro video, the title voice and
the title's one-second pause, which the game waits for by design.

    bench/start_to_menu.py [BUILD_DIR] [RUNS]
"""
import json, os, re, subprocess, sys, tempfile, time, wave

build = sys.argv[1] if len(sys.argv) > 1 else "build"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
assets = os.path.join(root, "assets")


def video_seconds():
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                          "csv=p=0", os.path.join(assets, "Intro/Videos/Landscape/res-en/1560x720.mp4")],
                         capture_output=True, text=True, check=True).stdout
    return float(out.strip())


def voice_seconds():
    with wave.open(os.path.join(assets, "Sounds/popup/res-en/00.apptitle.wav")) as w:
        return w.getnframes() / w.getframerate()


def start_server(folder):
    server = subprocess.Popen([os.path.join(build, "content-server"), "--port", "0", "--db",
                               os.path.join(folder, "events.sqlite")], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    line = server.stdout.readline()
    address = re.match(r"listening (\S+)", line).group(1)
    return server, "http://" + address


def run_once(data, server_url, agree=False):
    started = time.monotonic()
    game = subprocess.Popen([os.path.join(build, "marulo"), "--headless", "--automation", "--data-dir", data,
                             "--assets", assets, "--content-server", server_url, "--device", "en_phone"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(request):
        game.stdin.write(json.dumps(request) + "\n")
        game.stdin.flush()
        return json.loads(game.stdout.readline())

    if agree:
        ask({"cmd": "pref_set", "key": "policy_agree", "type": "int", "value": 1})
    while ask({"cmd": "settle", "seconds": 1}).get("scene") != "MainScene":
        if time.monotonic() - started > 60:
            raise SystemExit("the menu did not come within a minute")
    total = time.monotonic() - started
    ask({"cmd": "quit"})
    game.wait()
    return total


with tempfile.TemporaryDirectory() as folder:
    server, url = start_server(folder)
    try:
        data = os.path.join(folder, "data")
        os.makedirs(data)
        # The first start agrees to the terms; the timed ones are later starts.
        run_once(data, url, agree=True)
        totals = sorted(run_once(data, url) for _ in range(runs))
    finally:
        server.terminate()
        server.wait()

waits = video_seconds() + voice_seconds() + 1.0
median = totals[len(totals) // 2]
print(f"start to menu: median {median:.3f} s over {runs} runs (min {totals[0]:.3f}, max {totals[-1]:.3f})")
print(f"designed waits: video {video_seconds():.3f} s + voice {voice_seconds():.3f} s + pause 1.000 s = {waits:.3f} s")
print(f"our own work: median {median - waits:.3f} s")
