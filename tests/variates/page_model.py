"""The variates as docs/variates.md defines them, in Python's own binary64
arithmetic (standard library only). Written from the page, not from the C++
code: the log table is read from the page and checked against the rule that
the page gives for it.
"""
import decimal
import math
import pathlib
import re
import struct
from fractions import Fraction

PAGE = pathlib.Path(__file__).resolve().parents[2] / "docs" / "variates.md"

TWO30 = 1 << 30
MASK32 = 0xFFFFFFFF


def _page_table():
    text = PAGE.read_text()
    block = re.search(r"LN2_HI = (\S+)\nLN2_LO = (\S+)\n\n.*?\n((?:\s*\d+ .*\n){128})", text)
    if block is None:
        raise ValueError("docs/variates.md: log table not found")
    ln2_hi, ln2_lo = float.fromhex(block.group(1)), float.fromhex(block.group(2))
    rows = []
    for j, line in enumerate(block.group(3).splitlines()):
        f = line.split()
        if int(f[0]) != j:
            raise ValueError(f"docs/variates.md: log table row {j} out of order")
        rows.append((int(f[1]), float.fromhex(f[2]), float.fromhex(f[3]), float.fromhex(f[4])))
    return ln2_hi, ln2_lo, rows


def check_table(ln2_hi, ln2_lo, rows):
    """The page's rule: C_j = round(2^29 / (128 + j)), c_j = C_j 2^-22,
    T = -ln c_j, T_hi = T rounded to a multiple of 2^-44, T_lo = T - T_hi
    rounded; ln 2 split the same way. Returns a list of disagreements."""
    decimal.getcontext().prec = 50
    bad = []

    def ln(q):
        return Fraction(decimal.Decimal(q.numerator).ln() - decimal.Decimal(q.denominator).ln())

    def split(v):
        hi = Fraction(math.floor(v * 2**44 + Fraction(1, 2)), 2**44)
        return float(hi), float(v - hi)

    if split(ln(Fraction(2))) != (ln2_hi, ln2_lo):
        bad.append("ln 2")
    for j, (c_int, c, t_hi, t_lo) in enumerate(rows):
        want = math.floor(Fraction(2**29, 128 + j) + Fraction(1, 2))
        if c_int != want or c != c_int * 2.0**-22 or split(-ln(Fraction(c_int, 2**22))) != (t_hi, t_lo):
            bad.append(f"row {j}")
    return bad


LN2_HI, LN2_LO, TABLE = _page_table()


def _page_nan():
    """The one NaN rng_uniform returns, by the bit pattern its section gives."""
    found = re.search(r"if a or b is NaN or infinite: +result the NaN 0x([0-9A-F]{16})\n", PAGE.read_text())
    if found is None:
        raise ValueError("docs/variates.md: rng_uniform's NaN not found")
    bits = int(found.group(1), 16)
    value = struct.unpack("<d", struct.pack("<Q", bits))[0]
    if not math.isnan(value) or struct.unpack("<Q", struct.pack("<d", value))[0] != bits:
        raise ValueError("docs/variates.md: rng_uniform's NaN is no NaN Python keeps")
    return value


NAN = _page_nan()
C_OF = [row[1] for row in TABLE]
THI_OF = [row[2] for row in TABLE]
TLO_OF = [row[3] for row in TABLE]
P = [float.fromhex(h) for h in (
    "-0x1.0000000000000p-1", "0x1.5555555555555p-2", "-0x1.0000000000000p-2", "0x1.999999999999ap-3",
    "-0x1.5555555555555p-3", "0x1.2492492492492p-3", "-0x1.0000000000000p-3")]
P2, P3, P4, P5, P6, P7, P8 = P


def log_grid(n):
    """ln(n 2^-31) for odd n in [1, 2^31)."""
    e = n.bit_length() - 1
    # m = n 2^-e in [1, 2); j = floor((m - 1) 128 + 1/2).
    frac = n - (1 << e)  # (m - 1) 2^e
    j = ((frac << 8) + (1 << e)) >> (e + 1)
    m = n / (1 << e)  # exact: n has at most 31 bits
    if j == 128:
        m = m * 0.5
        e += 1
        j = 0
    k = float(e - 31)
    r = m * C_OF[j] - 1.0
    a = k * LN2_HI + THI_OF[j]
    poly = ((((((P8 * r + P7) * r + P6) * r + P5) * r + P4) * r + P3) * r + P2)
    s = (k * LN2_LO + TLO_OF[j]) + (r * r) * poly
    hi = a + r
    b = hi - a
    lo = (a - (hi - b)) + (r - b)
    return hi + (lo + s)


def word(state):
    return (state >> 2) ^ ((state >> 1) & 1)


def step(state, a):
    return (state * a) & MASK32


def exponential(w):
    return -log_grid(0x7FFFFFFF - 2 * w)


def _hex(*values):
    return [float.fromhex(v) for v in values]


A = _hex("0x1.b18d91e9eef75p+1", "0x1.0a4888b1a436ep+7", "0x1.ece5d2213c0ccp+10", "0x1.ad1d8cd4ee71dp+13",
         "0x1.66c3e869b752ap+15", "0x1.06c1c55b78f20p+16", "0x1.052d26b2e45e4p+15", "0x1.39a296f7d925ep+11")
B = _hex("0x1.0000000000000p+0", "0x1.5281b386e1ab5p+5", "0x1.5797efdc8b3f7p+9", "0x1.512322e75c89fp+12",
         "0x1.4b772d5d65266p+14", "0x1.3317caa64f4bep+15", "0x1.c0e457cb1ae76p+14", "0x1.46a7eca984b69p+12")
