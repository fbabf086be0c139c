#!/usr/bin/env python3
"""Maintenance aid for lookup.csv (not run by the build).

    generate_iso.py            regenerate topics 1 (countries) and 6 (currencies)
                               from Debian's iso-codes package and rewrite lookup.csv
    generate_iso.py --check    only validate lookup.csv

Every other topic is kept exactly as it stands in lookup.csv.  An entry that
already exists (same topic and abbreviation) keeps its id, because ids are
stored in users' data files; a new code gets the next free id of its topic's
block (topic * 1000 + 1 upward).  Names come from iso-codes (common_name where
there is one, French from the package's .mo catalogues), with the hand
corrections below: descriptions are kept to the width the program shows, and
a few translations are put right.
"""

import csv
import gettext
import json
import sys
import unicodedata
from pathlib import Path

HERE = Path(__file__).resolve().parent
CSV_PATH = HERE / "lookup.csv"
ISO_JSON = Path("/usr/share/iso-codes/json")
LOCALE_DIR = "/usr/share/locale"
HEADER = ["id", "topic", "abbreviation", "english", "french"]

TOPIC_COUNTRY = 1
TOPIC_PROV = 2
TOPIC_STATE = 3
TOPIC_PROVSTATE = 4
TOPIC_CURRENCY = 6
TOPIC_RECON = 12

# Ids the program uses as constants.
FIXED_IDS = {1: (TOPIC_COUNTRY, "USA"), 4: (TOPIC_COUNTRY, "CAN"),
             155: (TOPIC_CURRENCY, "CAD"), 183: (TOPIC_PROVSTATE, "BC")}
# Ids of the reconciliation report's column items; 270, 705 and 706 must not exist.
RECON_IDS = {260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 271,
             699, 700, 701, 702, 703, 704, 707}
UNUSED_IDS = {270, 705, 706}
# Topics shown as drop lists whose one-digit code is the entry's position.
POSITION_TOPICS = {7: 2, 8: 3, 9: 3, 10: 4, 13: 3, 14: 3, 15: 4, 16: 3, 17: 4}

DESC_WIDTH = 35          # LOO:DESC
ABBR_WIDTH = 4           # LOO:ABBREVIATION
COUNTRY_WIDTH = 30       # the country entries of the windows show 30 characters
LIST_TEXT_WIDTH = 255    # a drop list's joined text

# ISO 4217 entries that are not a currency anyone pays in: funds codes,
# precious metals, bond-market and accounting units, test and "no currency".
CURRENCY_SKIP = {"BOV", "CHE", "CHW", "CLF", "COU", "MXV", "USN", "UYI", "UYW",
                 "XAG", "XAU", "XPD", "XPT", "XBA", "XBB", "XBC", "XBD",
                 "XDR", "XSU", "XUA", "XTS", "XXX"}

# Hand corrections: code -> (english or None, french or None).
COUNTRY_FIX = {
    # too long for the 30-character country entry
    "BES": ("Bonaire, Sint Eustatius, Saba", "Bonaire, Saint-Eustache, Saba"),
    "COD": ("Democratic Rep. of the Congo", "République dém. du Congo"),
    "HMD": ("Heard and McDonald Islands", None),
    "IOT": (None, "Territoire brit. océan Indien"),
    "MAF": (None, "Saint-Martin (France)"),
    "SGS": ("South Georgia, South Sandwich", "Géorgie du Sud, îles Sandwich"),
    "SHN": ("St. Helena, Ascension, Tristan", "Ste-Hélène, Ascension, Tristan"),
    "SXM": (None, "Saint-Martin (Pays-Bas)"),
    "UMI": ("US Minor Outlying Islands", "Îles éloignées des États-Unis"),
    "VAT": (None, "Saint-Siège (Vatican)"),
    "VCT": ("St. Vincent and the Grenadines", "St-Vincent-et-les-Grenadines"),
    "FSM": ("Micronesia", "Micronésie"),
    # inverted catalogue forms, which read badly on an address line
    "ALA": (None, "Îles Åland"),
    "CCK": (None, "Îles Cocos (Keeling)"),
    "CXR": (None, "Île Christmas"),
    "FLK": ("Falkland Islands", "Îles Malouines (Falkland)"),
    "PSE": ("Palestine", "Palestine"),
    "REU": (None, "La Réunion"),
    "RUS": (None, "Russie"),
    "SLB": (None, "Îles Salomon"),
    "VGB": ("British Virgin Islands", None),
    "VIR": ("U.S. Virgin Islands", "Îles Vierges américaines"),
    # missing or dated translations
    "GNQ": (None, "Guinée équatoriale"),
    "GRL": (None, "Groenland"),
    "MAC": (None, "Macao"),
    "SYR": (None, "Syrie"),
    "VEN": (None, "Venezuela"),
}

