#!/usr/bin/env python3
"""Draws the summary forms as SVG, in thousandths of an inch. Each box that a value goes into is
a rect whose id is the value's name: the reports place their values by these rects."""

import os
from xml.sax.saxutils import escape

OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "forms")

def svg(width, height, items):
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width/1000}in" height="{height/1000}in" '
           f'viewBox="0 0 {width} {height}" font-family="DejaVu Sans, Arial, sans-serif">']
    out += items
    out.append('</svg>\n')
    return '\n'.join(out)

def frame(x, y, w, h, stroke=12):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" stroke="black" stroke-width="{stroke}"/>'

def box(name, x, y, w, h):
    return f'<rect id="{name}" x="{x}" y="{y}" width="{w}" height="{h}" fill="#f2f2f2" stroke="black" stroke-width="8"/>'

def text(x, y, s, size=95, weight="normal", anchor="start"):
    return (f'<text x="{x}" y="{y}" font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}">{escape(s)}</text>')

def labelled(name, x, y, w, h, caption, size=80):
    return [text(x, y - 25, caption, size), box(name, x, y, w, h)]

def mark(name, x, y, caption):
    return [box(name, x, y, 250, 250), text(x + 300, y + 180, caption, 85)]

def t5_summary():
    W, H = 7700, 10400
    it = [frame(0, 0, W, H, 20)]
    it.append(text(200, 250, "T5 Summary of Investment Income / Sommaire des revenus de placements T5", 150, "bold"))
    it += labelled("YEAR", 5900, 420, 1200, 300, "Year / Année")
    it += labelled("ACCTNUMT5", 300, 1100, 4000, 300, "Account number / Numéro de compte")
    it += mark("ADDITIONAL", 5600, 1100, "Additional summary / Sommaire supplémentaire")
    it.append(text(300, 1620, "Name and address of payer / Nom et adresse du payeur", 85, "bold"))
    for i, n in enumerate(["SUMNAME", "SUMADDR_01", "SUMADDR_02"]):
        it.append(box(n, 300, 1700 + 250 * i, 4300, 230))
    it += labelled("SUMCITY", 300, 2500, 2700, 230, "City / Ville")
    it += labelled("SUMPROV", 3100, 2500, 450, 230, "Prov.")
    it += labelled("SUMPCODE", 3650, 2500, 1100, 230, "Postal code / Code postal")
    it.append(text(5000, 1660, "Filed last year? / Déclaration l'an dernier?", 80))
    it += mark("FILEDBEFOREYES", 5000, 1750, "Yes / Oui")
    it += mark("FILEDBEFORENO", 6200, 1750, "No / Non")
    it.append(text(5000, 2260, "Language / Langue", 80))
    it += mark("ENGLISH", 5000, 2350, "English / Anglais")
    it += mark("FRENCH", 6200, 2350, "French / Français")
    totals = [
        ("TOTDVDACTUAL_10", "10", "Actual amount of eligible dividends / Montant réel des dividendes déterminés"),
        ("TOTDVDTAXABLE_11", "11", "Taxable amount of eligible dividends / Montant imposable des dividendes déterminés"),
        ("TOTFEDDVDTAXCR_12", "12", "Dividend tax credit for eligible dividends / Crédit d'impôt pour dividendes déterminés"),
        ("TOTCDNINTEREST", "13", "Interest from Canadian sources / Intérêts de source canadienne"),
        ("TOTCDNOTHERINC", "14", "Other income from Canadian sources / Autres revenus de source canadienne"),
        ("TOTFOREIGNGROSS", "15", "Foreign income / Revenus étrangers"),
        ("TOTFOREIGNTAX", "16", "Foreign tax paid / Impôt étranger payé"),
        ("TOTCDNROYALTY", "17", "Royalties from Canadian sources / Redevances de source canadienne"),
        ("TOTCAPGAINS", "18", "Capital gains dividends / Dividendes sur gains en capital"),
        ("TOTANNUITIES", "19", "Accrued income: annuities / Revenus accumulés : rentes"),
        ("TOTDVDACTUAL_24", "24", "Actual amount of other dividends / Montant réel des autres dividendes"),
        ("TOTDVDTAXABLE_25", "25", "Taxable amount of other dividends / Montant imposable des autres dividendes"),
        ("TOTFEDDVDTAXCR_26", "26", "Dividend tax credit for other dividends / Crédit d'impôt pour autres dividendes"),
    ]
    it.append(text(300, 2950, "Totals of the T5 slips / Totaux des feuillets T5", 95, "bold"))
    for i, (n, code, caption) in enumerate(totals):
        y = 3000 + 330 * i
        it.append(text(300, y + 170, code, 90, "bold"))
        it.append(text(600, y + 170, caption, 70))
        it.append(box(n, 4900, y, 2500, 260))
    rest = [("UNCLAIMEDAMOUNTS", "Unclaimed amounts / Montants non réclamés"),
            ("UNCLAIMEDTAX", "Tax on unclaimed amounts / Impôt sur les montants non réclamés"),
            ("TOTSLIPSFILED", "Total number of T5 slips filed / Nombre total de feuillets T5")]
    for i, (n, caption) in enumerate(rest):
        y = 7500 + 330 * i
        it.append(text(600, y + 170, caption, 70))
        it.append(box(n, 4900, y, 2500, 260))
    it.append(text(300, 8600, "Person to contact / Personne avec qui communiquer", 90, "bold"))
    it += labelled("L_CONTACTNAME", 300, 8750, 3300, 260, "Name / Nom")
    it += labelled("L_CONTACTPHONE", 3800, 8750, 2300, 260, "Telephone / Téléphone")
    it.append(text(300, 9400, "Certification / Attestation", 90, "bold"))
    it += labelled("L_CERTIFYTITLE", 300, 9550, 3300, 260, "Position or office / Titre ou poste")
    it += labelled("L_REPORTDATE", 3800, 9550, 2300, 260, "Date")
    return svg(W, H, it)

