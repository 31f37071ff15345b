#!/usr/bin/env python3
"""One-off derivation of the compact tariff and country/currency sources under data/.

Run from the project root with the folder of the reference data as the argument:
    python3 data/tools/derive_sources.py /path/to/reference/data
It writes data/cn/cnYYYY.csv (code;unit;sk;en for headings, subheadings and CN8 codes),
data/lists/krajinav.csv and data/lists/cube.csv, and copies the licence notes beside them.
The build never runs this script; it reads only the files it wrote.
"""
import csv
import json
import shutil
import sys
from pathlib import Path

import yaml

YEARS = (2024, 2025, 2026)


def clean(text):
    return " ".join((text or "").split())


def write_csv(path, header, rows):
    with open(path, "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, delimiter=";", lineterminator="\n")
        w.writerow(header)
        w.writerows(rows)


def derive_tariff(src, out):
    cn = src / "cn"
    sk_of = yaml.safe_load(open(cn / "messages_sk.yaml", encoding="utf-8"))
    for year in YEARS:
        lines = {}
        for r in csv.DictReader(open(cn / f"cn{year}_cn8_en_sk.csv", encoding="utf-8"), delimiter=";"):
            en = clean(r["name_en"])
            lines[r["code"]] = (r["supplementaryUnit"].strip(), clean(r["name_sk"]) or en, en)
        # (One year's subheadings list a heading, 0702, among them: it counts as the heading.)
        for level in ("Headings", "Subheadings"):
            for h in json.load(open(cn / f"cn{level}_{year}.json", encoding="utf-8")):
                code = h["code"]
                if len(code) not in (4, 6) or not code.isdigit():
                    continue
                en = clean(h["name"])
                lines.setdefault(code, ("", clean(sk_of.get(h["name"], "")) or en, en))
        # A heading without subdivisions of its own appears in the data set only as its subheading
        # (0205 -> 020500) or its CN8 code (0409 -> 04090000): give it its heading line with the same text.
        for suffix in ("00", "0000"):
            for code in [c for c in lines if len(c) == 4 + len(suffix) and c.endswith(suffix)]:
                if code[:4] not in lines:
                    _, sk, en = lines[code]
                    lines[code[:4]] = ("", sk, en)
        rows = [(code,) + lines[code] for code in sorted(lines)]
        write_csv(out / "cn" / f"cn{year}.csv", ["code", "unit", "sk", "en"], rows)
    shutil.copyfile(cn / "LICENSE-cn-data.txt", out / "cn" / "LICENSE-cn-data.txt")


def derive_iso(src, out):
    iso = src / "iso"
    countries = []
    for r in csv.DictReader(open(iso / "iso_3166-1_sk.csv", encoding="utf-8")):
        en = clean(r["name_en"])
        countries.append((r["alpha_2"], clean(r["name_sk"]) or en, en))
    write_csv(out / "lists" / "krajinav.csv", ["kod", "popis_sk", "popis_en"], sorted(countries))
    currencies = []
    for r in csv.DictReader(open(iso / "iso_4217_sk.csv", encoding="utf-8")):
        en = clean(r["name_en"])
        currencies.append((r["alpha_3"], clean(r["name_sk"]) or en, en))
    # The Slovak crown left ISO 4217 in 2009, but rate lists and values before 2009 are in crowns.
    currencies.append(("SKK", "slovenská koruna", "Slovak Koruna"))
    write_csv(out / "lists" / "cube.csv", ["kod", "popis_sk", "popis_en"], sorted(currencies))
    shutil.copyfile(iso / "iso-codes.copyright", out / "lists" / "iso-codes.copyright")


def main():
    src = Path(sys.argv[1])
    out = Path(__file__).resolve().parent.parent
    (out / "cn").mkdir(exist_ok=True)
    (out / "lists").mkdir(exist_ok=True)
    derive_tariff(src, out)
    derive_iso(src, out)


if __name__ == "__main__":
    main()