CURRENCY_FIX = {
    # two codes share one name in the catalogue
    "SLE": ("Leone (SLE)", "Leone (SLE)"),
    "SLL": ("Leone (SLL)", "Leone (SLL)"),
    "VED": ("Bolívar Soberano (VED)", "Bolívar souverain (VED)"),
    "VES": ("Bolívar Soberano (VES)", "Bolívar souverain (VES)"),
    # missing, dated or misspelt translations
    "AFN": (None, "Afghani"),
    "AOA": (None, "Kwanza"),
    "AZN": (None, "Manat azerbaïdjanais"),
    "BOB": (None, "Boliviano"),
    "CNY": (None, "Yuan renminbi"),
    "CRC": (None, "Colón costaricien"),
    "CZK": (None, "Couronne tchèque"),
    "ERN": (None, "Nakfa"),
    "FKP": (None, "Livre des îles Malouines"),
    "GYD": (None, "Dollar du Guyana"),
    "HKD": (None, "Dollar de Hong Kong"),
    "ILS": (None, "Nouveau shekel israélien"),
    "LAK": (None, "Kip laotien"),
    "LRD": (None, "Dollar libérien"),
    "MKD": (None, "Denar macédonien"),
    "MVR": (None, "Rufiyaa"),
    "NIO": (None, "Córdoba oro"),
    "PEN": (None, "Sol péruvien"),
    "PLN": (None, "Zloty"),
    "PYG": (None, "Guarani"),
    "TMT": (None, "Nouveau manat turkmène"),
    "TWD": (None, "Nouveau dollar de Taïwan"),
    "UZS": (None, "Sum ouzbek"),
    "XPF": (None, "Franc CFP"),
}


def tidy(text):
    text = " ".join(text.replace("\u2019", "'").split())
    return text[:1].upper() + text[1:]


def iso_entries(stem, key, fixes, skip=frozenset()):
    data = json.loads((ISO_JSON / f"{stem}.json").read_text(encoding="utf-8"))[key]
    fr = gettext.translation(stem, localedir=LOCALE_DIR, languages=["fr"])
    out = {}
    for item in data:
        code = item["alpha_3"]
        if code in skip:
            continue
        en = item.get("common_name", item["name"])
        fr_text = fr.gettext(en)
        fix_en, fix_fr = fixes.get(code, (None, None))
        out[code] = (tidy(fix_en or en), tidy(fix_fr or fr_text))
    return out


def read_rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        reader = csv.reader(f)
        header = next(reader)
        if header != HEADER:
            raise SystemExit(f"{path}: header is {header}, expected {HEADER}")
        return [(int(r[0]), int(r[1]), r[2], r[3], r[4]) for r in reader]


def sort_key(row):
    return (row[1], row[2].casefold())


def write_rows(path, rows):
    with open(path, "w", newline="", encoding="utf-8") as f:
        writer = csv.writer(f, lineterminator="\n")
        writer.writerow(HEADER)
        writer.writerows(sorted(rows, key=sort_key))


def regenerate(rows):
    kept = [r for r in rows if r[1] not in (TOPIC_COUNTRY, TOPIC_CURRENCY)]
    old_ids = {(r[1], r[2]): r[0] for r in rows}
    fixed = {v: k for k, v in FIXED_IDS.items()}
    used = {r[0] for r in kept} | set(FIXED_IDS) | RECON_IDS | UNUSED_IDS
    new_rows = []
    for topic, entries in ((TOPIC_COUNTRY, iso_entries("iso_3166-1", "3166-1", COUNTRY_FIX)),
                           (TOPIC_CURRENCY, iso_entries("iso_4217", "4217", CURRENCY_FIX,
                                                        CURRENCY_SKIP))):
        next_id = topic * 1000 + 1
        for code in sorted(entries, key=str.casefold):
            en, fr = entries[code]
            id_ = fixed.get((topic, code)) or old_ids.get((topic, code))
            if id_ is None:
                while next_id in used:
                    next_id += 1
                id_ = next_id
            used.add(id_)
            new_rows.append((id_, topic, code, en, fr))
    return kept + new_rows


def fold(text):
    # The lookup keys ignore case and trailing blanks, not accents.
    return unicodedata.normalize("NFC", text.rstrip()).casefold()


