#!/usr/bin/env python3
"""Draws our T5 slip forms (resources/forms/T5Slip*.svg) around the places where the plain-paper
slip reports print their values (src/printing/slips/T5SlipLayout.cpp). Units: thousandths of
an inch on a letter page. Run it again after a change of those places."""
import os

from formtext import GAP, PAD, draw, draw_number, fit, rect, svg, text

OUT = os.path.join(os.path.dirname(__file__), '..', 'resources', 'forms')

# (id, box number, left, right, top, bottom, where its data starts, English, French); y from the
# top of the slip (the band's top on the 3-up sheet; the 2-up sheet prints 260 lower). Each
# caption is a list of wordings, the first that fits is drawn.
ROW1, ROW2, ROW3, BOTTOM = (265, 730, 547), (740, 1230, 1047), (1240, 1730, 1547), (2920, 3400, 3207)
BOXES = [
    ('box24', '24', 730, 2120, ROW1, ['Actual amount of eligible dividends'],
     ['Montant réel des dividendes déterminés']),
    ('box25', '25', 2130, 3520, ROW1, ['Taxable amount of eligible dividends'],
     ['Montant imposable des dividendes déterminés']),
    ('box26', '26', 3530, 4920, ROW1, ['Dividend tax credit for eligible dividends'],
     ['Crédit d\'impôt pour dividendes déterminés']),
    ('box13', '13', 4930, 6320, ROW1, ['Interest from Canadian sources'],
     ['Intérêts de source canadienne']),
    ('box18', '18', 6330, 8200, ROW1, ['Capital gains dividends'],
     ['Dividendes sur gains en capital']),
    ('box10', '10', 730, 2120, ROW2, ['Actual amount of other dividends'],
     ['Montant réel des autres dividendes']),
    ('box11', '11', 2130, 3520, ROW2, ['Taxable amount of other dividends'],
     ['Montant imposable des autres dividendes']),
    ('box12', '12', 3530, 4920, ROW2, ['Dividend tax credit for other dividends'],
     ['Crédit d\'impôt pour autres dividendes']),
    ('box21', '21', 4930, 5610, ROW2, ['Report code'], ['Code du feuillet']),
    ('box22', '22', 5620, 7190, ROW2, ['Recipient identification number'],
     ['Numéro d\'identification du bénéficiaire']),
    ('box23', '23', 7200, 8200, ROW2, ['Recipient type'], ['Type de bénéficiaire']),
    ('other1box', '', 1980, 2340, ROW3, ['Box'], ['Case']),
    ('other1amount', '', 2350, 3970, ROW3, ['Amount'], ['Montant']),
    ('other2box', '', 3980, 4340, ROW3, ['Box'], ['Case']),
    ('other2amount', '', 4350, 5970, ROW3, ['Amount'], ['Montant']),
    ('other3box', '', 5980, 6340, ROW3, ['Box'], ['Case']),
    ('other3amount', '', 6350, 8200, ROW3, ['Amount'], ['Montant']),
    ('recipient', '', 730, 4330, (1740, 2910, 1980), ['Recipient\'s name and address'],
     ['Nom et adresse du bénéficiaire']),
    ('payer', '', 4340, 8200, (1740, 2910, 2130), ['Payer\'s name and address'],
     ['Nom et adresse du payeur']),
    ('box27', '27', 2300, 3190, BOTTOM, ['Foreign currency'], ['Devises étrangères']),
    ('box28', '28', 3200, 4110, BOTTOM, ['Transit'], ['Succursale']),
    ('account', '', 4120, 5800, BOTTOM, ['Recipient account number'],
     ['Numéro de compte du bénéficiaire']),
]
# The year: its caption stands at the left of the year, on its line, for want of room above.
YEAR = (4600, 5700, 25, 245, 5250)
TITLE = ('Statement of Investment Income', 'État des revenus de placements')
OTHER = ('Other information', 'Autres renseignements')
IDENTIFIER = 'T5 (09)'
LEFT, RIGHT = 350, 8250


def layers(en, fr, bilingual):
    """The wordings of a caption: one layer of both languages, or a layer for each."""
    if bilingual:
        return [[f'{e} / {f}' for e in en for f in fr]]
    return [en, fr]


def room(left, right, top, data, t):
    return left + 4 + PAD, t + top + 4 + PAD // 2, right - 4 - PAD, t + data - GAP


