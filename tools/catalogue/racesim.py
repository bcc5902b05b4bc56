"""The race model, step for step, for balancing the shipped catalogue.

Every floating-point operation happens in the same order as in the game's own
simulation, so with Python's IEEE doubles the finish times match the C++ build
bit for bit; the shipped tests re-check the balance through the real code.
"""

import math

FRAME = 0.008333333333333333
MASK = (1 << 64) - 1


class SplitMix64:
    def __init__(self, seed):
        self.state = seed & MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def unit(self):
        return float(self.next() >> 11) * (2.0 ** -53)


ZERO_MODS = {"launch": 0.0, "corner": 0.0, "rough": 0.0, "floor": 0.0, "straight": 0.0}


def variation(w, floor):
    if floor == 0:
        return (w * 0.06) + 0.97
    low = floor + 0.97
    span = 1.03 - low
    return (span * w) + low


def integrate(sections, variations, stats, mods):
    s, c, h, g = stats
    B = (0.6 * s) + 20
    A = (c * 0.16) + 4
    A0 = A if mods["launch"] == 0 else (1 + mods["launch"]) * A
    H = ((h * -0.85) / 100) + 1
    R = ((g * -0.9) / 100) + 1
    Kc = 1 - mods["corner"]
    Kr = 1 - mods["rough"]
    targets, ends = [], []
    total = 0.0
    for k, sec in enumerate(sections):
        u, r = sec["curve"], sec["roughness"]
        Fc = (((u * -0.65) * H) * Kc) + 1
        Fr = (((r * -0.7) * R) * Kr) + 1
        T = ((B * Fc) * Fr) * variations[k]
        if u < 0.3 and r < 0.5:
            T = T * (mods["straight"] + 1)
        targets.append(T)
        total = total + sec["length"]
        ends.append(total)
    n = len(sections)
    t = v = x = 0.0
    i = 0
    j = 1
    T = targets[0]
    E = (max(T, 1) * 8) * (2.0 ** -52)
    L = ends[0]
    while True:
        C = j * FRAME
        while i < n and C > t:
            hh = C - t
            if v == T:
                a = 0.0
                tau = math.inf
            else:
                a = (A0 if i == 0 else A) if v < T else -30.0
                tau = (T - v) / a
                if hh > tau:
                    hh = tau
            remaining = L - x
            travel = ((hh * (a * 0.5)) * hh) + (v * hh)
            crossed = travel >= remaining
            if crossed:
                if a == 0:
                    hh = remaining / v
                else:
                    q = ((a + a) * remaining) + (v * v)
                    q = q if q >= 0 else 0.0
                    hh = (remaining + remaining) / (math.sqrt(q) + v)
            tn = t + hh
            if hh == tau:
                vn = T
            else:
                w = (a * hh) + v
                if abs(w - T) <= E:
                    vn = T
                elif T > v:
                    vn = w if w < T else T
                else:
                    vn = w if T <= w else T
            xn = L if crossed else ((((a * 0.5) * hh) * hh) + ((v * hh) + x))
            t, v, x = tn, vn, xn
            if crossed:
                i += 1
                if i < n:
                    L = L + sections[i]["length"]
                    T = targets[i]
                    E = (max(T, 1) * 8) * (2.0 ** -52)
        if i == n:
            return t
        j += 1
        if j > 600000:
            raise RuntimeError("race did not finish")


def race(sections, player_stats, rival_stats, seed, player_mods=None, rival_mods=None):
    """Returns (player finish time, rival finish time, outcome)."""
    pm = player_mods or ZERO_MODS
    rm = rival_mods or ZERO_MODS
    gen = SplitMix64(seed)
    pv, rv = [], []
    for _ in sections:
        pv.append(variation(gen.unit(), pm["floor"]))
        rv.append(variation(gen.unit(), rm["floor"]))
    p = integrate(sections, pv, player_stats, pm)
    r = integrate(sections, rv, rival_stats, rm)
    return p, r, outcome(p, r)


def outcome(p, r):
    if p == r:
        return "tie"
    ulp = max(math.ulp(p), math.ulp(r))
    tol = min(4 * ulp, 1e-9)
    if abs(p - r) + tol < 0.01:
        return "tie"
    return "playerWin" if p < r else "rivalWin"
