#!/usr/bin/env python3
"""Writes LatinCompositions.inc: the Latin letters that Unicode composes from
a Latin letter and one combining mark (U+0300 to U+036F), from Python's
unicodedata (the canonical decompositions of UnicodeData.txt, without the
composition exclusions).
Usage: python3 tvl_util/latin_compositions.py > tvl_util/LatinCompositions.inc"""
import unicodedata

print("// Made by latin_compositions.py from Unicode %s's canonical decompositions;"
      % unicodedata.unidata_version)
print("// one row a letter: the letter, the letter it is made from, the mark.")
for cp in range(0x80, 0x2000):
    letter = chr(cp)
    decomposition = unicodedata.decomposition(letter)
    if not decomposition or decomposition.startswith("<"):
        continue
    parts = [int(part, 16) for part in decomposition.split()]
    if len(parts) != 2 or not 0x300 <= parts[1] <= 0x36F:
        continue
    if "LATIN" not in unicodedata.name(letter, ""):
        continue
    if unicodedata.normalize("NFC", chr(parts[0]) + chr(parts[1])) != letter:
        continue  # excluded from composition
    print("{0x%04X, 0x%04X, 0x%04X},  // %s" % (cp, parts[0], parts[1], unicodedata.name(letter)))
