"""Races the catalogue to check its balance; run `python3 balance.py` for the report.

A sensible child: every full meter pays 800 coins (the first, smaller meter 200); until the pit
stop opens at the Bronze Cup all coins go to the garage, afterwards three quarters of them (the
rest buys items and looks). The child buys along a fixed plan (starter first, its upgrades,
then the speed, handling and rugged bodies, Turbo after the Gold Cup, then the Pro and Legend
classes) and races whichever owned vehicle is quickest on the course. The C++ balance test uses
the same model through the real catalogue and race code.
"""

import catalogue as cat
import racesim

COINS_FIRST_METER = 200
COINS_PER_METER = 800
GARAGE_SHARE_AFTER_PIT_STOP = 0.75
SEEDS = range(1, 101)


# ----- garage arithmetic, as the catalogue computes it ----------------------------------------

def garage_by_id():
    return {v["id"]: v for v in cat.garage()}


def statistic(vehicle, key, level):
    prev = float(vehicle["base"][key])
    first = 0
    for stage in vehicle["stages"]:
        n = len(stage["upgradePrices"])
        if first + n >= level:
            if level == first:
                return prev
            return prev + ((level - first) * (stage["maximum"][key] - prev)) / n
        prev = float(stage["maximum"][key])
        first += n
    return prev


KEYS = ["speed", "acceleration", "handling", "ruggedness"]


def vehicle_stats(vehicle, levels):
    return tuple(statistic(vehicle, k, levels[i]) for i, k in enumerate(KEYS))


def level_prices(vehicle):
    return [p for s in vehicle["stages"] for p in s["upgradePrices"]]


def is_turbo(vehicle, level):
    first = 0
    for s in vehicle["stages"]:
        n = len(s["upgradePrices"])
        if first < level <= first + n:
            return "unlock" in s
        first += n
    return False


# ----- experience -------------------------------------------------------------------------------

