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