C = _hex("0x1.6c665fde9526ap+0", "0x1.2857748cab19bp+2", "0x1.713f71462256ap+2", "0x1.d2ecb1a3d02c4p+1",
         "0x1.453cc085375b2p+0", "0x1.ef2abb9b85c37p-3", "0x1.744eb6c45ec67p-6", "0x1.9615ac0b7ace9p-11")
D = _hex("0x1.0000000000000p+0", "0x1.06cefbb46a449p+1", "0x1.ad278e6526633p+0", "0x1.61292f23385c9p-1",
         "0x1.2f5123394f040p-3", "0x1.f207a7eab17bfp-7", "0x1.1f18cbfdf2728p-11", "0x1.20d3f686439e4p-30")
SPLIT, SPLIT2, SHIFT = _hex("0x1.b333333333333p-2", "0x1.71eb851eb851fp-3", "0x1.999999999999ap+0")


def _poly(c, x):
    y = c[7]
    for k in (6, 5, 4, 3, 2, 1, 0):
        y = y * x + c[k]
    return y


def normal(w):
    odd = 2 * w + 1
    q = odd * 2.0**-31 - 0.5
    if -SPLIT <= q <= SPLIT:
        r = SPLIT2 - q * q
        return q * _poly(A, r) / _poly(B, r)
    n = odd if q < 0.0 else (1 << 31) - odd
    r = math.sqrt(-log_grid(n)) - SHIFT
    z = _poly(C, r) / _poly(D, r)
    return -z if q < 0.0 else z


def _below_double(x):
    if x == 0.0:
        return -(2.0**-1074)
    import struct
    bits = struct.unpack("<q", struct.pack("<d", x))[0]
    # For negative doubles the signed pattern runs the other way: one step
    # away from zero is one more in magnitude either way.
    bits = bits - 1 if x > 0.0 else bits + 1
    return struct.unpack("<d", struct.pack("<q", bits))[0]


def uniform_maker(a, b):
    """Returns f(w) for rng_uniform(a, b)."""
    if not (math.isfinite(a) and math.isfinite(b)):
        return lambda w: NAN
    if a == b:
        return lambda w: a
    neg = a > b
    lo, hi = (-a, -b) if neg else (a, b)
    width = hi - lo
    halved = not math.isfinite(width)
    if halved:
        width = 0.5 * hi - 0.5 * lo
    top = _below_double(hi)

    def f(w):
        u = (2 * w + 1) * 2.0**-31
        x = 2.0 * (0.5 * lo + width * u) if halved else lo + width * u
        if x >= hi:
            x = top
        return -x if neg else x
    return f


def mix(w):
    """The word as rng::generator::operator() returns it."""
    m = TWO30 - 1
    w ^= w >> 15
    w = (w * 0x3FEB352D) & m
    w ^= w >> 15
    w = (w * 0x046CA68B) & m
    return w ^ (w >> 15)


class Generator:
    """multiplier and state; the variates take their states from step()."""

    def __init__(self, multiplier, state):
        self.a = multiplier
        self.state = state

    def next_word(self):
        self.state = (self.state * self.a) & MASK32
        return word(self.state)

    def below(self, n):
        n = 1 if n == 0 else n
        rejects = n <= TWO30 and self.state & 1
        t = TWO30 % n if rejects else 0
        while True:
            m = self.next_word() * n
            if m & (TWO30 - 1) >= t:
                return m >> 30

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(min(i + 1, MASK32))
            items[i], items[j] = items[j], items[i]
        return items

    def uniform(self, a, b):
        return uniform_maker(a, b)(self.next_word())

    def exponential(self):
        return exponential(self.next_word())

    def normal(self):
        return normal(self.next_word())


# Every variate of the library, as the known answers and the page test use
# them: its name (the library's rng_<name>), what it returns ("word", "double",
# or "order": a shuffle, whose argument is the count of elements 0..count-1
# and whose value is their order), the types of its arguments, the argument
# sets of the known answers and those of the page test (four runs each).
class Variate:
    def __init__(self, name, result, arguments, known, page):
        self.name, self.result, self.arguments = name, result, arguments
        self.known, self.page = known, page

    def values(self, g, args, n):
        """n values (n orders for a shuffle) from Generator g."""
        if self.result == "order":
            return [v for _ in range(n) for v in g.shuffle(list(range(args[0])))]
        return [getattr(g, self.name)(*args) for _ in range(n)]


_MAX = float.fromhex("0x1.fffffffffffffp+1023")
# A negative NaN with a payload and a signalling one give the one NaN too.
_NAN_IN = struct.unpack("<d", struct.pack("<Q", 0xFFF8000000000123))[0]
_SIGNALLING = struct.unpack("<d", struct.pack("<Q", 0x7FF0000000000001))[0]
VARIATES = [
    Variate("below", "word", ["word"],
            [(b,) for b in (0, 1, 6, 1000, 2**20 + 1, 2**29 + 1, 2**30, 2**30 + 1, 2**32 - 1)],
            [(6,), (1000,), (2**29 + 1,), (2**30 + 5,)]),
    Variate("uniform", "double", ["double", "double"],
            [(0.0, 1.0), (-1.0, 1.0), (2.5, 2.5), (3.0, 1.0), (-_MAX, _MAX), (0.0, 5e-324),
             (math.inf, 1.0), (_NAN_IN, 1.0), (0.0, _SIGNALLING)],
            [(-1.0, 1.0), (-_MAX, _MAX), (3.0, 2.5), (0.0, 1e-300)]),
    Variate("exponential", "double", [], [()], [()] * 4),
    Variate("normal", "double", [], [()], [()] * 4),
    Variate("shuffle", "order", ["word"], [(8,)], [(4,), (10,), (1,), (33,)]),
]
