#!/usr/bin/env python3
"""Writes calibration_uncertainty_cases.inc: the rows that
calibration_uncertainty_test.cpp checks the core against, computed here with
exact arithmetic (fractions, integer square roots) and nothing of the core.

  python3 chemistry/tests/generate_calibration_uncertainty_cases.py \
      > chemistry/tests/calibration_uncertainty_cases.inc

The data are the doubles the core reads from the typed texts, taken exactly.
Rows whose written digits come near a rounding tie (at the double's last bit
or beyond the 15th figure) are left out: there the core's extended digits
decide, and this oracle does not model them.
"""
import math
import random
from fractions import Fraction as F

from exact_decimals import decimal_digits, read15, round_digits, round_to_bits, write_at_place


random.seed(84661)
T95 = [12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228, 2.201]


def sqrt_fraction(q):
    n, d = q.numerator, q.denominator
    return F(math.isqrt(n * d * 4**130), d * 2**130)


def stored(q):
    """The double of an exact positive value, or None within 1E-17 of a rounding tie."""
    lo = float(round_to_bits(q * (1 - F(1, 10**17)), 53))
    hi = float(round_to_bits(q * (1 + F(1, 10**17)), 53))
    return lo if lo == hi else None


def figures_text(x, figures):
    r = read15(x)
    if r is None:
        return None
    kept, n, keep = round_digits(r[0], r[1], 15, figures)
    return write_at_place(kept, n, keep, n - figures, ","), n - figures


def value_text(x, place):
    r = read15(x)
    if r is None:
        return None
    kept, n2, keep = round_digits(r[0], r[1], 15, r[1] - place)
    return write_at_place(kept, n2, keep, place, ",")


def typed(value, decimals):
    return f"{value:.{decimals}f}".replace(".", ",")


def value_of(text):
    return F(float(text.replace(",", ".")))


def case():
    affine = random.random() < 0.5
    n = random.randint(3 if affine else 2, 12)
    step = random.choice([0.1, 0.5, 1.0, 2.0, 2.5])
    start = 1 if affine or random.random() < 0.5 else 0
    cs = [typed((start + i) * step, 1 if step >= 0.5 else 2) for i in range(n)]
    slope = random.uniform(0.05, 0.5) / step
    b = random.uniform(-0.02, 0.02) if affine else 0
    ys = [typed(max(0.0, slope * float(c.replace(",", ".")) + b + random.uniform(-0.006, 0.006)), 3) for c in cs]
    mid = slope * (start + (n - 1) * random.uniform(0.2, 0.8)) * step + b
    readings = [typed(mid + random.uniform(-0.004, 0.004), 3) for _ in range(random.randint(1, 5))]
    C = [value_of(c) for c in cs]
    Y = [value_of(y) for y in ys]
    if len(set(C)) < 2 or sum(1 for c in C if c != 0) < 2:
        return None
    if affine:
        mc, my = sum(C) / n, sum(Y) / n
        sxx = sum((c - mc) ** 2 for c in C)
        a = sum((c - mc) * (y - my) for c, y in zip(C, Y)) / sxx
        b0 = my - a * mc
    else:
        sxx = sum(c * c for c in C)
        a = sum(c * y for c, y in zip(C, Y)) / sxx
        b0 = F(0)
    # A residual within 2^-50 of its terms' sizes is the binary rounding of the data: 0 (calibration.h).
    size_b = abs(sum(Y) / n) + abs(a * sum(C) / n) if affine else 0

    def residual(c, y):
        r = y - a * c - b0
        return 0 if abs(r) <= (abs(y) + abs(a * c) + size_b) / 2**50 else r

    ssres = sum(residual(c, y) ** 2 for c, y in zip(C, Y))
    nu = n - 2 if affine else n - 1
    if a <= 0 or ssres == 0:
        return None
    R = [value_of(r) for r in readings]
    m = len(R)
    ys_mean = sum(R) / m
    conc = (ys_mean - b0) / a
    sy = sqrt_fraction(ssres / nu)
    under = F(1, m) + (F(1, n) + (ys_mean - sum(Y) / n) ** 2 / (a * a * sxx) if affine else ys_mean**2 / (a * a * sxx))
    u = sy / a * sqrt_fraction(under)
    t = F(T95[min(nu, 11) - 1])
    U = t * u
    figures = random.choice([1, 2, 2])
    d = {k: stored(v) for k, v in {"C": conc, "u": u, "U": U, "lo": conc - U, "hi": conc + U}.items()}
    if None in d.values() or d["lo"] <= 0:
        return None
    wu, wU = figures_text(d["u"], figures), figures_text(d["U"], figures)
    if wu is None or wU is None:
        return None
    texts = [value_text(d["C"], wu[1]), value_text(d["C"], wU[1]), value_text(d["lo"], wU[1]),
             value_text(d["hi"], wU[1])]
    if None in texts:
        return None
    reference, z = "", ""
    if random.random() < 0.6:
        reference = typed(float(conc) * random.uniform(0.9, 1.1), 3)
        zq = abs(conc - value_of(reference)) / u
        dz = stored(zq) if zq != 0 else None
        wz = figures_text(dz, 2) if dz is not None else None
        if wz is None:
            return None
        z = wz[0]
    result = f"C = {texts[0]} mmol/L ; u(C) = {wu[0]} mmol/L"
    interval = f"à 95 % : {texts[1]} ± {wU[0]} mmol/L, soit [{texts[2]} ; {texts[3]}]"
    standards = ";".join(f"{c}|{y}" for c, y in zip(cs, ys))
    readings_text = random.choice([" ; ", " "]).join(readings)
    return (f'    {{{int(affine)}, "{standards}", "{readings_text}", "{reference}", {figures}, '
            f'{float.hex(d["u"])}, "{result}", "{interval}", "{z}"}},')


rows = []
while len(rows) < 400:
    row = case()
    if row is not None:
        rows.append(row)
print("// Generated by generate_calibration_uncertainty_cases.py: do not edit.")
print("// affine, standards \"C|y;...\", readings, reference, figures of u -> u(C), result line, interval line, z")
print("#define CALIBRATION_UNCERTAINTY_CASES \\")
for row in rows:
    print(row + " \\")
print("")
