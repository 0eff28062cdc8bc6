"""The results as shown, against exact fractions rounded by hand.

Drives the driver (run.sh builds it): FromFifteenFigures with the Format*
rules on doubles of every kind (short decimals and their ties, products in
binary, 15-figure values just below a tie, neighbours of short decimals), and
the solution and the dilution on exact decimal data. Every shown value must be
the exact one rounded half away from zero, as by hand: for a double, its 18
digits (ties to even) rounded to 15 figures, then to p; for a result of exact
data, the exact result rounded to p (a result that 15 figures cannot decide,
within 10^-15 of a tie, is counted apart). Exits 1 on any mismatch.

    python3 check.py DRIVER [SEED]
"""
import math, random, subprocess, sys
from fractions import Fraction as Q
from decimal import Decimal

DRIVER = sys.argv[1] if len(sys.argv) > 1 else './driver'
random.seed(int(sys.argv[2]) if len(sys.argv) > 2 else 33)

def lead(q):  # q > 0: exponent N with 10^(N-1) <= q < 10^N
    n = len(str(q.numerator)) - len(str(q.denominator))
    while Q(10) ** (n - 1) > q: n -= 1
    while Q(10) ** n <= q: n += 1
    return n

def round_sig(q, k, mode):  # q exact, k significant figures; returns exact rational
    if q == 0: return Q(0)
    s = -1 if q < 0 else 1
    a = abs(q)
    n = lead(a)
    scale = Q(10) ** (k - n)
    x = a * scale
    f = math.floor(x)
    r = x - f
    if r > Q(1, 2) or (r == Q(1, 2) and (mode == 'away' or f % 2 == 1)):
        f += 1
    return s * Q(f) / scale

def round_places(q, decimals, mode='away'):
    scale = Q(10) ** decimals
    a = abs(q) * scale
    f = math.floor(a); r = a - f
    if r > Q(1, 2) or (r == Q(1, 2) and mode == 'away'): f += 1
    return (-1 if q < 0 else 1) * Q(f) / scale

def fifteen(x):  # the model: 18 digits (ties even), then 15 half away
    return round_sig(round_sig(Q(x), 18, 'even'), 15, 'away')

def val(text):
    return Q(Decimal(text))

def short_decimal(digits, lo, hi):
    m = random.randint(1, 10 ** digits - 1)
    e = random.randint(lo, hi)
    return Decimal(m).scaleb(e)

lines, expect = [], []
# ---- FromFifteenFigures + Format*, on doubles of every kind
for _ in range(40000):
    kind = random.random()
    if kind < 0.35:   # a short decimal (a tie at one figure less when it ends in 5)
        d = short_decimal(random.randint(1, 7), -12, 6)
        if random.random() < 0.6:
            d = Decimal(str(d)[:-1] + '5') if str(d)[-1] != '.' else d
        x = float(d)
    elif kind < 0.6:  # a product of short decimals, in binary
        x = float(short_decimal(3, -4, 2)) * float(short_decimal(3, -4, 2)) * float(short_decimal(4, -2, 3))
    elif kind < 0.75:  # a 15-figure value just below a tie
        k = random.randint(1, 8)
        head = str(random.randint(10 ** (k - 1), 10 ** k - 1)) + '4' + '9' * (14 - k)
        x = float(Decimal(head).scaleb(random.randint(-20, 5)))
    elif kind < 0.9:  # a neighbour of a short decimal
        x = float(short_decimal(random.randint(1, 6), -10, 5))
        for _ in range(random.randint(1, 3)):
            x = math.nextafter(x, math.inf if random.random() < 0.5 else 0)
    else:  # any double of a usual size
        x = random.uniform(1e-6, 1e6)
    if random.random() < 0.2: x = -x
    p = random.randint(1, 15)
    lines.append(f"fmt {x.hex()} {p}")
    expect.append(('fmt', x, p))

# ---- the solution: exact data, m = c V M
for _ in range(20000):
    V = short_decimal(random.randint(1, 4), -4, 0)
    c = short_decimal(random.randint(1, 4), -5, 0)
    M = short_decimal(random.randint(1, 4), -1, 2)
    p = random.randint(1, 8)
    lines.append(f"sol {V} {c} {M} {p}")
    expect.append(('sol', (V, c, M), p))

# ---- the dilution: V0 = C1 V1 / C0, F = C0 / C1
for _ in range(20000):
    a = short_decimal(random.randint(1, 4), -4, 0)
    b = short_decimal(random.randint(1, 4), -4, 0)
    if a == b: continue
    C0, C1 = max(a, b), min(a, b)
    V1 = short_decimal(random.randint(1, 4), -3, 0)
    p = random.randint(1, 8)
    lines.append(f"dil {C0} {C1} {V1} {p}")
    expect.append(('dil', (C0, C1, V1), p))

out = subprocess.run([DRIVER], input='\n'.join(lines) + '\n', capture_output=True, text=True, check=True).stdout.splitlines()
assert len(out) == len(lines)

bad = 0; checked = 0; undecided = 0; ties = 0
def report(*a):
    global bad
    bad += 1
    if bad <= 20: print('MISMATCH', *a)

def decided(q, P):
    # By hand the exact value rounds as its 15 figures do (always so for a
    # result of at most 15 figures).
    return round_sig(q, P, 'away') == round_sig(round_sig(q, 15, 'away'), P, 'away')

def is_tie(q, P):
    if q == 0: return False
    n = lead(abs(q)); x = abs(q) * Q(10) ** (P - n)
    return x - math.floor(x) == Q(1, 2)

for line, (kind, data, p), got in zip(lines, expect, out):
    texts = got.split()
    if kind == 'fmt':
        x = data
        d15 = fifteen(x)
        P = max(p, 2)
        checked += 3
        if val(texts[0]) != round_sig(d15, P, 'away'): report(line, got, 'exp', round_sig(d15, P, 'away'))
        if val(texts[1]) != round_sig(d15, p, 'away'): report(line, got, 'dec', round_sig(d15, p, 'away'))
        if abs(d15) < Q(999999, 10) and 'E' not in texts[2]:
            n = lead(abs(d15)) if d15 else 1
            k = min(n + 1, 6)
            want = round_places(d15, 1) if k == n + 1 else round_sig(d15, 6, 'away')
            if val(texts[2]) != want: report(line, got, 'fixed', want)
        ties += is_tie(d15, P)
    elif kind == 'sol':
        V, c, M = (Q(v) for v in data)
        m = c * V * M; kg = m / 1000
        P = 1 if p == 1 else p
        kgs, gs, kgd, gd = texts
        for q, t in ((kg, kgs), (kg, kgd), (m, gs), (m, gd)):
            checked += 1
            if not decided(q, P): undecided += 1; continue
            ties += is_tie(q, P)
            if val(t) != round_sig(q, P, 'away'): report(line, got, q, round_sig(q, P, 'away'))
    else:
        C0, C1, V1 = (Q(v) for v in data)
        V0 = C1 * V1 / C0
        if texts[0] == '-': continue   # refused: below 0.1 mL
        F = C0 / C1
        for q, t in ((V0, texts[0]), (V0 * 1000, texts[1]), (V0, texts[2]), (V0 * 1000, texts[3]), (F, texts[4])):
            checked += 1
            if not decided(q, p): undecided += 1; continue
            ties += is_tie(q, p)
            if val(t) != round_sig(q, p, 'away'): report(line, got, float(q), round_sig(q, p, 'away'))

print(f"{len(lines)} cases, {checked} values checked, {ties} of them ties, {undecided} left undecided by 15 figures, {bad} mismatches")
sys.exit(1 if bad else 0)