def check(rows):
    errors = []
    ids = [r[0] for r in rows]
    for id_ in sorted({i for i in ids if ids.count(i) > 1}):
        errors.append(f"id {id_} is used more than once")
    by_id = {r[0]: r for r in rows}
    for id_, (topic, abbr) in FIXED_IDS.items():
        r = by_id.get(id_)
        if r is None or (r[1], r[2]) != (topic, abbr):
            errors.append(f"id {id_} must be topic {topic} \"{abbr}\", is {r}")
    recon = {r[0] for r in rows if r[1] == TOPIC_RECON}
    if recon != RECON_IDS:
        errors.append(f"topic 12 ids differ: missing {sorted(RECON_IDS - recon)}, "
                      f"extra {sorted(recon - RECON_IDS)}")
    for id_ in sorted(UNUSED_IDS & set(ids)):
        errors.append(f"id {id_} must not exist")
    topics = {}
    for r in rows:
        topics.setdefault(r[1], []).append(r)
    for topic, entries in sorted(topics.items()):
        for column, label in ((2, "abbreviation"), (3, "english"), (4, "french")):
            seen = {}
            for r in entries:
                k = fold(r[column])
                if k in seen:
                    errors.append(f"topic {topic}: {label} \"{r[column]}\" of ids "
                                  f"{seen[k]} and {r[0]} are the same")
                seen[k] = r[0]
        for r in entries:
            if not r[2] or len(r[2]) > ABBR_WIDTH or r[2] != r[2].strip():
                errors.append(f"id {r[0]}: bad abbreviation \"{r[2]}\"")
            width = COUNTRY_WIDTH if topic == TOPIC_COUNTRY else DESC_WIDTH
            for text in (r[3], r[4]):
                if not text or len(text) > width or text != text.strip():
                    errors.append(f"id {r[0]}: description \"{text}\" is empty, "
                                  f"padded or longer than {width}")
    for topic, count in POSITION_TOPICS.items():
        entries = sorted(topics.get(topic, []), key=sort_key)
        if [r[2] for r in entries] != [str(n) for n in range(1, count + 1)]:
            errors.append(f"topic {topic}: abbreviations must be 1..{count}")
        for column in (3, 4):
            if len("|".join(r[column] for r in entries)) > LIST_TEXT_WIDTH:
                errors.append(f"topic {topic}: list text longer than {LIST_TEXT_WIDTH}")
    for topic, width in ((TOPIC_PROV, 2), (TOPIC_STATE, 2), (TOPIC_PROVSTATE, 2),
                         (TOPIC_COUNTRY, 3), (TOPIC_CURRENCY, 3)):
        for r in topics.get(topic, []):
            if len(r[2]) != width:
                errors.append(f"id {r[0]}: topic {topic} codes have {width} characters")
    codes = lambda t: {r[2] for r in topics.get(t, [])}
    if len(codes(TOPIC_PROV)) != 13:
        errors.append("topic 2 must hold the 13 provinces and territories")
    if codes(TOPIC_PROV) & codes(TOPIC_STATE):
        errors.append("a code is both a province and a state")
    if codes(TOPIC_PROVSTATE) != codes(TOPIC_PROV) | codes(TOPIC_STATE) | {"ZZ"}:
        errors.append("topic 4 must be topics 2 and 3 plus ZZ")
    for r in rows:
        if r[1] == TOPIC_PROVSTATE and r[2] != "ZZ":
            twin = [t for t in rows if t[1] in (TOPIC_PROV, TOPIC_STATE) and t[2] == r[2]]
            if twin and (twin[0][3], twin[0][4]) != (r[3], r[4]):
                errors.append(f"id {r[0]}: topic 4 \"{r[2]}\" is named unlike topic {twin[0][1]}")
    if rows != sorted(rows, key=sort_key):
        errors.append("rows are not sorted by topic and abbreviation")
    return errors


def main(argv):
    rows = read_rows(CSV_PATH)
    if "--check" not in argv:
        rows = sorted(regenerate(rows), key=sort_key)
        write_rows(CSV_PATH, rows)
    rows = read_rows(CSV_PATH)
    errors = check(rows)
    for e in errors:
        print(e, file=sys.stderr)
    counts = {}
    for r in rows:
        counts[r[1]] = counts.get(r[1], 0) + 1
    print(f"{len(rows)} entries; per topic: "
          + ", ".join(f"{t}: {n}" for t, n in sorted(counts.items())))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
