"""Cosmetics, stickers, edition names and the asset inventory of the shipped catalogue."""

import catalogue as cat

# ---------------------------------------------------------------------------------------------
# Cosmetics. Price tiers: everyday up to 600 coins (under a meter), special 601-1500, super from
# 1501 (two to four meters). Each entry: id, slot, price (None for a sticker reward), fields,
# street name, space name (None: the same).

COSMETICS = []


def cosmetic(cid, slot, price, street, space=None, **fields):
    COSMETICS.append(dict(id=cid, slot=slot, price=price, fields=fields, street=street, space=space or street))


for cid, colour, price, name, sname in [
        ("cherry", "#E63946", 80, "Cherry", None), ("sunshine", "#FFD166", 80, "Sunshine", None),
        ("mint", "#2EC4B6", 100, "Mint", None), ("ocean", "#1D7FBF", 100, "Ocean", "Neptune"),
        ("lime", "#8AC926", 120, "Lime", None), ("tangerine", "#FF8C42", 120, "Tangerine", None),
        ("bubblegum", "#FF6FB5", 150, "Bubblegum", None), ("snow", "#F5F5F5", 150, "Snow", "Moon Dust"),
        ("midnight", "#1B2A3A", 200, "Midnight", "Deep Space"),
        ("fire-engine", "#C1121F", 250, "Fire Engine", "Mars Red")]:
    cosmetic("paint-" + cid, "paint", price, name, sname, colour=colour)
cosmetic("sticker.answers-100", "paint", None, "Star Student", colour="#F4C430")
cosmetic("sticker.top-cups-1", "paint", None, "Champion Gold", colour="#D4AF37")

for cid, colour, price, name in [("white", "#FFFFFF", 80, "White"), ("gold", "#FFC300", 120, "Gold"),
                                 ("red", "#D62828", 100, "Red"), ("sky", "#48CAE4", 100, "Sky Blue"),
                                 ("black", "#111111", 120, "Black")]:
    cosmetic("stripe-" + cid, "stripe", price, name, colour=colour)
cosmetic("sticker.clear-wins-5", "stripe", None, "Speedway", "Comet Tail", colour="#00B4D8")

for style, price, name in [("metallic", 300, "Metallic"), ("pearl", 400, "Pearl"), ("fade", 500, "Sunset Fade"),
                           ("glitter", 700, "Glitter"), ("chrome", 1200, "Chrome"), ("rainbow", 1800, "Rainbow"),
                           ("coinGold", 2500, "Coin Gold")]:
    cosmetic("finish-" + style.lower(), "finish", price, name, style=style)

for cid, symbol, price, name, sname in [
        ("star", "star.fill", 100, "Star", None), ("bolt", "bolt.fill", 120, "Lightning Bolt", None),
        ("heart", "heart.fill", 120, "Heart", None), ("flame", "flame.fill", 150, "Flame", "Rocket Flame"),
        ("leaf", "leaf.fill", 150, "Leaf", None), ("paw", "pawprint.fill", 150, "Paw Print", None),
        ("hare", "hare.fill", 200, "Hare", "Space Hare"), ("tortoise", "tortoise.fill", 200, "Tortoise", None),
        ("crown", "crown.fill", 400, "Crown", None)]:
    cosmetic("decal-" + cid, "decal", price, name, sname, symbol=symbol)
cosmetic("sticker.wins-10", "decal", None, "Trophy", symbol="trophy.fill")
cosmetic("sticker.pro-pilot-1", "decal", None, "Pro Star", symbol="star.circle.fill")

cosmetic("number-classic", "number", 150, "Classic")
cosmetic("plate-classic", "plate", 200, "Classic")

for cid, colour, price, name, sname in [
        ("sky", "#48CAE4", 150, "Sky", "Ion"), ("sunny", "#FFD166", 150, "Sunny", "Solar"),
        ("rose", "#FF6FB5", 200, "Rose", None), ("lime", "#8AC926", 200, "Lime", None),
        ("flame", "#FF7B00", 300, "Flame", "Plasma"), ("cloud", "#FFFFFF", 300, "Cloud", "Stardust")]:
    cosmetic("trail-" + cid, "trail", price, name, sname, colour=colour)
