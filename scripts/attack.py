#!/usr/bin/env python3
"""Attacks on the real executable, each printing its figures and exiting non-zero on a finding.

  attack.py profile --exe EXE --cases N     profile values at boundaries and random (every key
                                            the profile holds), the game started and a level
                                            played; it must start on a real level, play, and
                                            store only sound values
  attack.py kill --exe EXE --kills N        a scripted game through every screen (payouts,
                                            videos, roulettes, claims, the chest, the offer, a
                                            challenge, level ends) killed with SIGKILL at random
                                            moments and restarted; nothing shown as earned, nor
                                            stored, may be lost and the store must always open
  attack.py soak --exe EXE --frames N       random touches (taps, drags, the back key) with the
                                            game's invariants checked after every quiet spell:
                                            every item in one place, amounts never negative,
                                            nothing stuck

--seed fixes the random choices; --jobs runs cases side by side. Only the standard library.
"""
import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

INT_MIN, INT_MAX = -2**31, 2**31 - 1
LEVELS = 160           # rows of the shipped level table
SKINS = 7              # skins of each kind in the catalogue
DAY_SLOTS = 7          # slots of the daily gift
CEILING = 1_000_000_000  # what cash, stars and magnifiers stay within

SINGLE_KEYS = ["MaxLevel", "Magnifier", "Cash", "Star", "SoundIsOn", "Gift", "Tutorial_1",
               "Tutorial_2", "OnlyChance", "DailyCount", "Day", "RatedUs", "ResultLevel",
               "ResultCash", "ResultGift", "DailyDue", "OnlyChanceDue", "MagnifierLevel"]
FAMILIES = {"ItemScale_": SKINS, "ItemRoot_": SKINS, "AdsScale_": SKINS, "AdsRoot_": SKINS,
            "DailyItem_": DAY_SLOTS, "Challen_": LEVELS}


def every_key():
    keys = list(SINGLE_KEYS)
    for prefix, count in FAMILIES.items():
        keys += [prefix + str(i) for i in range(count)]
    return keys


# Values that sit at the edges of some key's range, or in another key's range.
BOUNDARY = [0, 1, 2, 3, -1, -2, INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1, 9, 10, 99, 100, 101,
            LEVELS - 1, LEVELS, LEVELS + 1, 31, 32, 1000, 1003, 1006, 1007, 2000, 2006, 2007,
            CEILING, CEILING + 1, 5000, -5000]


def write_profile(path, values):
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
               "WITHOUT ROWID")
    db.executemany("INSERT INTO entries VALUES (?, ?)", values.items())
    db.commit()
    db.close()


def read_profile(path):
    db = sqlite3.connect(path)
    try:
        return dict(db.execute("SELECT key, value FROM entries"))
    finally:
        db.close()


def unsound(store):
    """What in a stored profile the game could not use, as text; empty when sound."""
    bad = []

    def within(key, lo, hi, absent_ok=True):
        if key not in store:
            return
        if not lo <= store[key] <= hi:
            bad.append(f"{key}={store[key]}")

    within("MaxLevel", 0, LEVELS)
    for k in ("Cash", "Star", "Magnifier"):
        within(k, 0, CEILING)
    within("Gift", 0, 100)
    within("DailyCount", 0, INT_MAX)
    for k in ("SoundIsOn", "Tutorial_1", "Tutorial_2", "RatedUs", "ResultGift", "DailyDue",
              "OnlyChanceDue"):
        within(k, 0, 1)
    # A won level's reward waiting: a level passed, an amount a level can pay.
    within("ResultLevel", 0, store.get("MaxLevel", 0) - 1)
    within("ResultCash", 0, 50 * LEVELS + 550)
    within("MagnifierLevel", 0, LEVELS - 1)
    if "Day" in store and store["Day"] != -1:
        within("Day", 1, 31)
    for i in range(LEVELS):
        within(f"Challen_{i}", 0, 1)
    for prefix in ("ItemScale_", "ItemRoot_"):
        states = [store.get(prefix + str(i), 0) for i in range(SKINS)]
        if any(s not in (0, 1, 2) for s in states) or states.count(2) != 1:
            bad.append(f"{prefix}* = {states}")
    for prefix in ("ItemScale_", "ItemRoot_", "AdsScale_", "AdsRoot_"):
        stray = [k for k in store if k.startswith(prefix) and int(k[len(prefix):]) >= SKINS]
        bad += [f"{k} beyond the catalogue" for k in stray]
        if prefix.startswith("Ads"):
            for i in range(SKINS):
                within(prefix + str(i), 0, 100)
    return bad


