"""The shipped catalogue as data: vehicles, courses, rivals, events, names and the depth tables.

generate.py turns this into the two JSON resources; balance.py races it. Every number that
shapes the game lives here, with the reason next to it where the reason is not obvious.
"""

BODIES = ["balanced", "speed", "handling", "rugged"]
STYLES = ["clear", "turns", "rough", "mixed"]


def stats(speed, acceleration, handling, ruggedness):
    return {"speed": speed, "acceleration": acceleration, "handling": handling, "ruggedness": ruggedness}


# ---------------------------------------------------------------------------------------------
# Vehicles. Statistics as (speed, acceleration, handling, ruggedness).
# A full meter pays 800 coins, so prices read best in meters: the starter costs an eighth of
# one, a specialist body about two thirds, a Pro body three meters, a Legend body seven and a half.

# Standard class: base, first-stage maximum (today's vehicle), Turbo maximum.
STANDARD = {
    "balanced": dict(price=100, base=(45, 45, 45, 45), stage1=(60, 60, 60, 60), turbo=(72, 72, 72, 72),
                     prices=[40, 80, 150], turboPrices=[300, 450]),
    "speed": dict(price=500, base=(53, 48, 40, 38), stage1=(74, 64, 50, 48), turbo=(84, 74, 58, 56),
                  prices=[60, 110, 180], turboPrices=[350, 520]),
    "handling": dict(price=500, base=(48, 46, 58, 40), stage1=(66, 60, 78, 50), turbo=(76, 70, 90, 58),
                     prices=[60, 110, 180], turboPrices=[350, 520]),
    "rugged": dict(price=500, base=(48, 44, 40, 58), stage1=(66, 58, 50, 78), turbo=(76, 68, 58, 90),
                   prices=[60, 110, 180], turboPrices=[350, 520]),
}

# Pro and Legend: one stage of five levels each.
PRO_PRICES = [300, 450, 650, 900, 1200]
PRO = {
    "balanced": dict(price=2500, base=(70, 70, 70, 70), maximum=(84, 84, 84, 84)),
    "speed": dict(price=2500, base=(78, 72, 62, 60), maximum=(94, 86, 72, 70)),
    "handling": dict(price=2500, base=(72, 70, 78, 60), maximum=(88, 84, 96, 72)),
    "rugged": dict(price=2500, base=(72, 68, 60, 78), maximum=(88, 82, 72, 96)),
}
LEGEND_PRICES = [700, 1000, 1400, 1900, 2500]
LEGEND = {
    "balanced": dict(price=6000, base=(84, 84, 84, 84), maximum=(93, 93, 93, 93)),
    "speed": dict(price=6000, base=(90, 86, 74, 72), maximum=(100, 96, 82, 80)),
    "handling": dict(price=6000, base=(85, 84, 90, 72), maximum=(95, 92, 100, 82)),
    "rugged": dict(price=6000, base=(85, 82, 72, 90), maximum=(95, 90, 82, 100)),
}


def shared_vehicles():
    out = []
    for body in BODIES:
        v = STANDARD[body]
        out.append({"id": body, "version": 1, "pricePoints": v["price"], "base": stats(*v["base"]),
                    "maximum": stats(*v["stage1"]), "upgradePrices": v["prices"]})
    return out


def garage():
    out = []
    for body in BODIES:
        v = STANDARD[body]
        out.append({"id": body, "vehicleClass": "standard", "body": body, "version": 1,
                    "pricePoints": v["price"], "base": stats(*v["base"]),
                    "stages": [{"maximum": stats(*v["stage1"]), "upgradePrices": v["prices"]},
                               {"maximum": stats(*v["turbo"]), "upgradePrices": v["turboPrices"],
                                "unlock": "goldCup"}]})
    for cls, table, prices in (("pro", PRO, PRO_PRICES), ("legend", LEGEND, LEGEND_PRICES)):
        for body in BODIES:
            v = table[body]
            out.append({"id": cls + "-" + body, "vehicleClass": cls, "body": body, "version": 1,
                        "pricePoints": v["price"], "base": stats(*v["base"]),
                        "stages": [{"maximum": stats(*v["maximum"]), "upgradePrices": prices}]})
    return out


# ---------------------------------------------------------------------------------------------
# Courses: (length, curve, roughness) per section. Turns sections sit at curve 0.7-1.0 and rough
# sections at roughness 0.65-1.0 over more than half of their course, so that handling and
# ruggedness really pay off there (speed dominates the race model otherwise). Clear courses keep
# every section under curve 0.3 and roughness 0.5, where the booster works.