cosmetic("sticker.meter-fills-25", "trail", None, "Super Nova", colour="#F72585")

for style, price, name in [("sparkles", 400, "Sparkles"), ("stars", 500, "Stars"), ("hearts", 500, "Hearts"),
                           ("bubbles", 600, "Bubbles"), ("flags", 800, "Flags"), ("lightning", 900, "Lightning"),
                           ("crowns", 1600, "Crowns"), ("rainbow", 1800, "Rainbow"),
                           ("rainbowSparkles", 2400, "Rainbow Sparkles")]:
    cosmetic("trailstyle-" + style.lower(), "trailStyle", price, name, style=style)

for cid, colour, price, name in [("aqua", "#5CE1F0", 600, "Aqua"), ("sunbeam", "#FFD23F", 700, "Sunbeam"),
                                 ("neon-lime", "#3DDC6A", 700, "Neon Lime"), ("coral", "#FF6B6B", 800, "Coral")]:
    cosmetic("glow-" + cid, "glow", price, name, colour=colour)

for style, price, name in [("beep", 100, "Beep"), ("toot", 120, "Toot"), ("chirp", 150, "Chirp"),
                           ("bell", 200, "Bell"), ("boing", 250, "Boing"), ("wobble", 250, "Wobble"),
                           ("tune", 400, "Tune"), ("fanfare", 900, "Fanfare")]:
    cosmetic("horn-" + style, "horn", price, name, style=style)

for style, price, name, sname in [("purr", 200, "Purr", "Hum"), ("rumble", 300, "Rumble", None),
                                  ("buzz", 300, "Buzz", None), ("whoosh", 700, "Whoosh", "Warp Whoosh")]:
    cosmetic("engine-" + style, "engine", price, name, sname, style=style)

for body in cat.BODIES:
    for style, price, name in [("aero", 1600, "Aero"), ("guard", 1800, "Guard"), ("fin", 2000, "Fin")]:
        cosmetic("bodykit-%s-%s" % (body, style), "bodyKit", price, name, body=body, style=style)

for style, price, name in [("spoke", 300, "Spoke"), ("disc", 400, "Disc"), ("mesh", 500, "Mesh"),
                           ("turbine", 600, "Turbine"), ("star", 700, "Star"), ("orbit", 900, "Orbit")]:
    cosmetic("rims-" + style, "rims", price, name, style=style, themes=["street"])

for cid, style, palette, price, name in [
        ("gold-ring", "ring", ["#FFD23F"], 100, "Gold Ring"),
        ("dashed", "dashed", ["#FF8C42"], 150, "Dashed"),
        ("dotted", "dotted", ["#3DDC6A"], 150, "Dotted"),
        ("double", "double", ["#48CAE4", "#FFFFFF"], 200, "Double"),
        ("starry", "stars", ["#FFD23F", "#FFFFFF"], 400, "Starry"),
        ("hearts", "hearts", ["#FF6FB5", "#FFFFFF"], 400, "Hearts"),
        ("sparkle", "sparkle", ["#5CE1F0", "#FFFFFF", "#FFD23F"], 600, "Sparkle"),
        ("gems", "gems", ["#2EC4B6", "#E63946", "#FFD23F"], 900, "Gems"),
        ("laurel", "laurel", ["#8AC926", "#FFD23F"], 1000, "Laurel"),
        ("rainbow", "rainbow", ["#FF4040", "#FF8A2A", "#FFD93B", "#3DDC6A"], 1600, "Rainbow")]:
    cosmetic("frame-" + cid, "frame", price, name, style=style, palette=palette)
cosmetic("sticker.difficult-answers-100", "frame", None, "Brainy Laurel", style="laurel",
         palette=["#D4AF37", "#FFFFFF"])
cosmetic("sticker.level-10", "frame", None, "Level Ten", style="stars", palette=["#5CE1F0", "#FFD23F"])

