#!/usr/bin/env python3
"""Writes the shipped catalogue: game-content-v2.json and asset-inventory-v1.json.

    python3 tools/catalogue/generate.py              # write the two files from levels.json
    python3 tools/catalogue/generate.py --calibrate  # first re-fit the rivals to the economy (about a minute)
    python3 tools/catalogue/generate.py --check      # write nothing; fail when the shipped files differ
    python3 tools/catalogue/balance.py               # print the balance report

The JSON in the bundle is what ships; the game never runs this. Before writing, a handful of the
catalogue's own rules that are easy to get wrong by hand are checked here (colours, contrast,
the item limits, ladder sizes); the C++ tests then load the written files through the real loader.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import catalogue as cat  # noqa: E402
import looks  # noqa: E402

BUNDLE = os.path.join(HERE, "..", "..", "RavuzUzov", "Resources", "VazidUdo_RavuzUzov.bundle")


def game_content(levels):
    inventory = looks.assets()
    themes = []
    for theme in ("street", "space"):
        names = looks.STREET_VEHICLES if theme == "street" else looks.SPACE_VEHICLES
        themes.append({"theme": theme, "vehicleNames": dict(names), "courseNames": looks.COURSE_NAMES[theme],
                       "assetIDs": looks.theme_asset_ids(theme, inventory)})
    depth = {"garage": cat.garage(), "buyableClasses": ["standard", "pro", "legend"], "items": cat.items(),
             "itemRules": cat.ITEM_RULES, "experience": cat.EXPERIENCE, "seasons": cat.SEASONS,
             "zeroSeasonBook": cat.season_book(levels), "cosmetics": looks.cosmetics(),
             "stickers": looks.STICKERS, "themes": [looks.depth_theme("street"), looks.depth_theme("space")],
             "shine": cat.SHINE}
    content = {"versions": {"schema": 2, "content": 2, "mathRules": 1, "rewards": 1, "simulation": 2,
                            "randomAlgorithm": "splitmix64-v1"},
               "vehicles": cat.shared_vehicles(), "courses": cat.courses(), "rivals": cat.rivals(levels),
               "events": cat.events(), "exhibitionEventIDs": cat.EXHIBITIONS, "themes": themes, "depth": depth}
    return content, {"version": 1, "assets": inventory}


# ----- checks of the rules that hand-written data most often breaks ------------------------------

def parse(hextext):
    assert len(hextext) == 7 and hextext[0] == "#", hextext
    v = int(hextext[1:], 16)
    return ((v >> 16) & 255) / 255, ((v >> 8) & 255) / 255, (v & 255) / 255


def hsv(c):
    r, g, b = c
    mx, mn = max(c), min(c)
    d = mx - mn
    if d <= 0:
        h = 0.0
    elif r == mx:
        h = math.fmod((g - b) / d, 6)
    elif g == mx:
        h = (b - r) / d + 2
    else:
        h = (r - g) / d + 4
    h *= 60
    if h < 0:
        h += 360
    return h, (d / mx if mx else 0.0), mx, d


def violet(c):
    h, s, v, d = hsv(c)
    return d > 0 and v != 0 and s > 0.25 and 240 <= h <= 300


def gold(c):
    h, s, v, d = hsv(c)
    return d > 0 and v != 0 and v > 0.7 and s > 0.4 and 30 <= h <= 65


def luminance(c):
    def lin(x):
        return x / 12.92 if x <= 0.04045 else ((x + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(x) for x in c)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


CREAM, MIST, NAVY = parse("#FFF5DE"), parse("#CACFD9"), parse("#14243B")
RAINBOW = [parse(x) for x in ("#FF4040", "#FF8A2A", "#FFD93B", "#3DDC6A", "#5CE1F0")]
LIMITS = {"launch": (-0.015, 0.165), "corner": (0, 0.5), "rough": (0, 0.5), "floor": (0, 0.03),
          "straight": (0, 0.002)}


def within(m):
    return all(LIMITS[k][0] <= m[k] <= LIMITS[k][1] for k in LIMITS)


def check(content, inventory):
    problems = []
    depth = content["depth"]
    for c in depth["cosmetics"]:
        name = "Cosmetic " + c["id"]
        if len(c["id"]) > 80:
            problems.append(name + " has too long an ID")
        cols = ([parse(c["colour"])] if "colour" in c else []) + [parse(x) for x in c.get("palette", [])]
        if any(violet(x) for x in cols):
            problems.append(name + " is violet")
        pal = [parse(x) for x in c.get("palette", [])]
        pairs = []
        if c["slot"] == "badge":
            pairs = [(pal[1], pal[0])]
        elif c["slot"] == "keypad":
            pairs = [(pal[1], pal[0])]
            if gold(pal[0]):
                problems.append(name + " has a gold face")
        elif c["slot"] in ("launchBackdrop", "garageBackdrop"):
            pairs = [(CREAM, pal[0]), (CREAM, pal[1]), (MIST, pal[0]), (MIST, pal[1])]
        elif c["slot"] == "cabinet":
            pairs = [(CREAM, pal[0]), (MIST, pal[0])]
        elif c["slot"] == "meter":
            fills = RAINBOW if c.get("style") == "rainbow" else [pal[0]]
            pairs = [(f, pal[1]) for f in fills] + [(pal[2], NAVY)]
        for a, b in pairs:
            if contrast(a, b) < 4.5:
                problems.append("%s is hard to read (%.2f)" % (name, contrast(a, b)))
        if "pricePoints" not in c and not c["id"].startswith("sticker."):
            problems.append(name + " has no price")
    rewarded = set()
    for s in depth["stickers"]:
        single = len(s["rungs"]) <= 1 and "then" not in s
        for r in s.get("rewards", []):
            key = s["id"] if single else "%s-%d" % (s["id"], r)
            rewarded.add("sticker." + key)
        if violet(parse(s["colour"])):
            problems.append("Sticker %s is violet" % s["id"])
        # Every rung a ladder can ever reach, up to the largest 64-bit count.
        ladder = list(s["rungs"])
        then = s.get("then", {})
        while then and ladder[-1] < 2 ** 63:
            ladder.append(ladder[-1] * then["times"] if "times" in then else ladder[-1] + then["every"])
            if "every" in then and len(ladder) > 60:
                break
        if "times" in then and len(ladder) > 70:
            problems.append("Sticker %s ladder has %d rungs" % (s["id"], len(ladder)))
        if len(s["id"]) > 60:
            problems.append("Sticker %s has too long an ID" % s["id"])
    unpriced = {c["id"] for c in depth["cosmetics"] if "pricePoints" not in c}
    if unpriced != rewarded:
        problems.append("sticker rewards and unpriced cosmetics differ: %s" % sorted(unpriced ^ rewarded))
    player = dict(depth["experience"]["cap"])
    rival = {k: 0.0 for k in player}
    for it in depth["items"]:
        if len(it["words"]) > 40:
            problems.append("Item %s words too long" % it["id"])
        if it["kind"] == "race":
            for k in player:
                player[k] = player[k] + it["player"][k]
                rival[k] = rival[k] + it["rival"][k]
    if not within(player) or not within(rival):
        problems.append("items and experience exceed the limits: %s %s" % (player, rival))
    for course in content["courses"]:
        sections = course["course"]["sections"]
        total = sum(s["length"] for s in sections)
        if not course["course"]["id"].startswith(course["style"] + "-"):
            problems.append("course %s does not start with its style" % course["course"]["id"])
        if course["style"] == "turns" and not any(s["curve"] >= 0.3 for s in sections):
            problems.append("turns course without a turn")
        if course["style"] == "rough" and not any(s["roughness"] >= 0.5 for s in sections):
            problems.append("rough course without rough ground")
        if course["style"] == "clear" and any(s["curve"] >= 0.3 or s["roughness"] >= 0.5 for s in sections):
            problems.append("clear course %s with a turn or bumps" % course["course"]["id"])
        if not 1000 <= total <= 2000 or min(s["length"] for s in sections) < 60:
            problems.append("course %s length %s" % (course["course"]["id"], total))
    for season in depth["zeroSeasonBook"]["seasons"]:
        for m in season:
            if any(x != int(x) or not 0 <= x <= 100 for x in m["statistics"]):
                problems.append("book machine %s" % m)
    for a in inventory["assets"]:
        if a["status"] != "planned" or len(a["paths"]) > 64:
            problems.append("asset " + a["id"])
    return problems


def text_of(value):
    return json.dumps(value, indent=2, ensure_ascii=False) + "\n"


def write(path, value):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text_of(value))


def differs(path, value):
    try:
        with open(path, "rb") as f:
            return f.read() != text_of(value).encode("utf-8")
    except OSError:
        return True


def main():
    if "--calibrate" in sys.argv:
        import balance
        levels = balance.calibrate()
        write(os.path.join(HERE, "levels.json"), levels)
    with open(os.path.join(HERE, "levels.json")) as f:
        levels = json.load(f)
    content, inventory = game_content(levels)
    problems = check(content, inventory)
    if problems:
        print("\n".join(problems))
        sys.exit(1)
    outputs = {"game-content-v2.json": content, "asset-inventory-v1.json": inventory}
    if "--check" in sys.argv:
        stale = [name for name, value in outputs.items() if differs(os.path.join(BUNDLE, name), value)]
        if stale:
            print("not what tools/catalogue/generate.py writes: " + ", ".join(stale))
            sys.exit(1)
        print("the shipped catalogue is what its generator writes, byte for byte")
        return
    for name, value in outputs.items():
        write(os.path.join(BUNDLE, name), value)
    print("wrote %d cosmetics, %d stickers, %d assets" % (len(content["depth"]["cosmetics"]),
                                                          len(content["depth"]["stickers"]),
                                                          len(inventory["assets"])))


if __name__ == "__main__":
    main()