def r3_summary(french):
    W, H = 7900, 10150
    o = lambda x, y: (x - 300, y - 300)  # boxes below are placed on the sheet
    t = (lambda e, f: f) if french else (lambda e, f: e)
    it = [frame(0, 0, W, H, 20)]
    it.append(frame(0, 145, 1200, 336, 8))  # the logo's place
    it.append(text(1400, 300, t("RL-3 Summary - Investment income", "Sommaire 3 - Revenus de placement"), 150, "bold"))
    def b(n, x, y, w, h, caption=None):
        x, y = o(x, y)
        return ([text(x, y - 25, caption, 70)] if caption else []) + [box(n, x, y, w, h)]
    it += b("PYR_YEAR", 6700, 700, 600, 250, t("Year", "Année"))
    it += b("L_SUMMARYTYPE", 7500, 700, 400, 250, t("Type", "Type"))
    it += b("PYR_QUEIDENTIFIER", 800, 1100, 2100, 250, t("Identification number", "Numéro d'identification"))
    it += b("PYR_QUEENTERPRISENUM", 3100, 1100, 1500, 250, t("Quebec enterprise number", "Numéro d'entreprise du Québec"))
    it += b("PYR_QUEBRANCHNUMBER", 4800, 1100, 800, 250, t("Branch", "Succursale"))
    it += b("L_PAYERNAME01", 1800, 1450, 3400, 250, t("Name and address of the payer", "Nom et adresse du payeur"))
    it += b("L_PAYERNAME02", 700, 1700, 4500, 250)
    it += b("L_PAYERADDR01", 700, 1950, 4500, 250)
    it += b("L_PAYERADDR02", 700, 2200, 4500, 250)
    it += b("L_PAYERCITYPROV", 700, 2450, 3600, 250)
    it += b("PYR_SLIPPCODE", 4400, 2450, 1200, 250)
    rows = [
        ("TOTDVDACTUAL_24", "A1", "Actual amount of ordinary dividends", "Montant réel des dividendes ordinaires"),
        ("TOTDVDACTUAL_10", "A2", "Actual amount of eligible dividends", "Montant réel des dividendes déterminés"),
        ("TOTDVDTAXABLE", "B", "Taxable amount of dividends", "Montant imposable des dividendes"),
        ("TOTQUEDVDTAXCR", "C", "Dividend tax credit", "Crédit d'impôt pour dividendes"),
        ("TOTCDNINTEREST", "D", "Interest from Canadian sources", "Intérêts de source canadienne"),
        ("TOTCDNOTHERINC", "E", "Other income from Canadian sources", "Autres revenus de source canadienne"),
        ("TOTFOREIGNGROSS", "F", "Gross foreign income", "Revenus bruts de source étrangère"),
        ("TOTFOREIGNTAX", "G", "Foreign income tax", "Impôt étranger sur le revenu"),
        ("TOTCDNROYALTY", "H", "Royalties from Canadian sources", "Redevances de source canadienne"),
        ("TOTCAPGAINS", "I", "Capital gains dividends", "Dividendes sur gains en capital"),
        ("TOTANNUITIES", "J", "Accrued interest on annuities", "Intérêts accumulés sur rentes"),
        ("TOTBOXESAJ", "", "Total of boxes A to J", "Total des cases A à J"),
        ("PYR_QUENOTFILED", "", "Amounts for which no RL-3 was filed", "Montants sans relevé 3"),
        ("TOTINVINC", "", "Total investment income", "Total des revenus de placement"),
        ("PYR_UNCLAIMEDAMOUNTS", "", "Unclaimed amounts", "Montants non réclamés"),
        ("PYR_QUEUNCLAIMEDTAX", "", "Tax on unclaimed amounts", "Impôt sur montants non réclamés"),
    ]
    for i, (n, code, en, fr) in enumerate(rows):
        y = 2900 + 290 * i
        x0, y0 = o(800, y)
        it.append(text(x0, y0 + 180, code, 90, "bold"))
        it.append(text(x0 + 300, y0 + 180, t(en, fr), 80))
        it += b(n, 5300, y, 2400, 250)
    it += b("TOTSLIPSFILED", 3900, 7650, 900, 250, t("Number of RL-3 slips (paper)", "Nombre de relevés 3 (papier)"))
    it += b("TOTSLIPSFILED_3", 6900, 7650, 900, 250, t("Number (Internet)", "Nombre (Internet)"))
    it += b("L_CONTACTNAME", 800, 8000, 2800, 250, t("Person to contact", "Personne-ressource"))
    it += b("L_CONTACTPHONE", 3800, 8000, 1800, 250, t("Telephone", "Téléphone"))
    it += b("L_CERTIFYTITLE", 800, 8380, 2400, 250, t("Title", "Titre"))
    it += b("L_CONTACTPHONE_2", 3400, 8380, 1700, 250, t("Telephone", "Téléphone"))
    it += b("L_REPORTDATE", 5300, 8380, 2000, 250, t("Date", "Date"))
    it += b("TRA_QUEIDENTIFIER", 800, 8780, 2100, 250, t("Transmitter", "Transmetteur"))
    it += b("TRA_QUEENTERPRISENUM", 3100, 8780, 1500, 250)
    it += b("TRA_QUENPNUMBER", 4800, 8780, 800, 250)
    it += b("L_TRANSNAME01", 1800, 9050, 3400, 250)
    it += b("L_TRANSNAME02", 700, 9300, 4500, 250)
    it += b("L_TRANSADDR01", 700, 9550, 4500, 250)
    it += b("L_TRANSADDR02", 700, 9800, 4500, 250)
    it += b("L_TRANSCITYPROV", 700, 10050, 3600, 250)
    it += b("TRA_POSTCODE", 4400, 10050, 1200, 250)
    it += b("TRA_ACCTGNAME", 5400, 9300, 2400, 250, t("Accounting contact", "Responsable comptable"))
    it += b("TRA_ACCTGPHONE", 5400, 9800, 1800, 250)
    return svg(W, H, it)

def logo():
    items = [frame(0, 0, 1200, 336, 10), text(600, 200, "Revenu Québec", 110, "bold", "middle")]
    return svg(1200, 336, items)

if __name__ == "__main__":
    for name, content in [("T5Sum.svg", t5_summary()), ("R3SumE.svg", r3_summary(False)),
                          ("R3SumF.svg", r3_summary(True)), ("R3SumLogo.svg", logo())]:
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(content)