for cid, symbol, palette, price, name in [
        ("star", "star.fill", ["#FFD23F", "#14243B"], 150, "Star"),
        ("bolt", "bolt.fill", ["#14243B", "#FFD23F"], 200, "Bolt"),
        ("heart", "heart.fill", ["#FFFFFF", "#C1121F"], 200, "Heart"),
        ("paw", "pawprint.fill", ["#2EC4B6", "#0B1528"], 200, "Paw"),
        ("flag", "flag.checkered", ["#FFFFFF", "#111111"], 250, "Checkered Flag")]:
    cosmetic("badge-" + cid, "badge", price, name, symbol=symbol, palette=palette)
cosmetic("sticker.multiplication-answers-100", "badge", None, "Times Tables", symbol="sparkles",
         palette=["#FFD23F", "#14243B"])
cosmetic("sticker.bronze-cups-1", "badge", None, "Bronze Badge", symbol="trophy.fill", palette=["#CD7F32", "#0B1528"])
cosmetic("sticker.corrections-25", "badge", None, "Never Give Up", symbol="heart.fill", palette=["#FF6FB5", "#14243B"])

for cid, style, palette, price, name, sname in [
        ("city-lights", "city", ["#1B2A3A", "#0E1621", "#FFD166"], 300, "City Lights", "Moon Base"),
        ("starry-night", "stars", ["#0B1528", "#1D3557", "#FFF5DE"], 300, "Starry Night", "Star Field"),
        ("checkered", "checkered", ["#222222", "#111111", "#FFFFFF"], 500, "Checkered", None),
        ("sunset", "sunset", ["#5A2318", "#2B120C", "#F4A261"], 600, "Sunset", "Red Sun"),
        ("aurora", "aurora", ["#0B2A2A", "#0B1528", "#3DDC6A"], 900, "Aurora", None)]:
    cosmetic("launch-backdrop-" + cid, "launchBackdrop", price, name, sname, style=style, palette=palette)

for cid, style, palette, price, name, sname in [
        ("brick", "brick", ["#5A2318", "#2B120C", "#F4A261"], 300, "Brick Wall", "Dock Wall"),
        ("waves", "waves", ["#0B2540", "#06131F", "#48CAE4"], 400, "Ocean Waves", "Space Waves"),
        ("neon", "neon", ["#0B1528", "#102A43", "#5CE1F0"], 600, "Neon", None),
        ("candy", "candy", ["#4A1030", "#2A0818", "#FF6FB5"], 800, "Candy Shop", "Candy Moon"),
        ("planet", "planet", ["#0B1528", "#1D3557", "#FFD166"], 900, "Planet Rise", None)]:
    cosmetic("garage-backdrop-" + cid, "garageBackdrop", price, name, sname, style=style, palette=palette)

for style, palette, price, name, sname in [
        ("wood", ["#3E2616", "#8B5A2B", "#D9A066"], 300, "Oak", "Cargo Crate"),
        ("chrome", ["#1F2933", "#9AA5B1", "#E4E7EB"], 600, "Chrome", None),
        ("candy", ["#4A1030", "#FF6FB5", "#FFF5DE"], 700, "Candy", None),
        ("glass", ["#0B2540", "#48CAE4", "#FFFFFF"], 800, "Glass", None),
        ("station", ["#0B1528", "#5CE1F0", "#FFD166"], 900, "Space Station", None),
        ("gold", ["#3A2A05", "#D4AF37", "#FFD23F"], 2000, "Golden", None)]:
    cosmetic("cabinet-" + style, "cabinet", price, name, sname, style=style, palette=palette)

for style, palette, price, name in [
        ("solid", ["#3DDC6A", "#0B1528", "#FFF5DE"], 200, "Go Green"),
        ("stripes", ["#FFD23F", "#14243B", "#FFFFFF"], 300, "Bumblebee"),
        ("dots", ["#5CE1F0", "#0B1528", "#FFF5DE"], 300, "Bubbles"),
        ("stars", ["#FF8C42", "#0B1528", "#FFD166"], 500, "Shooting Stars"),
        ("zigzag", ["#FF6FB5", "#0B1528", "#FFFFFF"], 500, "Zigzag"),
        ("rainbow", ["#FF4040", "#0B1528", "#FFF5DE"], 1600, "Rainbow")]:
    cosmetic("meter-" + style, "meter", price, name, style=style, palette=palette)