def level_start(L):
    e = cat.EXPERIENCE
    a = max(L, 1) - 1
    b = max(L, 2) - 2
    return e["firstStep"] * a + e["stepGrowth"] * ((b * a) // 2)


def level_for(x):
    e = cat.EXPERIENCE
    if x < e["firstStep"]:
        return 1
    lo, hi = 1, 1000000
    while lo < hi:
        mid = lo + (hi - lo + 1) // 2
        if level_start(mid) <= x:
            lo = mid
        else:
            hi = mid - 1
    return lo


def level_mods(level):
    d = float(max(level, 1) - 1)
    f = d / (cat.EXPERIENCE["halfLevel"] + d)
    return {k: v * f for k, v in cat.EXPERIENCE_CAP.items()}


# ----- the sensible child -----------------------------------------------------------------------

def purchase_plan():
    """(vehicle id, characteristic index or None for the vehicle itself, level)."""
    g = garage_by_id()
    plan = []
    order = ["balanced", "speed", "handling", "rugged"]
    for body in order:
        plan.append((body, None, 0))
        for level in range(1, 4):
            for k in range(4):
                plan.append((body, k, level))
    for level in (4, 5):
        for body in order:
            for k in range(4):
                plan.append((body, k, level))
    for cls in ("pro", "legend"):
        for body in ("speed", "handling", "rugged", "balanced"):
            vid = cls + "-" + body
            plan.append((vid, None, 0))
            for level in range(1, 6):
                for k in range(4):
                    plan.append((vid, k, level))
    return plan, g


def budget(index, share=GARAGE_SHARE_AFTER_PIT_STOP):
    """Coins a child has put into the garage before the race at this progression index."""
    garage = COINS_FIRST_METER + COINS_PER_METER * min(index, 4)
    garage += int(COINS_PER_METER * share) * max(index - 4, 0)
    return garage


def class_complete(owned, g, cls):
    ids = [cls + b if cls == "" else cls + "-" + b for b in cat.BODIES] if cls else cat.BODIES
    return all(i in owned and owned[i] == [5, 5, 5, 5] for i in ids)


def garage_at(index, share=GARAGE_SHARE_AFTER_PIT_STOP):
    """The owned vehicles and levels of the child before the race at `index`."""
    plan, g = purchase_plan()
    money = budget(index, share)
    owned = {}
    for vid, k, level in plan:
        v = g[vid]
        cls = v["vehicleClass"]
        if k is None:
            if vid in owned:
                continue
            if cls == "pro" and not all(owned.get(b) == [5, 5, 5, 5] for b in cat.BODIES):
                continue
            if cls == "legend" and not all(owned.get("pro-" + b) == [5, 5, 5, 5] for b in cat.BODIES):
                continue
            price = v["pricePoints"]
        else:
            if vid not in owned or owned[vid][k] >= level:
                continue
            if is_turbo(v, level) and index < 12:
                continue
            price = level_prices(v)[level - 1]
        if price > money:
            break
        money -= price
        if k is None:
            owned[vid] = [0, 0, 0, 0]
        else:
            owned[vid][k] = level
    return owned, g


def rival_at(index, levels):
    season = index // 12 + 1
    showdown = index % 12 + 1
    if season >= cat.FIRST_BOOK_SEASON:
        book = cat.season_book(levels)["seasons"]
        s = min(season, cat.FIRST_BOOK_SEASON + len(book) - 1)
        m = book[s - cat.FIRST_BOOK_SEASON][showdown - 1]
        return m["vehicleID"], tuple(m["statistics"])
    r = cat.rivals(levels)[showdown - 1]["participant"]
    return r["vehicleID"], tuple(r["statistics"][k] for k in KEYS)


def course_at(index):
    c = cat.courses()[index % 12]
    return c["style"], c["course"]["id"], c["course"]["sections"]


def mean_time(sections, st, mods=None):
    total = 0.0
    for seed in (11, 22, 33):
        total += racesim.race(sections, st, (50, 50, 50, 50), seed, mods, None)[0]
    return total / 3


def best_vehicle(owned, g, sections, mods):
    best = None
    for vid, levels in owned.items():
        st = vehicle_stats(g[vid], levels)
        t = mean_time(sections, st, mods)
        if best is None or t < best[0]:
            best = (t, vid, levels, st)
    return best


def race_stats(sections, player, rival, pm, rm):
    wins = ties = 0
    ptimes = []
    durations = []
    for seed in SEEDS:
        p, r, o = racesim.race(sections, player, rival, seed * 7919, pm, rm)
        wins += o == "playerWin"
        ties += o == "tie"
        ptimes.append(p)
        durations.append(max(p, r))
    n = len(SEEDS)
    return wins / n, ties / n, sum(ptimes) / n, min(ptimes), max(durations)


def child_at(index, share=GARAGE_SHARE_AFTER_PIT_STOP):
    """The child's chosen vehicle, its statistics and both racers' experience modifiers."""
    owned, g = garage_at(index, share)
    style, cid, sections = course_at(index)
    mods = level_mods(level_for(10 * index))  # all wins: the child and Zero share a level
    t, vid, levels, st = best_vehicle(owned, g, sections, mods)
    return vid, levels, st, mods, sections


CALIBRATION_SEEDS = (101, 202, 303, 404, 505)


def mean_pair(sections, player, rival, pm, rm, seeds):
    p = r = 0.0
    for seed in seeds:
        a, b, _ = racesim.race(sections, player, rival, seed, pm, rm)
        p += a
        r += b
    return p / len(seeds), r / len(seeds)


CALIBRATION_SHARE = 0.6


def calibrate_level(index, body, strength, margin):
    """The highest everyday level that keeps Zero `margin` (a fraction of the race time) behind a
    modest child, one who puts 60 % of the coins into the garage."""
    vid, levels, st, mods, sections = child_at(index, CALIBRATION_SHARE)
    lo, hi = 8, 92
    best = lo
    while lo <= hi:
        mid = (lo + hi) // 2
        zst = tuple(float(x) for x in cat.machine_statistics(body, mid, strength))
        pc, pz = mean_pair(sections, st, zst, mods, mods, CALIBRATION_SEEDS)
        if pc <= (1 - margin) * pz:
            best = mid
            lo = mid + 1
        else:
            hi = mid - 1
    return best


FIRST_SEASON_MARGIN = 0.08
BOOK_MARGIN = 0.05


def calibrate():
    rivals = [0] * 4
    for i in range(4, 12):
        rivals.append(calibrate_level(i, cat.RIVAL_BODIES[i], cat.RIVAL_STRENGTH, FIRST_SEASON_MARGIN))
    book = []
    for season in range(cat.FIRST_BOOK_SEASON, cat.LAST_BOOK_SEASON + 1):
        row = []
        for m in range(1, 13):
            body = cat.BODY_FOR_STYLE[cat.COURSES[m - 1][0]]
            row.append(calibrate_level(12 * (season - 1) + m - 1, body, cat.BOOK_STRENGTH, BOOK_MARGIN))
        book.append(row)
    # Zero never gets weaker from one season to the next: each level is the lowest of its own and
    # every later season's, so no season climbs past what the child has by then.
    for k in range(len(book) - 2, -1, -1):
        book[k] = [min(a, b) for a, b in zip(book[k], book[k + 1])]
    # Within the first season's second tier, likewise never above the third tier.
    return {"rivals": rivals, "book": book}


def showdown_report(index, levels):
    vid, lv, st, mods, sections = child_at(index)
    style = cat.COURSES[index % 12][0]
    rvid, rst = rival_at(index, levels)
    win, tie, mean_t, min_t, max_d = race_stats(sections, st, rst, mods, mods)
    tvid, tlv, tst, _, _ = child_at(index, 0.5)
    thrifty = race_stats(sections, tst, rst, mods, mods)
    starter = race_stats(sections, tuple(float(x) for x in cat.STANDARD["balanced"]["base"]), rst, None, mods)
    return dict(index=index, style=style, vehicle=vid, levels=lv, rival=rvid, rival_stats=rst, win=win,
                tie=tie, time=mean_t, max_duration=max_d, thrifty_vehicle=tvid, thrifty_win=thrifty[0],
                starter_win=starter[0])


def specialist_table():
    """At each class's top statistics, the quickest body on each course style."""
    rows = []
    tops = {"standard today": {b: cat.STANDARD[b]["stage1"] for b in cat.BODIES},
            "standard Turbo": {b: cat.STANDARD[b]["turbo"] for b in cat.BODIES},
            "pro": {b: cat.PRO[b]["maximum"] for b in cat.BODIES},
            "legend": {b: cat.LEGEND[b]["maximum"] for b in cat.BODIES}}
    for cls, table in tops.items():
        for style in cat.STYLES:
            courses = [c for c in cat.courses() if c["style"] == style]
            times = {}
            for b, st in table.items():
                times[b] = sum(mean_time(c["course"]["sections"], st) for c in courses) / len(courses)
            rows.append((cls, style, times))
    return rows


def report(levels):
    print("Quickest body per course style (mean seconds over the style's three courses):")
    for cls, style, times in specialist_table():
        best = min(times, key=times.get)
        print("  %-15s %-6s best %-9s  %s" % (cls, style, best,
              "  ".join("%s %.2f" % (b, t) for b, t in times.items())))
    print()
    print("Sensible child (3/4 of coins to the garage) against the showdown's rival; 'half' spends half;")
    print("'starter' races the bare starter. time = the child's mean finish, dur = longest race.")
    print("idx season show style  vehicle         levels        rival             win  tie  time  dur  "
          "half(vehicle)          starter")
    indexes = list(range(0, 12)) + [12 * (s - 1) + m for s in range(2, 31) for m in (0, 4, 8, 11)]
    for i in indexes:
        r = showdown_report(i, levels)
        print("%3d %6d %4d %-6s %-15s %-13s %-16s %4.0f%% %3.0f%% %5.1f %5.1f %4.0f%% %-16s %4.0f%%" % (
            i, i // 12 + 1, i % 12 + 1, r["style"], r["vehicle"], r["levels"], r["rival"],
            100 * r["win"], 100 * r["tie"], r["time"], r["max_duration"], 100 * r["thrifty_win"],
            r["thrifty_vehicle"], 100 * r["starter_win"]))


if __name__ == "__main__":
    import json
    import os
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "levels.json")) as f:
        report(json.load(f))
