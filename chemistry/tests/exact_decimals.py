"""Exact decimal writing shared by the generators of the core's test cases:
a fraction rounded to a count of bits, its decimal digits, a double read at
15 figures, digits rounded half away from zero and written down to a decimal
place. Fractions and integers only, nothing of the core."""
from fractions import Fraction as F


def round_to_bits(q, bits):
    """q > 0 rounded to `bits` significant bits, ties to even (no range limits)."""
    e = q.numerator.bit_length() - q.denominator.bit_length()
    # 2^e <= q * 2^shift ... find e with 2^(bits-1) <= q / 2^(e-bits+1) < 2^bits
    while F(2) ** e > q:
        e -= 1
    while F(2) ** (e + 1) <= q:
        e += 1
    scale = F(2) ** (e - bits + 1)
    s = q / scale
    n = s.numerator // s.denominator
    rest = s - n
    if rest > F(1, 2) or (rest == F(1, 2) and n % 2 == 1):
        n += 1
    return n * scale


def decimal_digits(q, figures):
    """(digit string of `figures` digits, exponent n) with q = 0.d1d2... x 10^n,
    truncated, and the remainder as a fraction of the last digit's unit."""
    n = 0
    while q >= 1:
        q /= 10
        n += 1
    while q < F(1, 10):
        q *= 10
        n -= 1
    scaled = q * 10**figures
    whole = scaled.numerator // scaled.denominator
    return whole, n, scaled - whole


def read15(x):
    """x (a double > 0) read at 15 figures, half away from zero: (integer of 15 digits, n), or None near a tie."""
    whole, n, rest = decimal_digits(F(x), 15)
    if abs(rest - F(1, 2)) < F(1, 1000):
        return None
    if rest >= F(1, 2):
        whole += 1
        if whole == 10**15:
            whole //= 10
            n += 1
    return whole, n


def round_digits(whole, n, width, keep):
    """The `width`-digit integer `whole` (0.whole x 10^n) rounded half away to `keep` digits: (int, n, keep)."""
    if keep <= 0:
        if keep == 0 and whole * 2 >= 10**width:
            return 1, n + 1, 1
        return 0, n, 0
    if keep >= width:
        return whole, n, width
    d = 10 ** (width - keep)
    kept, rest = divmod(whole, d)
    if rest * 2 >= d:
        kept += 1
        if kept == 10**keep:
            kept //= 10
            n += 1
    return kept, n, keep


def write_at_place(kept, n, keep, place, sep):
    """0.kept x 10^n (kept having `keep` digits) written down to 10^place."""
    value = F(kept) * F(10) ** (n - keep) if kept else F(0)
    units = value / F(10) ** place
    assert units.denominator == 1
    digits = str(units.numerator)
    if units == 0 and place >= 0:
        return "0"
    if place >= 0:
        return digits + "0" * place
    k = -place
    digits = digits.rjust(k + 1, "0")
    return digits[:-k] + sep + digits[-k:]