def _sections(prefix_kinds, rows):
    out = []
    for n, (length, curve, rough) in enumerate(rows, start=1):
        if curve >= 0.3 and rough >= 0.5:
            kind = "twisty-bumps"
        elif curve >= 0.3:
            kind = "turn"
        elif rough >= 0.5:
            kind = "bumps"
        else:
            kind = "straight"
        out.append({"id": "%s-%d" % (kind, n), "length": float(length), "curve": curve, "roughness": rough})
    return out


COURSES = [
    # tier 1
    ("clear", "clear-harbour-run", [(160, 0.05, 0.0), (180, 0.15, 0.1), (200, 0.0, 0.0), (140, 0.25, 0.05),
                                    (180, 0.1, 0.2), (160, 0.2, 0.0), (200, 0.0, 0.1), (130, 0.1, 0.0)]),
    ("turns", "turns-market-loop", [(140, 0.1, 0.0), (110, 0.85, 0.0), (120, 0.2, 0.0), (130, 0.95, 0.05),
                                    (100, 0.15, 0.0), (120, 0.8, 0.0), (110, 0.25, 0.1), (140, 0.9, 0.0),
                                    (90, 0.2, 0.0), (120, 1.0, 0.0)]),
    ("rough", "rough-quarry-lane", [(140, 0.05, 0.1), (130, 0.1, 0.8), (110, 0.15, 0.2), (140, 0.05, 0.9),
                                    (100, 0.1, 0.3), (130, 0.2, 0.75), (110, 0.05, 0.2), (130, 0.1, 1.0),
                                    (110, 0.15, 0.65)]),
    ("mixed", "mixed-river-bends", [(150, 0.1, 0.1), (130, 0.8, 0.1), (140, 0.1, 0.8), (120, 0.2, 0.2),
                                    (130, 0.9, 0.3), (140, 0.15, 0.9), (110, 0.7, 0.6), (160, 0.1, 0.1)]),
    # tier 2
    ("turns", "turns-old-town", [(150, 0.1, 0.0), (120, 0.9, 0.0), (110, 0.2, 0.0), (140, 1.0, 0.0),
                                 (110, 0.1, 0.1), (130, 0.85, 0.0), (100, 0.25, 0.0), (150, 0.95, 0.1),
                                 (100, 0.15, 0.0), (130, 0.8, 0.0), (110, 0.1, 0.0)]),
    ("clear", "clear-coast-road", [(190, 0.05, 0.0), (200, 0.2, 0.1), (180, 0.0, 0.05), (170, 0.25, 0.0),
                                   (200, 0.1, 0.2), (190, 0.15, 0.0), (170, 0.05, 0.1), (160, 0.0, 0.0)]),
    ("mixed", "mixed-pine-pass", [(150, 0.1, 0.1), (130, 0.9, 0.2), (140, 0.2, 0.85), (120, 0.75, 0.1),
                                  (130, 0.1, 0.95), (120, 0.85, 0.6), (110, 0.2, 0.2), (140, 0.1, 0.7),
                                  (120, 0.95, 0.1)]),
    ("rough", "rough-gravel-pit", [(150, 0.05, 0.1), (150, 0.1, 0.9), (110, 0.2, 0.25), (140, 0.05, 1.0),
                                   (110, 0.15, 0.3), (150, 0.1, 0.8), (100, 0.05, 0.2), (140, 0.2, 0.95),
                                   (120, 0.1, 0.7), (100, 0.05, 0.1)]),
    # tier 3: event-09 clear, event-10 turns, event-11 rough, event-12 mixed (Zero's machine bodies)
    ("clear", "clear-skyline-sprint", [(200, 0.05, 0.0), (210, 0.2, 0.1), (190, 0.0, 0.0), (200, 0.25, 0.05),
                                       (210, 0.1, 0.15), (190, 0.15, 0.0), (200, 0.0, 0.1), (180, 0.1, 0.0)]),
    ("turns", "turns-hairpin-hill", [(150, 0.1, 0.0), (130, 1.0, 0.0), (110, 0.2, 0.1), (140, 0.9, 0.0),
                                     (110, 0.15, 0.0), (140, 0.95, 0.05), (100, 0.25, 0.0), (150, 0.85, 0.0),
                                     (110, 0.1, 0.0), (140, 1.0, 0.1), (110, 0.2, 0.0), (120, 0.8, 0.0)]),
    ("rough", "rough-mudflat-dash", [(160, 0.05, 0.1), (150, 0.1, 1.0), (120, 0.15, 0.3), (150, 0.05, 0.85),
                                     (110, 0.1, 0.2), (160, 0.2, 0.95), (110, 0.05, 0.3), (150, 0.1, 0.8),
                                     (120, 0.15, 0.2), (150, 0.05, 0.9)]),
    ("mixed", "mixed-canyon-finale", [(160, 0.1, 0.1), (130, 0.9, 0.2), (150, 0.15, 0.9), (120, 0.8, 0.1),
                                      (140, 0.1, 0.85), (130, 1.0, 0.65), (110, 0.2, 0.2), (140, 0.15, 0.95),
                                      (130, 0.85, 0.1), (120, 0.1, 0.1)]),
]