def run(cmd, timeout, stdin=None):
    p = subprocess.run(cmd, input=stdin, capture_output=True, text=True, timeout=timeout)
    return p.returncode, p.stdout, p.stderr


# ---- profile values ----------------------------------------------------------------------------

def profile_case(exe, rng_seed):
    rng = random.Random(rng_seed)
    values = {}
    for key in every_key():
        roll = rng.random()
        if roll < 0.55:
            continue  # absent
        if roll < 0.85:
            values[key] = rng.choice(BOUNDARY)
        else:
            values[key] = rng.randint(INT_MIN, INT_MAX)
    with tempfile.TemporaryDirectory(prefix="eq-profile-") as d:
        write_profile(os.path.join(d, "profile.db"), values)
        day = rng.randint(1, 28)
        cmd = [exe, "--headless", "--quiet", "--seed", str(rng_seed), "--date",
               f"2026-12-{day:02d}", "--data-dir", d, "--autoplay", "1"]
        code, out, err = run(cmd, timeout=300)
        problems = []
        stored = read_profile(os.path.join(d, "profile.db"))
        if code != 0 or "content error" in err:
            problems.append(f"exit {code}: {err.strip()[-600:]}")
        if "runtime error" in err or "Sanitizer" in err:
            problems.append("sanitizer: " + err.strip()[-800:])
        finished = False
        if code == 0:
            try:
                summary = json.loads(out.strip().splitlines()[-1])
                # Every level won (a level past the table is put back to the count) is the one
                # sound start without a level to play.
                finished = summary["levels"] == 0 and stored.get("MaxLevel") == LEVELS
                if not finished:
                    level = summary["perLevel"][0]["level"]
                    if not 1 <= level <= LEVELS or summary["won"] != 1:
                        problems.append(f"played level {level}, won {summary['won']}")
            except (ValueError, KeyError, IndexError) as e:
                problems.append(f"no summary ({e}): {out[-300:]}")
        problems += [f"stored {b}" for b in unsound(stored)]
        return values, problems, finished


def attack_profile(args):
    start = time.time()
    failures = finished = 0
    with ThreadPoolExecutor(args.jobs) as pool:
        seeds = [args.seed * 100003 + i for i in range(args.cases)]
        for seed, (values, problems, done) in zip(
                seeds, pool.map(lambda s: profile_case(args.exe, s), seeds)):
            finished += done
            if problems:
                failures += 1
                shown = {k: v for k, v in values.items() if not k.startswith("Challen_")}
                print(f"case {seed}: {problems}\n  profile (less Challen_*): {shown}",
                      file=sys.stderr)
    print(f"profile values: {args.cases} cases ({args.cases - finished} played a level, "
          f"{finished} started with every level won), {failures} failed, "
          f"{time.time() - start:.0f} s")
    return 1 if failures else 0


# ---- kills -------------------------------------------------------------------------------------

# The screens the kill test's game must meet (the explorer meets the rest: the loading scene's).
KILL_SCREENS = {"GamePlay", "BlockRaycast", "MainMenu", "Shop", "Challenge", "Setting", "Event",
                "Victory", "ChallengeGame", "CashAds", "Fail", "Chest", "Tutorial_1",
                "OnlyChance", "DailyGift", "RateUs", "Tutorial_2"}