for cid, palette, price, name in [
        ("ocean", ["#1D4E89", "#FFFFFF", "#5CE1F0"], 200, "Ocean"),
        ("cream", ["#FFF5DE", "#14243B", "#FF8C42"], 200, "Cream"),
        ("mint", ["#2EC4B6", "#0B1528", "#FFFFFF"], 300, "Mint"),
        ("night-glow", ["#111111", "#FFD23F", "#3DDC6A"], 400, "Night Glow")]:
    cosmetic("keypad-" + cid, "keypad", price, name, palette=palette)

for style, price, name in [("confetti", 300, "Confetti"), ("balloons", 400, "Balloons"), ("stars", 500, "Star Shower"),
                           ("coins", 800, "Coin Rain"), ("fireworks", 1200, "Fireworks Show"),
                           ("rainbow", 1600, "Rainbow")]:
    cosmetic("celebration-" + style, "celebration", price, name, style=style)
cosmetic("sticker.seasons-finished-1", "celebration", None, "Season Stars", style="stars")

for n in range(1, 9):
    cosmetic("helmet-avatar-%d-comet" % n, "helmet", 400, "Comet", style="comet", avatar="avatar-%d" % n)
    cosmetic("helmet-avatar-%d-champion" % n, "helmet", 1500, "Champion", style="champion", avatar="avatar-%d" % n)
    cosmetic("outfit-avatar-%d-explorer" % n, "outfit", 500, "Explorer", style="explorer", avatar="avatar-%d" % n)
    cosmetic("outfit-avatar-%d-starlight" % n, "outfit", 1200, "Starlight", style="starlight",
             avatar="avatar-%d" % n)

FIELD_ORDER = ["colour", "symbol", "style", "palette", "body", "avatar", "themes"]


def cosmetics():
    out = []
    for c in COSMETICS:
        rec = {"id": c["id"], "slot": c["slot"]}
        if c["price"] is not None:
            rec["pricePoints"] = c["price"]
        for key in FIELD_ORDER:
            if key in c["fields"]:
                rec[key] = c["fields"][key]
        out.append(rec)
    return out


SLOT_NAMES = {
    "street": {"paint": "Paint", "stripe": "Stripe", "finish": "Finish", "decal": "Decal", "number": "Number",
               "plate": "Name plate", "trail": "Trail", "trailStyle": "Trail style", "glow": "Glow",
               "horn": "Horn", "engine": "Engine sound", "bodyKit": "Body kit", "rims": "Rims",
               "frame": "Frame", "badge": "Badge", "launchBackdrop": "Launch backdrop",
               "garageBackdrop": "Garage backdrop", "cabinet": "Trophy cabinet", "meter": "Fuel meter",
               "keypad": "Keypad", "celebration": "Celebration", "helmet": "Helmet", "outfit": "Outfit"},
    "space": {"paint": "Hull paint", "stripe": "Stripe", "finish": "Finish", "decal": "Decal", "number": "Number",
              "plate": "Name plate", "trail": "Exhaust trail", "trailStyle": "Trail style", "glow": "Glow",
              "horn": "Beeper", "engine": "Engine sound", "bodyKit": "Hull kit", "rims": "Rims",
              "frame": "Frame", "badge": "Badge", "launchBackdrop": "Launch backdrop",
              "garageBackdrop": "Hangar backdrop", "cabinet": "Trophy cabinet", "meter": "Energy meter",
              "keypad": "Keypad", "celebration": "Celebration", "helmet": "Helmet", "outfit": "Space suit"},
}

# ---------------------------------------------------------------------------------------------
# Stickers. Fast-growing goals (answers, coins, meters) continue by doubling, so a ladder holds
# at most about sixty rungs however long a child plays; `every` is used only on cups and
# seasons, which grow by one a season at most.