def box_size(bilingual):
    """One size for the captions of all boxes: the largest that fits every one of them."""
    return min(fit(*room(left, right, top, data, 0), layers(en, fr, bilingual), number)[0]
               for _, number, left, right, (top, _, data), en, fr in BOXES)


def captions(t, bilingual, lang=0):
    """The captions of one slip whose top is `t`, both languages together or the one of `lang`
    (0 English, 1 French); each caption has the size that fits both languages."""
    def one(x, top, right, bottom, en, fr, number='', sizes=(box_size(bilingual),)):
        size, indent, lines = fit(x, top, right, bottom, layers(en, fr, bilingual), number,
                                  sizes)
        out = draw_number(x, top, size, number) if number and bilingual else ''
        return out + draw(x, top, size, indent, lines[0 if bilingual else lang])

    out = ''
    for id_, number, left, right, (top, bottom, data), en, fr in BOXES:
        out += one(*room(left, right, top, data, t), en, fr, number)
    left, right, top, bottom, data = YEAR
    out += one(left + 4 + PAD, t + top + 4 + PAD // 2, data - GAP, t + bottom - 4, ['Year'],
               ['Année'], '', (80, 75, 70))
    title = f'{TITLE[0]} / {TITLE[1]}' if bilingual else TITLE[lang]
    out += text(760, t + 160, title, 85, True)
    other = OTHER if bilingual else (OTHER[lang],)
    for i, line in enumerate(other):
        out += text(LEFT + 60, t + ROW3[0] + 120 + 95 * i, line, 75)
    return out


def numbers(t):
    """The box numbers of one slip, in the size of their captions in both languages."""
    out = ''
    for id_, number, left, right, (top, bottom, data), en, fr in BOXES:
        if number:
            x, y, r, b = room(left, right, top, data, t)
            size = fit(x, y, r, b, layers(en, fr, False), number, (box_size(False),))[0]
            out += draw_number(x, y, size, number)
    return out


def lines_layer(tops, band, dy, bilingual):
    """The boxes of every position; a bilingual sheet has its captions with them."""
    out = ''
    for n, top in enumerate(tops, 1):
        t = top + dy
        out += rect(LEFT, t + 10, RIGHT - LEFT, top + band - 10 - (t + 10), f's{n}-slip', 12)
        left, right, y0, y1, _ = YEAR
        out += rect(left, t + y0, right - left, y1 - y0, f's{n}-year')
        for id_, number, left, right, (y0, y1, data), en, fr in BOXES:
            out += rect(left, t + y0, right - left, y1 - y0, f's{n}-{id_}')
        out += text(LEFT + 60, t + 175, 'T5', 130, True)
        out += text(LEFT + 60, t + BOTTOM[1] - 20, IDENTIFIER, 75)
        out += captions(t, True) if bilingual else numbers(t)
    return svg(8500, 11000, out)


def text_layer(tops, dy, lang):
    return svg(8500, 11000, ''.join(captions(top + dy, False, lang) for top in tops))


def copy_layer(tops, number, english, french):
    """The copy's number and what the payer does with it, right of the account number."""
    out = ''
    for t in tops:
        out += text(5900, t + BOTTOM[0] + 330, number, 160, True)
        out += text(6060, t + BOTTOM[0] + 250, english, 75)
        out += text(6060, t + BOTTOM[0] + 350, french, 75)
    return svg(8500, 11000, out)


def write(name, content):
    with open(os.path.join(OUT, name), 'w', encoding='utf-8') as f:
        f.write(content)


if __name__ == '__main__':
    three = [260 + k * 3531 for k in range(3)]
    two = [k * 3740 for k in range(2)]
    write('T5Slip3up.svg', lines_layer(three, 3531, 0, True))
    write('T5Slip3upCopy1.svg', copy_layer(three, '1', 'Return with T5 Summary',
                                           'À retourner avec le T5 Sommaire'))
    write('T5Slip3upCopy4.svg', copy_layer(three, '4', 'To be kept by the payer',
                                           'À conserver par le payeur'))
    write('T5Slip2up.svg', lines_layer(two, 3740, 260, False))
    write('T5Slip2upEnglish.svg', text_layer(two, 260, 0))
    write('T5Slip2upFrench.svg', text_layer(two, 260, 1))