# Later tiers are raced with quicker vehicles, so their courses are longer: about 30 s a race in
# the first season, and still over 20 s with a Legend machine.
TIER_LENGTH_SCALE = [1.0, 1.12, 1.08]


def course_rows(index):
    scale = TIER_LENGTH_SCALE[index // 4]
    return [(5 * round(length * scale / 5), curve, rough) for length, curve, rough in COURSES[index][2]]


def courses():
    return [{"style": style, "course": {"id": cid, "version": 1, "sections": _sections(cid, course_rows(i))}}
            for i, (style, cid, rows) in enumerate(COURSES)]


# ---------------------------------------------------------------------------------------------
# Rivals of the first season, one per event. Tier 1 loses to the bare starter; tiers 2 and 3 are
# set by balance.py a comfortable margin behind a child who upgraded sensibly (see levels.json).
RIVAL_IDS = [("rival-rookie-1", "trainer-1"), ("rival-rookie-2", "trainer-2"), ("rival-rookie-3", "trainer-3"),
             ("rival-rookie-4", "trainer-4"), ("rival-mark-1", "mark-two-1"), ("rival-mark-2", "mark-two-2"),
             ("rival-mark-3", "mark-two-3"), ("rival-mark-4", "mark-two-4"), ("rival-flash", "flash"),
             ("rival-apex", "apex"), ("rival-trail", "trail"), ("rival-rally", "rally")]
# The body drawn for a first-season rival is fixed per event: balanced up to event 8, then the
# tier-three specialists on their own ground.
RIVAL_BODIES = ["balanced"] * 8 + ["speed", "handling", "rugged", "balanced"]
TIER_ONE_RIVALS = [(42, 40, 40, 40), (41, 40, 43, 40), (41, 40, 40, 43), (43, 42, 42, 42)]


def machine_statistics(body, level, strength):
    """A machine's four statistics from its everyday level: its body's strength sits above it."""
    top = min(level + strength, 100)
    if body == "balanced":
        return [min(level + strength // 2, 100)] * 4
    if body == "speed":
        return [top, level, level - 4, level - 4]
    if body == "handling":
        return [level, level - 2, top, level - 4]
    return [level, level - 2, level - 4, top]


def rival_statistics(index, levels):
    if index < 4:
        return list(TIER_ONE_RIVALS[index])
    return machine_statistics(RIVAL_BODIES[index], levels["rivals"][index], RIVAL_STRENGTH)


RIVAL_STRENGTH = 8


def rivals(levels):
    out = []
    for i, (rid, conf) in enumerate(RIVAL_IDS):
        out.append({"id": rid, "participant": {"vehicleID": RIVAL_BODIES[i], "configurationID": conf,
                                               "version": 1,
                                               "statistics": stats(*rival_statistics(i, levels))}})
    return out


def events():
    return [{"id": "event-%02d" % (i + 1), "tier": i // 4 + 1, "courseID": COURSES[i][1],
             "rivalID": RIVAL_IDS[i][0]} for i in range(12)]


EXHIBITIONS = ["event-09", "event-10", "event-11", "event-12"]

# ---------------------------------------------------------------------------------------------
# Zero's season book, seasons 2 to 30. Each showdown keeps its event's course, so the machine's
# body follows the course style: speed on clear, handling on turns, rugged on rough, balanced on
# mixed. "level" is the machine's everyday statistic; the body's own strength sits above it.
BODY_FOR_STYLE = {"clear": "speed", "turns": "handling", "rough": "rugged", "mixed": "balanced"}
FIRST_BOOK_SEASON = 2
LAST_BOOK_SEASON = 30


BOOK_STRENGTH = 8


def book_class(season):
    if season <= 5:
        return "standard"
    if season <= 24:
        return "pro"
    return "legend"


def book_machine(season, showdown, level):
    body = BODY_FOR_STYLE[COURSES[showdown - 1][0]]
    cls = book_class(season)
    vid = body if cls == "standard" else cls + "-" + body
    return {"vehicleID": vid,
            "statistics": [float(x) for x in machine_statistics(body, level, BOOK_STRENGTH)]}


def season_book(levels):
    """levels["book"][k][m] is the everyday level of season FIRST_BOOK_SEASON + k, showdown m + 1."""
    return {"firstSeason": FIRST_BOOK_SEASON,
            "seasons": [[book_machine(FIRST_BOOK_SEASON + k, m + 1, row[m]) for m in range(12)]
                        for k, row in enumerate(levels["book"])]}


# ---------------------------------------------------------------------------------------------
# Race items. The experience cap plus every race item must stay within the item limits; the
# floor keeps a margin because the check adds in doubles.
def mods(launch=0.0, corner=0.0, rough=0.0, floor=0.0, straight=0.0):
    return {"launch": launch, "corner": corner, "rough": rough, "floor": floor, "straight": straight}


EXPERIENCE_CAP = mods(launch=0.05, corner=0.15, rough=0.15, floor=0.01)

ITEMS = [
    dict(id="booster", kind="race", price=40, words="Zooms along the straights!",
         player=mods(launch=0.03, straight=0.002), helps=["clear", "mixed"]),
    dict(id="rocket-start", kind="race", price=40, words="A super quick start!",
         player=mods(launch=0.08)),
    dict(id="grip", kind="race", price=40, words="Hugs the corners!",
         player=mods(corner=0.3), helps=["turns", "mixed"]),
    dict(id="shield", kind="race", price=40, words="Glides over the bumps!",
         player=mods(rough=0.3), helps=["rough", "mixed"]),
    dict(id="lucky-charm", kind="race", price=30, words="Keeps your driving steady!",
         player=mods(floor=0.015)),
    dict(id="bubble-blaster", kind="race", price=60, words="Slows Zero down at the start!",
         player=mods(), rival=mods(launch=-0.015)),
    dict(id="spare-parts", kind="spareParts", price=50, words="Get your items back if you lose!",
         player=mods()),
    dict(id="fireworks", kind="fireworks", price=20, words="A big bang when you win!",
         player=mods()),
    dict(id="race-camera", kind="camera", price=30, words="Snap a postcard of your race!",
         player=mods()),
]


def items():
    out = []
    for it in ITEMS:
        rec = {"id": it["id"], "kind": it["kind"], "pricePoints": it["price"], "words": it["words"],
               "player": it["player"], "rival": it.get("rival", mods())}
        if "helps" in it:
            rec["helps"] = it["helps"]
        out.append(rec)
    return out


ITEM_RULES = {"maximumOwned": 9, "opensAtCompletedWins": 4,
              "slots": [{"fromLevel": 1, "slots": 1}, {"fromLevel": 6, "slots": 2}, {"fromLevel": 12, "slots": 3}]}

EXPERIENCE = {"win": 10, "tie": 6, "loss": 4, "firstStep": 20, "stepGrowth": 5, "halfLevel": 20.0,
              "cap": EXPERIENCE_CAP,
              "labels": [{"fromLevel": 1, "name": "Rookie"}, {"fromLevel": 5, "name": "Racer"},
                         {"fromLevel": 15, "name": "Speedster"}, {"fromLevel": 30, "name": "Ace"},
                         {"fromLevel": 50, "name": "Champ"}, {"fromLevel": 100, "name": "Superstar"}],
              "zeroPerShowdown": 10}

SEASONS = {"showdownsPerSeason": 12, "cupShowdowns": [4, 8, 12]}

SHINE = {"pricePerLevel": 25, "maximumLevel": 10,
         "tiers": [{"fromLevel": 1, "look": "gloss"}, {"fromLevel": 2, "look": "sparkle"},
                   {"fromLevel": 4, "look": "glint"}, {"fromLevel": 6, "look": "starTrail"},
                   {"fromLevel": 8, "look": "goldEdge"}, {"fromLevel": 10, "look": "rainbowEdge"}]}
