#!/usr/bin/python3
"""Writes the tables of the library's log from exact arithmetic.

  make_tables.py cpp        the C++ table, src/tables/log_table.inc
  make_tables.py markdown   the same table as docs/variates.md shows it

For j = 0..127: C_j = round(2^29 / (128 + j)), c_j = C_j * 2^-22 (at most 22
significant bits, close to 1 / (1 + j/128)); T_j = -ln(c_j) split as
T_hi = round(T_j * 2^44) * 2^-44 and T_lo = the double nearest T_j - T_hi.
ln 2 is split the same way. Logarithms come from the decimal module at 60
digits (correctly rounded there), far beyond what the doubles keep.
"""
import decimal
import sys
from fractions import Fraction

decimal.getcontext().prec = 60


def ln(q: Fraction) -> Fraction:
    return Fraction(decimal.Decimal(q.numerator).ln() - decimal.Decimal(q.denominator).ln())


def nearest_double(q: Fraction) -> float:
    # Fraction -> float is correctly rounded (round half to even).
    return float(q)


def round_half_up(q: Fraction) -> int:
    return (q + Fraction(1, 2)).__floor__()


def split(value: Fraction):
    hi = Fraction(round_half_up(value * 2**44), 2**44)
    return float(hi), nearest_double(value - hi)


def rows():
    out = []
    for j in range(128):
        c_int = round_half_up(Fraction(2**29, 128 + j))
        c = Fraction(c_int, 2**22)
        t_hi, t_lo = split(-ln(c))
        out.append((j, c_int, float(c), t_hi, t_lo))
    return out


def ln2_split():
    return split(ln(Fraction(2)))


def cpp():
    hi, lo = ln2_split()
    lines = [
        "// Written by src/tables/make_tables.py cpp; do not edit. See docs/variates.md.",
        "// {c_j, T_hi, T_lo} for j = 0..127, and ln 2 as LN2_HI + LN2_LO.",
        f"constexpr double LN2_HI = {hi.hex()};",
        f"constexpr double LN2_LO = {lo.hex()};",
        "constexpr log_entry LOG_TABLE[128] = {",
    ]
    for j, _, c, t_hi, t_lo in rows():
        lines.append(f"    {{{c.hex()}, {t_hi.hex()}, {t_lo.hex()}}},  // {j}")
    lines.append("};")
    return "\n".join(lines) + "\n"


def markdown():
    hi, lo = ln2_split()
    lines = [
        f"LN2_HI = {hi.hex()}",
        f"LN2_LO = {lo.hex()}",
        "",
        "  j   C_j       c_j                      T_hi                     T_lo",
    ]
    for j, c_int, c, t_hi, t_lo in rows():
        lines.append(f"{j:3d}   {c_int:<8d}  {c.hex():<23}  {t_hi.hex():<23}  {t_lo.hex()}")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in ("cpp", "markdown"):
        sys.exit("usage: make_tables.py cpp|markdown")
    sys.stdout.write(cpp() if sys.argv[1] == "cpp" else markdown())
