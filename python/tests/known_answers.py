"""The project's known answers (tests/vectors/known_answers.txt), through its
Python reader tests/support/vectors.py, with the fields read as numbers."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "support"))
import vectors  # noqa: E402


def records(key, hex_fields=()):
    """The records of one key, each a list of its fields: those at the
    positions in hex_fields read as hexadecimal bit patterns, the others as
    decimal integers where they are integers, as text otherwise."""
    def field(position, text):
        if position in hex_fields:
            return int(text, 16)
        try:
            return int(text)
        except ValueError:
            return text
    return [[field(i, text) for i, text in enumerate(fields)] for fields in vectors.records(key)]


def variates():
    """Each variate the table declares (its records variate <name> <result>
    <argument types>), as (name, result, argument types, cases), each case
    (multiplier, state, arguments, state after, values) with words as ints
    and doubles as their bit patterns. A variate_* kind that no record
    declares is refused, naming it."""
    declared = {fields[0]: fields for fields in vectors.records("variate")}
    for key in vectors.keys():
        if key.startswith("variate_") and key[len("variate_"):] not in declared:
            raise KeyError("known answers: records of kind %s, which no variate record declares" % key)
    found = []
    for name, result, *types in declared.values():
        if result not in ("word", "double", "order") or any(t not in ("word", "double") for t in types):
            raise ValueError("known answers: variate %s has the layout %s, which this reader does not know"
                             % (name, " ".join([result] + types)))
        value = (lambda text: int(text, 16)) if result == "double" else int
        cases = []
        for fields in vectors.records("variate_" + name):
            args = [int(f, 16) if t == "double" else int(f) for t, f in zip(types, fields[2:])]
            after = int(fields[2 + len(types)])
            values = [value(f) for f in fields[3 + len(types):]]
            cases.append((int(fields[0]), int(fields[1]), args, after, values))
        found.append((name, result, types, cases))
    return found