def kill_script():
    """A game that goes through every screen and earns by every door: the first tutorial, the
    daily gift, victories (a video's five-fold among them), a loss and its fail screen, the
    settings, a paid skip, the cash offer's video, the challenge list, the chest tutorial and
    the chest, the rating prompt, the shop's roulette and its video, the one-time offer, and a
    challenge won and claimed for a video; the state is printed every few frames. Buttons are
    tapped only where shown (button?), so one script serves whatever the menu opens first."""
    lines = ["frames 150", "state"]

    def wait(seconds):
        for _ in range(max(1, int(seconds * 60) // 6)):
            lines.extend(["frames 6", "state"])

    def tap(*names, after=0.5):
        for name in names:
            lines.append(f"button? {name}")
        wait(after)

    def video():
        # The advert on screen watched to its end and closed.
        lines.append("ads finish")
        wait(0.2)
        tap("Close", after=1)

    def clear_popups():
        # The daily gift's slots, the chest tutorial, the rating, the one-time offer.
        for k in range(7):
            lines.append(f"button? Day_{k}")
        wait(1.3)
        tap("CloseButton", "ClaimButton", after=0.5)
        tap("CloseButton", after=0.3)

    def collect(video_first=False):
        if video_first:
            tap("GetX3Button", after=0.5)
            video()
        for _ in range(5):  # the reward shows once the result screen's reveal is over
            tap("MissGiftButton", "ClaimButton", "GetCashButton", after=1.5)

    def home():
        # From a level in play back to the menu, through the settings.
        tap("SettingButton", after=0.6)
        tap("HomeButton", after=1)

    def start():
        clear_popups()
        tap("PlayButton", "TapToStart", after=1.2)

    # The first level under its tutorial, won; then the next with the settings opened over it.
    start()
    lines += ["call LevelManager.FinishLevel.Win"]
    wait(2.6)
    collect()
    start()
    tap("SettingButton", after=0.6)
    tap("CloseButton", after=0.6)
    lines += ["call LevelManager.FinishLevel.Win"]
    wait(2.6)
    wait(4)
    collect(video_first=True)
    # A loss: the fail screen, and trying again.
    start()
    lines += ["call LevelManager.FinishLevel.Lose"]
    wait(2.5)
    tap("TryAgainButton", "HomeButton", after=1.5)
    # A skip paid for with a video.
    tap("SkipButton", after=0.5)
    video()
    wait(3)
    home()
    # The cash offer's video, and the challenge list.
    clear_popups()
    tap("CashButton", after=0.8)
    tap("AdsButton", after=0.5)
    video()
    tap("CloseButton", after=0.5)
    tap("AchieveButton", after=0.8)
    tap("CloseButton", after=0.5)
    # Nine stars bring the chest tutorial, which opens the chest; a card, the rating prompt.
    clear_popups()
    lines += ["call UserData.AddStar.1"] * 9
    lines += ["call LevelManager.BackToMenu"]
    wait(1)
    tap("ChestButton", after=0.8)
    lines += ["call UserData.AddStar.1"]
    tap("Card_0", after=1.5)
    tap("CloseButton", after=0.5)
    tap("CloseButton", after=0.5)
    # The shop: a step for cash, then one for a video.
    lines += ["call UserData.AddCash.100"] * 30
    clear_popups()
    tap("ShopButton", after=0.8)
    tap("ScaleItem_2", after=0.3)
    tap("OpenNewItemButton", after=4)
    tap("OpenNewItemAdsButton", after=0.5)
    video()
    wait(3)
    tap("CloseButton", after=0.5)
    # On to level 8 (index 7): the one-time offer, taken for a video.
    lines += ["call UserData.NextLevel"] * 4 + ["call LevelManager.BackToMenu"]
    wait(1.5)
    tap("GetNowButton", after=0.5)
    video()
    wait(1.5)
    tap("ClaimButton", "CloseButton", after=0.5)
    # On to level 10: its challenge, announced, won and claimed five-fold for a video.
    lines += ["call UserData.NextLevel"] * 2 + ["call LevelManager.BackToMenu"]
    wait(1.5)
    clear_popups()
    tap("PlayButton", after=1.5)
    lines += ["call LevelManager.FinishLevel.Win"]
    wait(5)
    tap("ClaimButtonX3", after=0.5)
    video()
    wait(3)
    return "\n".join(lines) + "\n"


def shown(state):
    """What the player is shown as theirs: the counter's cash, the stars, the level reached."""
    hud = state.get("texts", {}).get("Hud", ["0"])
    try:
        cash = int(hud[0])
    except (ValueError, IndexError):
        cash = 0
    # The counter rises as coins land; the profile already holds what is in the air.
    return {"cash": max(cash, state["cash"]), "stars": state["stars"],
            "magnifiers": state["magnifiers"], "maxLevel": state["maxLevel"]}


def kill_once(exe, script, states, rng, data_dir, seed):
    """Feeds the script up to a random one of its state lines, waits for that state and kills
    the game with SIGKILL while it waits for the next command: a random moment of the game (coins
    in the air, a card turning, a level ending), known exactly. Then restarts the game on the
    same data folder and compares."""
    cmd = [exe, "--headless", "--quiet", "--seed", str(seed), "--date", "2026-12-23",
           "--data-dir", data_dir, "--script", "-"]
    target = rng.randint(1, states)
    p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)
    lines = script.splitlines(keepends=True)
    fed, count = [], 0
    for line in lines:
        fed.append(line)
        if line.strip() == "state":
            count += 1
            if count == target:
                break
    seen = {}
    killed = False
    try:
        p.stdin.write("".join(fed))
        p.stdin.flush()
        read = 0
        for line in p.stdout:
            if not line.startswith("{"):
                continue
            read += 1
            seen = shown(json.loads(line))
            if read == count:
                break
        if p.poll() is None:
            p.send_signal(signal.SIGKILL)
            killed = True
    except (BrokenPipeError, OSError, ValueError):
        pass
    p.wait()
    # What the killed game left in the store; the next game may pay what it owed, never lose.
    try:
        left = read_profile(os.path.join(data_dir, "profile.db"))
    except sqlite3.Error:
        left = {}
    # Restart: the store must open, and hold at least what was shown.
    code, out, err = run([exe, "--headless", "--quiet", "--data-dir", data_dir, "--date",
                          "2026-12-23", "--script", "-"], 120, "frames 120\nstate\n")
    problems = []
    if code != 0 or "corrupt" in err or "cannot be used" in err:
        problems.append(f"restart exit {code}: {err.strip()[-400:]}")
    else:
        after = json.loads(out.strip().splitlines()[-1])
        for key, value in seen.items():
            if after[key] < value:
                problems.append(f"{key}: shown {value}, {after[key]} after the restart")
        stored = read_profile(os.path.join(data_dir, "profile.db"))
        for key in ("Cash", "Star", "Magnifier", "MaxLevel"):
            if key in left and stored.get(key, 0) < left[key]:
                problems.append(f"{key}: {left[key]} stored at the kill, {stored.get(key, 0)} "
                                f"after the restart")
        for prefix in ("ItemScale_", "ItemRoot_"):
            for i in range(SKINS):
                if left.get(prefix + str(i), 0) >= 1 and stored.get(prefix + str(i), 0) < 1:
                    problems.append(f"{prefix}{i} owned at the kill, locked after the restart")
        problems += [f"stored {b}" for b in unsound(stored)]
    return killed, seen, problems


def screens_met(exe, script):
    """The screens one whole run of the script meets, unkilled."""
    with tempfile.TemporaryDirectory(prefix="eq-kill-") as d:
        code, out, err = run([exe, "--headless", "--quiet", "--seed", "1", "--date", "2026-12-23",
                              "--data-dir", d, "--script", "-"], 600, script)
        met = set()
        for line in out.splitlines():
            if line.startswith("{"):
                met.update(json.loads(line).get("screens", []))
        return code, met


def attack_kill(args):
    script = kill_script()
    states = script.count("\nstate\n")
    start = time.time()
    kills = 0
    failures = 0
    # The game the kills cut into goes through every screen.
    code, met = screens_met(args.exe, script)
    missing = sorted(KILL_SCREENS - met)
    if code != 0 or missing:
        print(f"kill script: exit {code}, screens never met: {missing}", file=sys.stderr)
        failures += 1

    def one(i):
        rng = random.Random(args.seed * 7919 + i)
        with tempfile.TemporaryDirectory(prefix="eq-kill-") as d:
            results = []
            # Several kills into one profile, each run carrying on from the last.
            for k in range(args.per_profile):
                results.append(kill_once(args.exe, script, states, rng, d, i * 31 + k))
            return results

    profiles = (args.kills + args.per_profile - 1) // args.per_profile
    with ThreadPoolExecutor(args.jobs) as pool:
        for i, results in enumerate(pool.map(one, range(profiles))):
            for killed, seen, problems in results:
                kills += killed
                if problems:
                    failures += 1
                    print(f"profile {i}: shown {seen}: {problems}", file=sys.stderr)
    print(f"kills: {kills} SIGKILLs in {profiles * args.per_profile} runs "
          f"(at random ones of the scripted game's {states} states, over {len(met)} screens), "
          f"{failures} lost something or did not reopen, "
          f"{time.time() - start:.0f} s")
    return 1 if failures else 0


# ---- random touches ----------------------------------------------------------------------------

W, H = 720, 1280


def soak_script(rng, frames):
    """Bursts of random taps, drags and back presses, each followed by a quiet spell and a
    state line; about `frames` frames in all."""
    lines = []
    done = 0
    while done < frames:
        for _ in range(rng.randint(1, 6)):
            roll = rng.random()
            x, y = rng.uniform(0, W), rng.uniform(0, H)
            if roll < 0.05:
                lines += ["back", "frames 1"]
                done += 1
            elif roll < 0.55:
                lines += [f"down {x:.0f} {y:.0f}", "frames 2", f"up {x:.0f} {y:.0f}", "frames 1"]
                done += 3
            else:
                # A drag from the lower part of the screen, where the slot row stands.
                y = rng.uniform(0, H * 0.35)
                tx, ty = rng.uniform(0, W), rng.uniform(0, H)
                lines += [f"down {x:.0f} {y:.0f}", "frames 1"]
                for k in range(1, 5):
                    lines += [f"move {x + (tx - x) * k / 4:.0f} {y + (ty - y) * k / 4:.0f}",
                              "frames 1"]
                lines += [f"up {tx:.0f} {ty:.0f}", "frames 1"]
                done += 6
            n = rng.randint(0, 90)
            lines.append(f"frames {n}")
            done += n
        # Quiet: every flight, glide and payout settles within a few seconds.
        lines += ["frames 240", "state"]
        done += 240
    return "\n".join(lines) + "\n"


def check_state(s, history):
    problems = []
    for key in ("cash", "stars", "magnifiers"):
        if s[key] < 0:
            problems.append(f"{key} {s[key]}")
    hud = s.get("texts", {}).get("Hud", ["0"])
    if hud and hud[0].lstrip("-").isdigit() and int(hud[0]) < 0:
        problems.append(f"counter shows {hud[0]}")
    if s.get("scene") == "Game" and "items" in s:
        on_slots = sum(1 for slot in s.get("slots", []) if slot.get("item"))
        on_plates = s["plates"]["left"]["count"] + s["plates"]["right"]["count"]
        items = len(s["items"])
        # A challenge's special item sits on the locked left plate outside its stacks (its
        # weight in the plate's, its count not).
        special = 1 if s["plates"]["left"]["locked"] else 0
        # At rest every item is in one place: a slot or a plate. While an advert shows, the
        # game clock stands still and so does a flight that was under way: not at rest yet.
        advert = s.get("ads", {}).get("showing", "none") != "none"
        if not advert and on_slots + on_plates + special != items:
            problems.append(f"{items} items, {on_slots} on slots, {on_plates} on plates")
        for item in s["items"]:
            if item["area"] not in ("Inventory", "StackLeft", "StackRight"):
                problems.append(f"item {item['name']} in {item['area']}")
    # Stuck: the touch block up, or no screen at all, over many quiet spells in a row.
    blocked = "BlockRaycast" in s.get("screens", []) or not s.get("screens")
    history.append(blocked)
    if len(history) >= 8 and all(history[-8:]):
        problems.append(f"stuck behind {s.get('screens')} for 8 quiet spells")
    return problems


def soak_one(exe, seed, frames):
    rng = random.Random(seed)
    script = soak_script(rng, frames)
    with tempfile.TemporaryDirectory(prefix="eq-soak-") as d:
        cmd = [exe, "--headless", "--quiet", "--seed", str(seed), "--date", "2026-12-23",
               "--data-dir", d, "--script", "-"]
        p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
        feeder = threading.Thread(target=lambda: (p.stdin.write(script), p.stdin.close()))
        feeder.start()
        problems, history, states = [], [], 0
        reach = {"level": 0, "on plates": 0, "screens": set()}
        for line in p.stdout:
            if not line.startswith("{"):
                continue
            states += 1
            state = json.loads(line)
            reach["level"] = max(reach["level"], state.get("maxLevel", 0))
            if "plates" in state:
                reach["on plates"] += state["plates"]["left"]["count"] + state["plates"]["right"]["count"] > 0
            reach["screens"].update(state.get("screens", []))
            for problem in check_state(state, history):
                if len(problems) < 20:
                    problems.append(f"state {states}: {problem}")
        err = p.stderr.read()
        feeder.join()
        code = p.wait()
        if code != 0:
            problems.append(f"exit {code}: {err.strip()[-800:]}")
        return states, problems, reach


def attack_soak(args):
    start = time.time()
    per = (args.frames + args.jobs - 1) // args.jobs
    failures = 0
    states = 0
    level, on_plates, screens = 0, 0, set()
    with ThreadPoolExecutor(args.jobs) as pool:
        seeds = [args.seed * 104729 + j for j in range(args.jobs)]
        for seed, (n, problems, reach) in zip(
                seeds, pool.map(lambda s: soak_one(args.exe, s, per), seeds)):
            states += n
            level = max(level, reach["level"])
            on_plates += reach["on plates"]
            screens |= reach["screens"]
            if problems:
                failures += 1
                print(f"soak seed {seed}: " + "\n  ".join(problems), file=sys.stderr)
    print(f"soak: {per * args.jobs} frames of random touches in {args.jobs} runs, {states} states "
          f"checked ({on_plates} with items on the plates; levels up to {level + 1}; "
          f"{len(screens)} screens met), {failures} runs with findings, "
          f"{time.time() - start:.0f} s")
    return 1 if failures else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("attack", choices=["profile", "kill", "soak"])
    ap.add_argument("--exe", required=True)
    ap.add_argument("--cases", type=int, default=40)
    ap.add_argument("--kills", type=int, default=20)
    ap.add_argument("--per-profile", type=int, default=5, dest="per_profile")
    ap.add_argument("--frames", type=int, default=200_000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    return {"profile": attack_profile, "kill": attack_kill, "soak": attack_soak}[args.attack](args)


if __name__ == "__main__":
    sys.exit(main())