def sticker(sid, page, goal, rungs, name, words, symbol, colour, then=None, rewards=None, titles=None):
    rec = {"id": sid, "page": page, "goal": goal, "rungs": rungs}
    if then is not None:
        rec["then"] = then
    if rewards is not None:
        rec["rewards"] = rewards
    rec["name"] = name
    # A count after a colon keeps to the line of its words when a cell wraps them.
    rec["words"] = words.replace(": {n}", ":\u00a0{n}")
    if titles is not None:
        rec["titles"] = titles
    rec["symbol"] = symbol
    rec["colour"] = colour
    return rec


TWICE = {"times": 2}

STICKERS = [
    # math
    sticker("answers", "math", "answers", [1, 10, 50, 100, 250, 500, 1000], "{n} answers",
            "Answer problems: {n}.", "star.fill", "#FFD23F", then=TWICE, rewards=[100],
            titles={"1": "First answer!"}),
    sticker("addition-answers", "math", "additionAnswers", [10, 50, 100, 500], "{n} additions",
            "Answer {n} addition problems.", "plus.circle.fill", "#3DDC6A", then=TWICE),
    sticker("subtraction-answers", "math", "subtractionAnswers", [10, 50, 100, 500], "{n} subtractions",
            "Answer {n} subtraction problems.", "minus.circle.fill", "#48CAE4", then=TWICE),
    sticker("multiplication-answers", "math", "multiplicationAnswers", [10, 50, 100, 500], "{n} times tables",
            "Answer {n} multiplication problems.", "multiply.circle.fill", "#FF8C42", then=TWICE,
            rewards=[100]),
    sticker("division-answers", "math", "divisionAnswers", [10, 50, 100, 500], "{n} divisions",
            "Answer {n} division problems.", "divide.circle.fill", "#FF6FB5", then=TWICE),
    sticker("operations-tried", "math", "operationsTried", [2, 3, 4], "Explorer",
            "Try {n} kinds of problems.", "sparkles", "#5CE1F0",
            titles={"4": "Math explorer"}),
    sticker("medium-answers", "math", "mediumAnswers", [10, 100, 500], "{n} medium answers",
            "Answer {n} medium problems.", "flame.fill", "#FF8C42", then=TWICE),
    sticker("difficult-answers", "math", "difficultAnswers", [10, 100, 500], "{n} tough answers",
            "Answer {n} difficult problems.", "bolt.fill", "#E63946", then=TWICE, rewards=[100]),
    sticker("corrections", "math", "corrections", [5, 25, 100], "Never give up",
            "Fix {n} answers after a try.", "heart.fill", "#FF6FB5", then=TWICE, rewards=[25]),
    sticker("reviews-right", "math", "reviewsRight", [5, 25, 100], "Good memory",
            "Get {n} review problems right.", "leaf.fill", "#8AC926", then=TWICE),
    # racing
    sticker("meter-fills", "racing", "meterFills", [1, 5, 25, 100], "Full of {meter}",
            "Fill the {meter} meter: {n}.", "fuelpump.fill", "#3DDC6A", then=TWICE, rewards=[25]),
    sticker("races", "racing", "races", [1, 10, 50, 100], "{n} races",
            "Race against Zero: {n}.", "flag.checkered", "#FFFFFF", then=TWICE,
            titles={"1": "First race!"}),
    sticker("wins", "racing", "wins", [1, 5, 10, 25, 50, 100], "{n} wins",
            "Win races against Zero: {n}.", "trophy.fill", "#FFD23F", then=TWICE, rewards=[10],
            titles={"1": "First win!"}),
    sticker("ties", "racing", "ties", [1, 5, 25], "Neck and neck",
            "Tie with Zero: {n}.", "equal.circle.fill", "#48CAE4", then=TWICE),
    sticker("clear-wins", "racing", "clearWins", [1, 5, 25], "Straight ace",
            "Win races {on.clear}: {n}.", "wind", "#5CE1F0", then=TWICE, rewards=[5]),
    sticker("turns-wins", "racing", "turnsWins", [1, 5, 25], "Corner ace",
            "Win races {on.turns}: {n}.", "arrow.triangle.turn.up.right.circle.fill", "#FF8C42", then=TWICE),
    sticker("rough-wins", "racing", "roughWins", [1, 5, 25], "Bump ace",
            "Win races {on.rough}: {n}.", "mountain.2.fill", "#8AC926", then=TWICE),
    sticker("mixed-wins", "racing", "mixedWins", [1, 5, 25], "All-round ace",
            "Win races {on.mixed}: {n}.", "star.circle.fill", "#FF6FB5", then=TWICE),
    sticker("rematch-wins", "racing", "rematchWins", [1, 5, 25], "Comeback",
            "Win rematches after Zero won: {n}.", "arrow.clockwise.circle.fill", "#E63946", then=TWICE),
    sticker("whisker-wins", "racing", "whiskerWins", [1, 5, 25], "By a whisker",
            "Win races by a tiny gap: {n}.", "pawprint.fill", "#FFD166", then=TWICE),
    sticker("wire-to-wire-wins", "racing", "wireToWireWins", [1, 10, 50], "Out in front",
            "Lead from start to finish: {n}.", "hare.fill", "#48CAE4", then=TWICE),
    sticker("late-passes", "racing", "latePasses", [1, 5, 25], "Last-second pass",
            "Pass Zero near the finish: {n}.", "tortoise.fill", "#3DDC6A", then=TWICE),
    sticker("bubble-blasters", "racing", "bubbleBlasters", [1, 10, 50], "Bubble trouble",
            "Use the bubble blaster: {n}.", "bubbles.and.sparkles.fill", "#5CE1F0", then=TWICE),
    sticker("items-used", "racing", "itemsUsed", [1, 10, 50, 100], "Pit stop pro",
            "Use race items: {n}.", "shippingbox.fill", "#FF8C42", then=TWICE),
    # garage
    sticker("vehicles-owned", "garage", "vehiclesOwned", [1, 2, 4, 8, 12], "Collector",
            "Own {rides}: {n}.", "car.fill", "#48CAE4", titles={"1": "Off we go!"}),
    sticker("todays-vehicles", "garage", "todaysVehiclesOwned", [4], "Full {garage}",
            "Own all four starter {rides}.", "car.2.fill", "#3DDC6A"),
    sticker("pro-pilot", "garage", "proVehiclesOwned", [1, 4], "Pro pilot",
            "Own Pro {rides}: {n}.", "star.circle.fill", "#FFD23F", rewards=[1]),
    sticker("legend-pilot", "garage", "legendVehiclesOwned", [1, 4], "Legend pilot",
            "Own Legend {rides}: {n}.", "crown.fill", "#FFD23F"),
    sticker("highest-upgrade", "garage", "highestUpgrade", [1, 3, 5], "Tuned up",
            "Upgrade a strength to level {n}.", "wrench.and.screwdriver.fill", "#FF8C42"),
    sticker("lifetime-coins", "garage", "lifetimeCoins", [100, 1000, 10000], "{n} coins",
            "Earn {n} coins in all.", "bag.fill", "#FFC300", then={"times": 10}),
    # seasons
    sticker("bronze-cups", "seasons", "bronzeCups", [1, 5, 10], "Bronze collector",
            "Win Bronze Cups: {n}.", "trophy.fill", "#CD7F32", then={"every": 10}, rewards=[1]),
    sticker("silver-cups", "seasons", "silverCups", [1, 5, 10], "Silver collector",
            "Win Silver Cups: {n}.", "trophy.fill", "#C0C0C0", then={"every": 10}),
    sticker("top-cups", "seasons", "topCups", [1, 5, 10], "Cup champion",
            "Win season cups: {n}.", "crown.fill", "#FFD23F", then={"every": 10}, rewards=[1]),
    sticker("seasons-finished", "seasons", "seasonsFinished", [1, 2, 5, 10], "Season finisher",
            "Finish seasons: {n}.", "calendar.circle.fill", "#3DDC6A", then={"every": 5}, rewards=[1]),
    sticker("courses-with-trophy", "seasons", "coursesWithTrophy", [1, 4, 8, 12], "Course collector",
            "Win on different courses: {n}.", "map.fill", "#48CAE4", titles={"12": "Every course!"}),
    sticker("biggest-shelf", "seasons", "biggestShelf", [3, 10, 25], "Full shelf",
            "Put {n} trophies on one shelf.", "star.square.fill", "#FF6FB5", then={"every": 25}),
    # style
    sticker("paints-worn", "style", "paintsWorn", [1], "Fresh paint",
            "Paint one of your {rides}.", "paintbrush.fill", "#E63946"),
    sticker("highest-shine", "style", "highestShine", [1, 5, 10], "Shiny",
            "Shine a {ride} to level {n}.", "sparkles", "#FFD166"),
    # experience
    sticker("level", "experience", "level", [2, 5, 10, 15, 20, 30, 50, 75, 100], "Level {n}",
            "Reach level {n}.", "star.fill", "#5CE1F0", then=TWICE, rewards=[10]),
]


