#!/usr/bin/env python3
"""Draws our T5 slip forms (resources/forms/T5Slip*.svg) around the places where the plain-paper
slip reports print their values (src/printing/slips/T5SlipLayout.cpp). Units: thousandths of
an inch on a letter page. Run it again after a change of those places."""
import os
from xml.sax.saxutils import escape

OUT = os.path.join(os.path.dirname(__file__), '..', 'resources', 'forms')
CHAR = 1000 * 10 * 0.6 / 72  # a character of the 10-point fixed-pitch face

# (id, box number, x, y, characters, English caption, French caption), y from the band's top
# on the 3-up sheet; the 2-up sheet prints 260 lower in its bands.
BOXES = [
    ('year', '', 5250, 67, 4, 'Year', 'Année'),
    ('box24', '24', 790, 547, 14, 'Actual amount of eligible dividends',
     'Montant réel des dividendes déterminés'),
    ('box25', '25', 2190, 547, 14, 'Taxable amount of eligible dividends',
     'Montant imposable des dividendes déterminés'),
    ('box26', '26', 3590, 547, 14, 'Dividend tax credit for eligible dividends',
     'Crédit d\'impôt pour dividendes déterminés'),
    ('box13', '13', 4990, 547, 14, 'Interest from Canadian sources',
     'Intérêts de source canadienne'),
    ('box18', '18', 6390, 547, 14, 'Capital gains dividends',
     'Dividendes sur gains en capital'),
    ('box10', '10', 790, 1047, 14, 'Actual amount of other dividends',
     'Montant réel des autres dividendes'),
    ('box11', '11', 2190, 1047, 14, 'Taxable amount of other dividends',
     'Montant imposable des autres dividendes'),
    ('box12', '12', 3590, 1047, 14, 'Dividend tax credit for other dividends',
     'Crédit d\'impôt pour autres dividendes'),
    ('box21', '21', 5220, 1047, 1, 'Report code', 'Code du feuillet'),
    ('box22', '22', 5820, 1047, 11, 'Recipient identification number',
     'Numéro d\'identification du bénéficiaire'),
    ('box23', '23', 7310, 1047, 1, 'Recipient type', 'Type de bénéficiaire'),
    ('other1box', '', 2040, 1547, 2, 'Box', 'Case'),
    ('other1amount', '', 2440, 1547, 14, 'Amount', 'Montant'),
    ('other2box', '', 4040, 1547, 2, 'Box', 'Case'),
    ('other2amount', '', 4440, 1547, 14, 'Amount', 'Montant'),
    ('other3box', '', 6040, 1547, 2, 'Box', 'Case'),
    ('other3amount', '', 6440, 1547, 14, 'Amount', 'Montant'),
    ('box27', '27', 2510, 3207, 3, 'Foreign currency', 'Devises étrangères'),
    ('box28', '28', 3320, 3207, 8, 'Transit', 'Succursale'),
    ('account', '', 4645, 3207, 12, 'Recipient account number',
     'Numéro de compte du bénéficiaire'),
]
# Wider boxes where a value can print wider: interest above 999,999,999.99 prints at 8 points.
WIDTH = {'box13': 1340}
# The name-and-address blocks: (id, x, y, lines, characters, English, French).
BLOCKS = [
    ('recipient', 800, 1980, 6, 41, 'Recipient\'s name and address', 'Nom et adresse du bénéficiaire'),
    ('payer', 4400, 2130, 5, 36, 'Payer\'s name and address', 'Nom et adresse du payeur'),
]
TITLE = ('Statement of Investment Income', 'État des revenus de placements')
OTHER = ('Other information', 'Autres renseignements')


def head():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="8.5in" height="11in" '
            'viewBox="0 0 8500 11000" font-family="Liberation Sans">\n')


def rect(id_, x, y, w, h, width=8):
    return (f'<rect id="{id_}" x="{x:.0f}" y="{y:.0f}" width="{w:.0f}" height="{h:.0f}" '
            f'fill="none" stroke="black" stroke-width="{width}"/>\n')


def text(x, y, s, size=60, bold=False):
    weight = ' font-weight="bold"' if bold else ''
    return f'<text x="{x:.0f}" y="{y:.0f}" font-size="{size}"{weight}>{escape(s)}</text>\n'


def box_rect(b, top):
    id_, _, x, y, chars, _, _ = b
    w = WIDTH.get(id_, chars * CHAR + 120)
    return x - 60, top + y - 190, w, 370


def block_rect(b, top):
    _, x, y, lines, chars, _, _ = b
    return x - 60, top + y - 190, chars * CHAR + 120, lines * 150 + 250


def lines_layer(tops, band, dy, captions):
    """The boxes of every position with their numbers; `captions` adds both languages."""
    out = head()
    for n, top in enumerate(tops, 1):
        t = top + dy
        out += rect(f's{n}-slip', 400, top + 20, 7800, band - 40, 12)
        out += text(460, t + 150, 'T5', 110, True)
        for b in BOXES:
            x, y, w, h = box_rect(b, t)
            out += rect(f's{n}-{b[0]}', x, y, w, h)
            if b[1]:
                out += text(x + 15, y + 75, b[1], 65, True)
            if captions:
                out += text(x + 120 if b[1] else x + 15, y + 75, f'{b[5]} / {b[6]}', 38)
        for b in BLOCKS:
            x, y, w, h = block_rect(b, t)
            out += rect(f's{n}-{b[0]}', x, y, w, h)
            if captions:
                out += text(x + 15, y + 70, f'{b[5]} / {b[6]}', 50)
        if captions:
            out += text(700, t + 150, f'{TITLE[0]} / {TITLE[1]}', 80, True)
            out += text(560, t + 1547 + 20, f'{OTHER[0]} /', 50)
            out += text(560, t + 1547 + 90, OTHER[1], 50)
    return out + '</svg>\n'


def text_layer(tops, dy, lang):
    out = head()
    for top in tops:
        t = top + dy
        out += text(700, t + 150, TITLE[lang], 80, True)
        for b in BOXES:
            x, y, _, _ = box_rect(b, t)
            out += text(x + 120 if b[1] else x + 15, y + 75, b[5 + lang], 45)
        for b in BLOCKS:
            x, y, _, _ = block_rect(b, t)
            out += text(x + 15, y + 70, b[5 + lang], 55)
        out += text(560, t + 1547 + 50, OTHER[lang], 50)
    return out + '</svg>\n'


def caption_layer(tops, dy, number, english, french):
    out = head()
    for top in tops:
        t = top + dy
        out += text(5900, t + 3207 + 60, number, 160, True)
        out += text(6050, t + 3207 - 20, english, 55)
        out += text(6050, t + 3207 + 70, french, 55)
    return out + '</svg>\n'


def write(name, content):
    with open(os.path.join(OUT, name), 'w', encoding='utf-8') as f:
        f.write(content)


three = [260 + k * 3531 for k in range(3)]
two = [k * 3740 for k in range(2)]
write('T5Slip3up.svg', lines_layer(three, 3531, 0, True))
write('T5Slip3upCopy1.svg', caption_layer(three, 0, '1', 'Return with T5 Summary',
                                          'À retourner avec le T5 Sommaire'))
write('T5Slip3upCopy4.svg', caption_layer(three, 0, '4', 'To be kept by the payer',
                                          'À conserver par le payeur'))
write('T5Slip2up.svg', lines_layer(two, 3740, 260, False))
write('T5Slip2upEnglish.svg', text_layer(two, 260, 0))
write('T5Slip2upFrench.svg', text_layer(two, 260, 1))
