#!/usr/bin/env python3
"""Draws the summary forms as SVG, in thousandths of an inch. Each box that a value goes into is
a rect whose id is the value's name: the reports place their values by these rects, on a line
through the middle of the box, so each caption stands in its box above that line. Frames that
hold no value have lower-case ids."""

import os

from formtext import GAP, PAD, caption, draw, fit, pitch, rect, svg, text

OUT = os.path.join(os.path.dirname(__file__), '..', 'resources', 'forms')
# The height of a line of the fixed-pitch face the values print in, by its points.
LINE = {10: 158, 12: 190}


class Form:
    def __init__(self):
        self.body = ''

    def box(self, name, x, y, w, h, wordings=None, number='', points=10):
        """A value's box; its caption above the line where the value prints."""
        self.body += rect(x, y, w, h, name)
        if wordings:
            bottom = y + h / 2 - LINE[points] / 2 - GAP
            self.body += caption(x + 4 + PAD, y + 4 + PAD // 2, x + w - 4 - PAD, bottom, wordings,
                                 number)

    def blank(self, name, x, y, w, h, wordings):
        """A box the signer fills in by hand: its caption at its top."""
        self.body += rect(x, y, w, h, name)
        self.body += caption(x + 4 + PAD, y + 4 + PAD // 2, x + w - 4 - PAD, y + h - 4, wordings)

    def mark(self, name, x, y, *lines):
        """A box for an X, its caption at its right."""
        self.body += rect(x, y, 250, 250, name)
        for i, line in enumerate(lines):
            self.body += text(x + 300, y + 160 + pitch(80) * i, line, 80)

    def frame(self, name, x, y, w, h, heading=None, size=85):
        self.body += rect(x, y, w, h, name, 12)
        if heading:
            self.body += caption(x + 6 + PAD, y + 6 + PAD // 2, x + w - 6 - PAD, y + 200, heading,
                                 sizes=(size,))

    def lines(self, x, top, right, words, size=80):
        """Text wrapped over lines from `top`, no wider than up to `right`."""
        fitted = fit(x, top, right, top + 1000, [[words]], sizes=(size,))
        self.body += draw(x, top, size, 0, fitted[2][0])

    def text(self, *args, **kw):
        self.body += text(*args, **kw)


def both(en, fr):
    return [f'{en} / {fr}']


T5_TOTALS = [
    ('TOTDVDACTUAL_10', '10', 'Actual amount of dividends other than eligible',
     'Montant réel des dividendes autres que déterminés'),
    ('TOTDVDTAXABLE_11', '11', 'Taxable amount of dividends other than eligible',
     'Montant imposable des dividendes autres que déterminés'),
    ('TOTFEDDVDTAXCR_12', '12', 'Dividend tax credit for dividends other than eligible',
     'Crédit d\'impôt pour dividendes autres que déterminés'),
    ('TOTCDNINTEREST', '13', 'Interest from Canadian sources', 'Intérêts de source canadienne'),
    ('TOTCDNOTHERINC', '14', 'Other income from Canadian sources',
     'Autres revenus de source canadienne'),
    ('TOTFOREIGNGROSS', '15', 'Foreign income', 'Revenus étrangers'),
    ('TOTFOREIGNTAX', '16', 'Foreign tax paid', 'Impôt étranger payé'),
    ('TOTCDNROYALTY', '17', 'Royalties from Canadian sources', 'Redevances de source canadienne'),
    ('TOTCAPGAINS', '18', 'Capital gains dividends', 'Dividendes sur gains en capital'),
    ('TOTANNUITIES', '19', 'Accrued income: annuities', 'Revenus accumulés : rentes'),
    ('TOTDVDACTUAL_24', '24', 'Actual amount of eligible dividends',
     'Montant réel des dividendes déterminés'),
    ('TOTDVDTAXABLE_25', '25', 'Taxable amount of eligible dividends',
     'Montant imposable des dividendes déterminés'),
    ('TOTFEDDVDTAXCR_26', '26', 'Dividend tax credit for eligible dividends',
     'Crédit d\'impôt pour dividendes déterminés'),
    ('UNCLAIMEDAMOUNTS', '', 'Unclaimed amounts', 'Montants non réclamés'),
    ('UNCLAIMEDTAX', '', 'Tax on unclaimed amounts', 'Impôt sur les montants non réclamés'),
    ('TOTSLIPSFILED', '', 'Total number of T5 slips filed', 'Nombre total de feuillets T5'),
]


def t5_summary():
    W, H = 7700, 10400
    f = Form()
    f.frame(None, 10, 10, W - 20, H - 20)
    f.text(200, 200, 'T5 Summary – Summary of Investment Income and Information Returns', 110,
           True)
    f.text(200, 340, 'T5 Sommaire – Sommaire des revenus de placements et des déclarations de '
                     'renseignements', 100, True)
    # The government form prints the year and the account number in 12 points.
    f.box('ACCTNUMT5', 200, 460, 4000, 420, both('Account number', 'Numéro de compte'), points=12)
    f.box('YEAR', 4300, 460, 1300, 420, both('Year', 'Année'), points=12)
    f.mark('ADDITIONAL', 5750, 535, 'Additional summary', 'Sommaire supplémentaire')

    f.frame('payer', 200, 950, 4500, 1330, both('Name and address of payer',
                                               'Nom et adresse du payeur'), 80)
    for i, n in enumerate(['SUMNAME', 'SUMADDR_01', 'SUMADDR_02']):
        f.box(n, 300, 1080 + 250 * i, 4300, 230)
    f.box('SUMCITY', 300, 1840, 2500, 380, both('City', 'Ville'))
    f.box('SUMPROV', 2850, 1840, 550, 380, ['Prov.'])
    f.box('SUMPCODE', 3450, 1840, 1150, 380, both('Postal code', 'Code postal'))

    f.lines(4900, 975, 7600, 'Did you file a T5 return last year? / '
                             'Avez-vous produit une déclaration T5 l\'an dernier?', 80)
    f.mark('FILEDBEFOREYES', 4900, 1230, 'Yes / Oui')
    f.mark('FILEDBEFORENO', 6300, 1230, 'No / Non')
    f.lines(4900, 1620, 7600, 'Language of correspondence / Langue de correspondance', 80)
    f.mark('ENGLISH', 4900, 1790, 'English / Anglais')
    f.mark('FRENCH', 6300, 1790, 'French / Français')

    f.text(200, 2420, 'Totals of the T5 slips / Totaux des feuillets T5', 90, True)
    for i, (n, number, en, fr) in enumerate(T5_TOTALS):
        column, row = divmod(i, 8)
        f.box(n, 200 + 3700 * column, 2480 + 580 * row, 3600, 560, both(en, fr), number)

    top = 7180
    f.frame('certification', 200, top, 7300, 2110)
    f.text(300, top + 120, 'Person to contact about this return / '
                           'Personne avec qui communiquer au sujet de cette déclaration', 85, True)
    f.box('L_CONTACTNAME', 300, top + 180, 3900, 380, both('Name', 'Nom'))
    f.box('L_CONTACTPHONE', 4300, top + 180, 3100, 380, both('Telephone', 'Téléphone'))
    f.text(300, top + 730, 'Certification / Attestation', 85, True)
    f.lines(300, top + 770, 7400, 'I certify that the information given in this T5 return is, '
                                  'to the best of my knowledge, correct and complete.', 80)
    f.lines(300, top + 870, 7400, 'J\'atteste que les renseignements fournis dans cette '
                                  'déclaration T5 sont, à ma connaissance, exacts et complets.',
            80)
    f.blank(None, 300, top + 1000, 3900, 380,
            both('Name of authorized person', 'Nom de la personne autorisée'))
    f.box('L_CERTIFYTITLE', 4300, top + 1000, 3100, 380,
          both('Position or office', 'Titre ou poste'))
    f.blank(None, 300, top + 1430, 3900, 560,
            both('Signature of authorized person', 'Signature de la personne autorisée'))
    f.box('L_REPORTDATE', 4300, top + 1430, 3100, 380, ['Date'])
    f.text(250, H - 120, 'T5 SUM (09)', 80)
    return svg(W, H, f.body)


R3_AMOUNTS = [
    ('TOTDVDACTUAL_24', 'A1', 'Actual amount of eligible dividends',
     'Montant réel des dividendes déterminés'),
    ('TOTDVDACTUAL_10', 'A2', 'Actual amount of dividends other than eligible',
     'Montant réel des dividendes autres que déterminés'),
    ('TOTDVDTAXABLE', 'B', 'Taxable amount of dividends', 'Montant imposable des dividendes'),
    ('TOTQUEDVDTAXCR', 'C', 'Dividend tax credit', 'Crédit d\'impôt pour dividendes'),
    ('TOTCDNINTEREST', 'D', 'Interest from Canadian sources', 'Intérêts de source canadienne'),
    ('TOTCDNOTHERINC', 'E', 'Other income from Canadian sources',
     'Autres revenus de source canadienne'),
    ('TOTFOREIGNGROSS', 'F', 'Gross foreign investment income',
     'Revenus bruts de placements de source étrangère'),
    ('TOTFOREIGNTAX', 'G', 'Foreign income tax', 'Impôt étranger sur le revenu'),
    ('TOTCDNROYALTY', 'H', 'Royalties from Canadian sources', 'Redevances de source canadienne'),
    ('TOTCAPGAINS', 'I', 'Capital gains dividends', 'Dividendes sur gains en capital'),
    ('TOTANNUITIES', 'J', 'Accrued interest on annuities', 'Intérêts accumulés sur rentes'),
    ('TOTBOXESAJ', '', 'Total of boxes A to J', 'Total des cases A à J'),
    ('PYR_QUENOTFILED', '', 'Amounts for which no RL-3 slip was filed',
     'Montants pour lesquels aucun relevé 3 n\'a été produit'),
    ('TOTINVINC', '', 'Total investment income', 'Total des revenus de placements'),
    ('PYR_UNCLAIMEDAMOUNTS', '', 'Unclaimed amounts', 'Montants non réclamés'),
    ('PYR_QUEUNCLAIMEDTAX', '', 'Tax on unclaimed amounts', 'Impôt sur les montants non réclamés'),
]
# The logo is drawn by R3SumLogo.svg at this place of the form.
LOGO = (0, 145, 1200, 336)


def r3_summary(french):
    W, H = 7900, 10150
    t = (lambda e, fr: fr) if french else (lambda e, fr: e)
    f = Form()
    x, y, w, h = LOGO
    f.body += rect(x + 5, y + 5, w - 10, h - 10, None, 10)
    f.text(1400, 250, t('Summary of RL-3 Slips', 'Sommaire des relevés 3'), 130, True)
    f.text(1400, 400, t('Investment income', 'Revenus de placements'), 95, True)

    def box(name, x, y, w, h, en=None, fr=None, number=''):
        f.box(name, x, y, w, h, [t(en, fr)] if en else None, number, 12)

    box('PYR_YEAR', 5300, 100, 900, 410, 'Year', 'Année')
    box('L_SUMMARYTYPE', 6300, 100, 1550, 410, 'Summary type', 'Type de sommaire')
    box('PYR_QUEIDENTIFIER', 100, 580, 2300, 410, 'Identification number',
        'Numéro d\'identification')
    box('PYR_QUEENTERPRISENUM', 2500, 580, 2000, 410, 'Quebec enterprise number',
        'Numéro d\'entreprise du Québec')
    box('PYR_QUEBRANCHNUMBER', 4600, 580, 1300, 410, 'Branch', 'Succursale')

    def block(frame, y, heading, names, city, postcode):
        f.frame(frame, 100, y, 5400, 1390, [heading], 80)
        box(names[0], 1500, y + 150, 3900, 225)
        for i, n in enumerate(names[1:]):
            box(n, 400, y + 385 + 235 * i, 5000, 225)
        box(city, 400, y + 1090, 3700, 225)
        box(postcode, 4200, y + 1090, 1200, 225)

    block('payer', 1060, t('Name and address of the payer', 'Nom et adresse du payeur'),
          ['L_PAYERNAME01', 'L_PAYERNAME02', 'L_PAYERADDR01', 'L_PAYERADDR02'],
          'L_PAYERCITYPROV', 'PYR_SLIPPCODE')

    for i, (n, number, en, fr) in enumerate(R3_AMOUNTS):
        column, row = divmod(i, 8)
        box(n, 100 + 3900 * column, 2530 + 420 * row, 3800, 410, en, fr, number)
    box('TOTSLIPSFILED', 100, 5910, 3800, 410, 'Number of RL-3 slips filed on paper',
        'Nombre de relevés 3 produits sur papier')
    box('TOTSLIPSFILED_3', 4000, 5910, 3800, 410, 'Number of RL-3 slips filed by Internet',
        'Nombre de relevés 3 transmis par Internet')

    top = 6400
    f.frame('certification', 100, top, 7700, 1620, [t('Certification', 'Attestation')], 85)
    box('L_CONTACTNAME', 200, top + 130, 3600, 410, 'Name of the person to contact',
        'Nom de la personne-ressource')
    box('L_CONTACTPHONE', 3900, top + 130, 3800, 410, 'Telephone', 'Téléphone')
    f.lines(200, top + 560, 7700, t(
        'I certify that the information given in this summary and on the RL-3 slips is correct '
        'and complete.',
        'J\'atteste que les renseignements fournis dans ce sommaire et dans les relevés 3 sont '
        'exacts et complets.'), 80)
    box('L_CERTIFYTITLE', 200, top + 680, 2700, 410, 'Title', 'Titre')
    box('L_CONTACTPHONE_2', 3000, top + 680, 2000, 410, 'Telephone', 'Téléphone')
    box('L_REPORTDATE', 5100, top + 680, 2600, 410, 'Date', 'Date')
    f.blank(None, 200, top + 1120, 7500, 440,
            [t('Signature of the authorized person', 'Signature de la personne autorisée')])

    top = 8070
    f.text(100, top + 90, t('Transmitter (filing by Internet)',
                            'Transmetteur (transmission par Internet)'), 85, True)
    block('transmitter', top + 120,
          t('Name and address of the transmitter', 'Nom et adresse du transmetteur'),
          ['L_TRANSNAME01', 'L_TRANSNAME02', 'L_TRANSADDR01', 'L_TRANSADDR02'],
          'L_TRANSCITYPROV', 'TRA_POSTCODE')
    box('TRA_QUEIDENTIFIER', 5600, top + 120, 2200, 410, 'Identification number',
        'Numéro d\'identification')
    box('TRA_QUEENTERPRISENUM', 5600, top + 540, 2200, 410, 'Quebec enterprise number',
        'Numéro d\'entreprise du Québec')
    box('TRA_QUENPNUMBER', 5600, top + 960, 2200, 410, 'Transmitter number',
        'Numéro de transmetteur')
    box('TRA_ACCTGNAME', 100, top + 1530, 4500, 410, 'Accounting contact',
        'Responsable de la comptabilité')
    box('TRA_ACCTGPHONE', 4700, top + 1530, 3100, 410, 'Telephone', 'Téléphone')
    f.text(100, 10120, 'RL-3.S (2009-10)', 75)
    return svg(W, H, f.body)


def logo():
    body = rect(5, 5, 1190, 326, None, 10) + text(600, 200, 'Revenu Québec', 110, True, True)
    return svg(1200, 336, body)


if __name__ == '__main__':
    for name, content in [('T5Sum.svg', t5_summary()), ('R3SumE.svg', r3_summary(False)),
                          ('R3SumF.svg', r3_summary(True)), ('R3SumLogo.svg', logo())]:
        with open(os.path.join(OUT, name), 'w', encoding='utf-8') as out:
            out.write(content)