# ---------------------------------------------------------------------------------------------
# Edition names.
STREET_VEHICLES = {"balanced": "Buddy", "speed": "Rocket", "handling": "Zigzag", "rugged": "Bigfoot"}
SPACE_VEHICLES = {"balanced": "Star Hopper", "speed": "Zoomer", "handling": "Swirl", "rugged": "Rock Crawler"}

COURSE_NAMES = {
    "street": {"clear": "Sunny Highway", "turns": "Downtown Loop", "rough": "Dusty Trail", "mixed": "Canyon Road"},
    "space": {"clear": "Open Space", "turns": "Station Ring", "rough": "Rock Belt", "mixed": "Comet Run"},
}

ITEM_NAMES = {
    "street": {"booster": "Booster", "rocket-start": "Rocket Start", "grip": "Sticky Tyres",
               "shield": "Bump Shield", "lucky-charm": "Lucky Charm", "bubble-blaster": "Bubble Blaster",
               "spare-parts": "Spare Parts", "fireworks": "Fireworks", "race-camera": "Race Camera"},
    "space": {"booster": "Boost Jet", "rocket-start": "Launch Rocket", "grip": "Gyro Grip",
              "shield": "Rock Shield", "lucky-charm": "Lucky Star", "bubble-blaster": "Bubble Blaster",
              "spare-parts": "Spare Parts", "fireworks": "Star Fireworks", "race-camera": "Space Camera"},
}

