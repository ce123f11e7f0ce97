"""Reads tests/vectors/known_answers.txt (the format is in
tests/vectors/README.md): records("sequence") is the list of the fields (as
strings) of every record with that key, in file order; find("sequence",
"663608941", "1", "5") is the one record whose first fields are those."""
import os

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "vectors",
                    "known_answers.txt")
_table = None


def _load():
    global _table
    if _table is None:
        _table = []
        with open(PATH, encoding="ascii") as f:
            for line in f:
                words = line.split()
                if words and not words[0].startswith("#"):
                    _table.append(words)
    return _table


def keys():
    """The keys of the table, each once, in file order."""
    return list(dict.fromkeys(words[0] for words in _load()))


def records(key):
    found = [words[1:] for words in _load() if words[0] == key]
    if not found:
        raise KeyError("known answers: no record " + key)
    return found


def find(key, *leading):
    for fields in records(key):
        if tuple(fields[:len(leading)]) == leading:
            return fields
    raise KeyError("known answers: no record " + " ".join((key,) + leading))


def only(key):
    return records(key)[0]
