#!/usr/bin/env python3
"""Strings a second: ardix.check_many and ardix.to_frame against ardix-cli check on the same strings.

Usage: PYTHONPATH=build/python bench/python_module.py ARDIX_CLI [ROWS]
Prints one line per contender. The strings are an inventory's: a few hundred
distinct typologies repeated, one in twenty invalid; check_many also runs on
strings that are all distinct, where no string is checked only once for many
rows, and ardix-cli check on those as well.
"""

import os
import random
import subprocess
import sys
import tempfile
import time

import ardix

DISTINCT = 300


def inventory(rows):
    rng = random.Random(5)
    materials = ["CR+CIP", "CR+PC", "MUR+CLBRS", "MUR+ADO", "W", "S"]
    systems = ["LFM", "LWAL", "LDUAL", "LFINF"]
    distinct = []
    while len(distinct) < DISTINCT:
        material, system = rng.choice(materials), rng.choice(systems)
        year = rng.randint(1900, 2020)
        storeys = rng.randint(1, 30)
        distinct.append(f"DX/{material}/{system}/DY/{material}/{system}/YBET:{year},{year + 9}/HBET:{storeys},{storeys + 2}////////")
        if len(distinct) % 20 == 0:
            distinct.append(f"DX/{material}/{system}/DY/{material}/{system}/Y99/HEX:{storeys}////////")
    return [rng.choice(distinct) for _ in range(rows)]


def all_distinct(rows):
    return [f"DX/CR/LFM/DY/CR/LFM/YEX:{year}/HEX:{year % 40 + 1}////////" for year in range(rows)]


def timed(name, rows, work):
    start = time.perf_counter()
    work()
    seconds = time.perf_counter() - start
    print(f"{name:<36} {rows / seconds:>12,.0f} strings/s  ({seconds:.2f} s)")


def main():
    cli = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    for kind, strings in (("inventory", inventory(rows)), ("all distinct", all_distinct(rows))):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as lines:
            lines.write("\n".join(strings) + "\n")
        try:
            timed(f"ardix-cli check -q, {kind}", rows, lambda: subprocess.run(
                [cli, "check", "-q", lines.name], stdout=subprocess.DEVNULL, check=False))
            timed(f"ardix.check_many, {kind}", rows, lambda: ardix.check_many(strings))
        finally:
            os.unlink(lines.name)
    try:
        import pandas
    except ImportError:
        return
    series = pandas.Series(inventory(rows))
    timed("ardix.to_frame, inventory", rows, lambda: ardix.to_frame(series))


if __name__ == "__main__":
    main()