TOP_CUPS = {
    "street": ["Gold Cup", "Platinum Cup", "Diamond Cup", "Emerald Cup", "Sapphire Cup", "Ruby Cup",
               "Crystal Cup", "Rainbow Cup", "Star Cup", "Lightning Cup"],
    "space": ["Gold Cup", "Platinum Cup", "Diamond Cup", "Emerald Cup", "Sapphire Cup", "Ruby Cup",
              "Crystal Cup", "Rainbow Cup", "Star Cup", "Supernova Cup"],
}

LOOKS = {"street": ["day", "sunset", "night", "rain", "snow"],
         "space": ["day", "nebula", "ion-storm", "night", "sunset"]}


def vehicle_names(theme):
    base = STREET_VEHICLES if theme == "street" else SPACE_VEHICLES
    out = {}
    for b in cat.BODIES:
        out[b] = base[b]
    for b in cat.BODIES:
        out["pro-" + b] = base[b] + " Pro"
    for b in cat.BODIES:
        out["legend-" + b] = base[b] + " Legend"
    return out


def depth_theme(theme):
    return {"theme": theme, "vehicleNames": vehicle_names(theme), "itemNames": ITEM_NAMES[theme],
            "bronzeCupName": "Bronze Cup", "silverCupName": "Silver Cup", "topCupNames": TOP_CUPS[theme],
            "championCupName": "Champion Cup", "looks": LOOKS[theme],
            "cosmeticNames": {c["id"]: c[theme] for c in COSMETICS},
            "slotNames": SLOT_NAMES[theme]}


# ---------------------------------------------------------------------------------------------
# Asset inventory. Nothing ships as a file yet, so every declaration is planned; the paths name
# the files each family will have once produced, relative to the application's resource folder
# (the folder that holds the catalogue's bundle, installed whole).

