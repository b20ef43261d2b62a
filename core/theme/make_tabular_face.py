#!/usr/bin/python3
"""Writes a copy of a face whose digits are its tabular forms, under a family name of its own.

Qt 6.4 cannot switch an OpenType feature on for a text, so counters, clocks and tables that need
digits of equal width use this face instead: the cmap points each character that the face's
"tnum" feature substitutes at the substituted glyph. Everything else of the face is unchanged.

usage: make_tabular_face.py SOURCE.ttf TARGET.ttf FAMILY
"""

import sys

from fontTools.ttLib import TTFont


def tabular_map(font):
    """The single substitutions of every lookup of the "tnum" feature."""
    if "GSUB" not in font:
        return {}
    table = font["GSUB"].table
    indices = set()
    for record in table.FeatureList.FeatureRecord:
        if record.FeatureTag == "tnum":
            indices.update(record.Feature.LookupListIndex)
    mapping = {}
    for index in sorted(indices):
        lookup = table.LookupList.Lookup[index]
        for sub in lookup.SubTable:
            if lookup.LookupType == 7:  # an extension wraps the real subtable
                sub = sub.ExtSubTable
            if getattr(sub, "mapping", None):
                mapping.update(sub.mapping)
    return mapping


def rename(font, family):
    """Gives the face the family name, keeping its style names."""
    names = font["name"]
    old_family = names.getDebugName(16) or names.getDebugName(1)
    old_postscript = (names.getDebugName(6) or "").split("-")[0]
    new_postscript = family.replace(" ", "")
    for record in names.names:
        if record.nameID in (1, 4, 16, 18, 21):
            record.string = record.toUnicode().replace(old_family, family)
        elif record.nameID in (3, 6, 25):
            record.string = record.toUnicode().replace(old_postscript, new_postscript)


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    source, target, family = argv[1:]
    font = TTFont(source, recalcTimestamp=False)
    mapping = tabular_map(font)
    digits = [ord(c) for c in "0123456789"]
    cmap = font.getBestCmap()
    if any(mapping.get(cmap.get(d)) is None for d in digits):
        sys.exit(f"{source}: no tabular form for every digit")
    for table in font["cmap"].tables:
        if table.isUnicode():
            for code, glyph in list(table.cmap.items()):
                if glyph in mapping:
                    table.cmap[code] = mapping[glyph]
    rename(font, family)
    font.save(target)


if __name__ == "__main__":
    main(sys.argv)
