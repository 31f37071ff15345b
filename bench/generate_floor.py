#!/usr/bin/env python3
"""The floor of message generation: reads the unit's item rows, writes as many rows into a scratch table in
one transaction and one XML line per row into a file. Usage: generate_floor.py DATA_SQLITE UNIT OUT."""
import sqlite3
import sys
from xml.sax.saxutils import escape


def main(database, unit, out):
    con = sqlite3.connect(database)
    rows = con.execute(
        "SELECT polozka,opis,kod,suma,sturc,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,partnerid "
        "FROM hlasenie WHERE subjekt=? ORDER BY polozka", (unit,))
    with con, open(out, "w", encoding="iso-8859-2", errors="xmlcharrefreplace", newline="\r\n") as f:
        f.write('<?xml version = "1.0" encoding = "ISO-8859-2"?>\n')
        for r in rows:
            con.execute(
                "INSERT INTO temphlasenie(polozka,opis,kod,suma,sturc,hmotnost,mnozstvo,obchod1,obchod2,doprava,"
                "dodpodm,partnerid,iduzivatel) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,1)", r)
            f.write("<Item>%s</Item>\n" % "".join(
                "<v>%s</v>" % escape("" if v is None else str(v)) for v in r))
    con.close()


if __name__ == "__main__":
    main(*sys.argv[1:4])