SHARED_CUES = ["shared.cue.key_tap", "shared.cue.submit", "shared.cue.correct", "shared.cue.wrong",
               "shared.cue.correction_done", "shared.cue.coin.1", "shared.cue.coin.2", "shared.cue.coin.3",
               "shared.cue.meter_full", "shared.cue.purchase", "shared.cue.upgrade", "shared.cue.countdown.tick",
               "shared.cue.countdown.go", "shared.cue.finish", "shared.cue.trophy_sparkle", "shared.ui.select",
               "shared.ui.back", "shared.ui.pause", "shared.ui.resume", "shared.zero.challenge",
               "shared.zero.defeated", "shared.zero.gloat"]


def audio_path(name):
    # The game's own sounds are rendered at build time as WAV files into the "Audio" folder
    # of the resources, named after the logical name with each "." replaced by "-".
    return "Audio/" + name.replace(".", "-") + ".wav"


def asset(aid, owner, paths=None, key=None):
    rec = {"id": aid, "owner": owner, "status": "planned", "paths": paths or []}
    if key is not None:
        rec["implementationKey"] = key
    return rec


def assets():
    out = [asset("audio-shared-cues", "shared", [audio_path(n) for n in SHARED_CUES]),
           asset("art-avatars", "shared", ["Art/Avatar-%d.png" % n for n in range(1, 9)])]
    for theme in ("street", "space"):
        word = theme
        out.append(asset(theme + "-audio-results", theme,
                         [audio_path("%s.result.%s" % (word, r)) for r in ("win", "loss", "tie")]))
        out.append(asset(theme + "-audio-music", theme,
                         [audio_path("%s.music.%s" % (word, t)) for t in ("practice", "race")]))
        out.append(asset(theme + "-audio-engines", theme,
                         [audio_path("%s.engine.%s.loop" % (word, b)) for b in cat.BODIES]
                         + [audio_path("%s.engine.rival.loop" % word)]))
        out.append(asset(theme + "-course-art", theme,
                         ["Art/%s/CourseFar-%s.png" % (theme, s) for s in cat.STYLES]
                         + ["Art/%s/CourseProp-%s-%d.png" % (theme, s, n) for s in cat.STYLES for n in (1, 2, 3)]))
        ids = list(vehicle_names(theme))
        out.append(asset(theme + "-vehicle-art", theme,
                         ["Art/%s/%s-%s.png" % (theme, kind, v) for v in ids
                          for kind in ("VehicleShowroom", "VehicleThumb", "PlayerRear")]))
        out.append(asset(theme + "-zero-art", theme,
                         ["Art/%s/ZeroRear-%s.png" % (theme, b) for b in cat.BODIES]
                         + ["Art/%s/ZeroThumb-%s.png" % (theme, b) for b in cat.BODIES]
                         + ["Art/%s/ZeroCup-%d.png" % (theme, n) for n in (1, 2, 3)]))
        out.append(asset(theme + "-trophy-art", theme, ["Art/%s/Trophy-%s.png" % (theme, s) for s in cat.STYLES]))
        for b in cat.BODIES:
            out.append(asset("%s-drawn-vehicle-%s" % (theme, b), theme, key="drawn.%s.vehicle.%s" % (theme, b)))
        # The book's Pro and Legend machines race in art of their own when it exists, and the
        # portraits show a picture of the mood when there is one; otherwise the race scene
        # draws the rival and the portrait draws Zarov Edur.
        out.append(asset(theme + "-zero-machine-art", theme,
                         ["Art/%s/ZeroRear-%s.png" % (theme, v) for v in ids if v.startswith(("pro-", "legend-"))]))
        out.append(asset(theme + "-zero-portraits", theme,
                         ["Art/%s/AgentZero%s.png" % (theme, m) for m in ("Taunt", "Defeated", "Victory")]))
        out.append(asset(theme + "-drawn-rival", theme, key="drawn.%s.rival" % theme))
        out.append(asset(theme + "-drawn-zero-portrait", theme, key="drawn.%s.zero.portrait" % theme))
    return out


def theme_asset_ids(theme, inventory):
    return [a["id"] for a in inventory if a["owner"] in (theme, "shared")]
