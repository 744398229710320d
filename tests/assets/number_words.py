#!/usr/bin/env python3
"""The table the voices are held to: numbers as a child hears them counted, in each of the game's languages,
written from each language's own rules (nothing here comes from espeak-ng): words(code, n) for 1 <= n <= 999.

    number_words.py CODE N...     prints the words, one number a line
"""
import sys

EN_ONES = ["", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
           "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"]
EN_TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]


def en(n):
    hundreds, rest = divmod(n, 100)
    head = f"{EN_ONES[hundreds]} hundred" if hundreds else ""
    if rest < 20:
        tail = EN_ONES[rest]
    else:
        tens, ones = divmod(rest, 10)
        tail = EN_TENS[tens] + (f"-{EN_ONES[ones]}" if ones else "")
    return " ".join(p for p in (head, tail) if p)  # as American children count: one hundred twelve


DE_ONES = ["", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun", "zehn", "elf", "zwölf",
           "dreizehn", "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"]
DE_TENS = ["", "", "zwanzig", "dreißig", "vierzig", "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"]


def de(n):
    hundreds, rest = divmod(n, 100)
    head = ("ein" if hundreds == 1 else DE_ONES[hundreds]) + "hundert" if hundreds else ""
    if rest < 20:
        tail = DE_ONES[rest]
    else:
        tens, ones = divmod(rest, 10)
        # "ein" before "und": einundzwanzig
        tail = (("ein" if ones == 1 else DE_ONES[ones]) + "und" if ones else "") + DE_TENS[tens]
    return head + tail


FR_ONES = ["", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix", "onze", "douze",
           "treize", "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"]
FR_TENS = ["", "", "vingt", "trente", "quarante", "cinquante", "soixante"]


def fr_below_100(n, last):
    if n < 20:
        return FR_ONES[n]
    tens, ones = divmod(n, 10)
    if tens in (7, 9):  # soixante-dix..., quatre-vingt-dix...: counted on from the ten before
        base = "soixante" if tens == 7 else "quatre-vingt"
        joiner = "-et-" if tens == 7 and ones == 1 else "-"
        return base + joiner + FR_ONES[10 + ones]
    if tens == 8:
        return "quatre-vingt" + (f"-{FR_ONES[ones]}" if ones else ("s" if last else ""))
    if ones == 0:
        return FR_TENS[tens]
    # Joined by hyphens throughout (the reformed spelling), so the voice says each number in one breath.
    return FR_TENS[tens] + ("-et-un" if ones == 1 else f"-{FR_ONES[ones]}")


def fr(n):
    hundreds, rest = divmod(n, 100)
    head = ""
    if hundreds:
        head = "cent" if hundreds == 1 else f"{FR_ONES[hundreds]} cent" + ("" if rest else "s")
    tail = fr_below_100(rest, True) if rest else ""
    return " ".join(p for p in (head, tail) if p)


ES_ONES = ["", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "diez", "once", "doce",
           "trece", "catorce", "quince", "dieciséis", "diecisiete", "dieciocho", "diecinueve", "veinte",
           "veintiuno", "veintidós", "veintitrés", "veinticuatro", "veinticinco", "veintiséis", "veintisiete",
           "veintiocho", "veintinueve"]
ES_TENS = ["", "", "", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"]
ES_HUNDREDS = ["", "ciento", "doscientos", "trescientos", "cuatrocientos", "quinientos", "seiscientos",
               "setecientos", "ochocientos", "novecientos"]


def es(n):
    if n == 100:
        return "cien"
    hundreds, rest = divmod(n, 100)
    if rest < 30:
        tail = ES_ONES[rest]
    else:
        tens, ones = divmod(rest, 10)
        tail = ES_TENS[tens] + (f" y {ES_ONES[ones]}" if ones else "")
    return " ".join(p for p in (ES_HUNDREDS[hundreds], tail) if p)


IT_ONES = ["", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove", "dieci", "undici", "dodici",
           "tredici", "quattordici", "quindici", "sedici", "diciassette", "diciotto", "diciannove"]
IT_TENS = ["", "", "venti", "trenta", "quaranta", "cinquanta", "sessanta", "settanta", "ottanta", "novanta"]


def it(n):
    hundreds, rest = divmod(n, 100)
    head = ("" if hundreds == 1 else IT_ONES[hundreds]) + "cento" if hundreds else ""
    if head and 80 <= rest < 90:
        head = head[:-1]  # centottanta
    if rest < 20:
        tail = IT_ONES[rest]
    else:
        tens, ones = divmod(rest, 10)
        ten = IT_TENS[tens]
        if ones in (1, 8):  # ventuno, trentotto: the ten's vowel drops before a vowel
            ten = ten[:-1]
        tail = ten + ("tré" if ones == 3 else IT_ONES[ones])
    return head + tail


PT_ONES = ["", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", "dez", "onze", "doze",
           "treze", "catorze", "quinze", "dezasseis", "dezassete", "dezoito", "dezanove"]
PT_TENS = ["", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"]
PT_HUNDREDS = ["", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos", "setecentos",
               "oitocentos", "novecentos"]


def pt(n):
    if n == 100:
        return "cem"
    hundreds, rest = divmod(n, 100)
    if rest < 20:
        tail = PT_ONES[rest]
    else:
        tens, ones = divmod(rest, 10)
        tail = PT_TENS[tens] + (f" e {PT_ONES[ones]}" if ones else "")
    return " e ".join(p for p in (PT_HUNDREDS[hundreds], tail) if p)


LANGUAGES = {"en": en, "de": de, "fr": fr, "es": es, "it": it, "pt": pt}


def words(code, n):
    if not 1 <= n <= 999:
        raise ValueError(f"{n}: only 1 to 999 have words here")
    return LANGUAGES[code](n)


if __name__ == "__main__":
    for arg in sys.argv[2:]:
        print(words(sys.argv[1], int(arg)))
