#!/usr/bin/python3
"""Builds CorvaFont.ttf, the program's symbol font, and CorvaFont-LICENSE.txt beside it.

The program draws a glyph byte c as the character QChar(c) in the family "CorvaFont", so every
glyph sits at the Unicode code point equal to its character code (0..255). Most shapes come
from DejaVu Sans (fonts-dejavu-core); the astrological symbols DejaVu lacks come from Noto Sans
Symbols and Noto Sans Symbols2 (fonts-noto-core). Where no symbol exists the glyph is a short
letter form composed from DejaVu Sans Bold letters, scaled down so it reads as one sign.

Every code point of 32..255 that is not in the table below keeps the DejaVu Sans character
unchanged (outline and advance), so mixed texts - digits, capitals, "°", "'", "-", ".", "," and
the rest of Latin-1 - read as ordinary text. The C1 range 128..159 holds only the glyphs listed.

Run with the Debian python (python3-fonttools):  /usr/bin/python3 resources/build-corva-font.py
The result is checked in, so building the program needs no font tools.
"""

import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen, RecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_FONT = os.path.join(HERE, "CorvaFont.ttf")
OUT_LICENSE = os.path.join(HERE, "CorvaFont-LICENSE.txt")

SOURCES = {
    "dv": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "dvb": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "ns": "/usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf",
    "n2": "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
}
LICENSE_SOURCES = [
    ("DejaVu Sans, DejaVu Sans Bold (Debian package fonts-dejavu-core)",
     "/usr/share/doc/fonts-dejavu-core/copyright"),
    ("Noto Sans Symbols, Noto Sans Symbols2 (Debian package fonts-noto-core)",
     "/usr/share/doc/fonts-noto-core/copyright"),
]

# Geometry, in the units of DejaVu Sans (2048 per em).
UPM = 2048
CAP_HEIGHT = 1493          # DejaVu Sans capital height; Noto symbols are scaled to match it
NOTO_CAP_HEIGHT = 714      # Noto symbols are drawn to the Noto Sans capital height (per 1000)
SYMBOL_BOX = (-260, 1500)  # a symbol taller than this band is shrunk into it
SMALL_SYMBOL = 1200        # a Noto symbol lower than this (the small aspect signs) is grown...
GROWN_SYMBOL = (0, 1300)   # ...to stand in this band, so that it reads at list sizes
SYMBOL_MARGIN = 100        # least side bearing of a symbol; symbols are centred in one em
LETTER_SCALE = 0.8         # letter forms: DejaVu Sans Bold at 80 %...
LETTER_MAX_WIDTH = 4096    # ...and at most two ems wide


def Sym(font, codepoint):
    """A symbol glyph of a source font."""
    return ("sym", font, codepoint)


def OnBaseline(codepoint):
    """A DejaVu Sans symbol moved up to stand on the baseline."""
    return ("onbase", codepoint)


def Letters(text):
    """A short letter form: the text in DejaVu Sans Bold, scaled down, as one glyph."""
    return ("letters", text)


def Pair(first, second, scale):
    """Two symbols of DejaVu Sans side by side at a common scale, as one glyph."""
    return ("pair", first, second, scale)


def Marked(symbol, mark):
    """A DejaVu Sans symbol with a small bold sign ("+", "-") at its upper right."""
    return ("marked", symbol, mark)


# The glyph table: character code -> (what the program shows with it, how it is drawn).
GLYPHS = {
    # Object slots 0..39 (default characters of the object glyphs).
    91: ("Sun", Sym("dv", 0x2609)),                    # ☉
    95: ("Moon", Sym("dv", 0x263D)),                   # ☽
    97: ("Mercury", Sym("dv", 0x263F)),                # ☿
    99: ("Venus", Sym("dv", 0x2640)),                  # ♀
    103: ("Mars", Sym("dv", 0x2642)),                  # ♂
    106: ("Jupiter", Sym("dv", 0x2643)),               # ♃
    109: ("Saturn", Sym("dv", 0x2644)),                # ♄
    111: ("Uranus", Sym("dv", 0x2645)),                # ♅
    114: ("Neptune", Sym("dv", 0x2646)),               # ♆
    119: ("Pluto", Sym("dv", 0x2647)),                 # ♇
    120: ("Chiron", Sym("dv", 0x26B7)),                # ⚷
    122: ("Ceres", Sym("dv", 0x26B3)),                 # ⚳
    123: ("Juno", Sym("dv", 0x26B5)),                  # ⚵
    124: ("Pallas", Sym("dv", 0x26B4)),                # ⚴
    125: ("Vesta", Sym("dv", 0x26B6)),                 # ⚶
    252: ("last solar eclipse", Marked(0x25D0, "-")),  # ◐-
    248: ("next solar eclipse", Marked(0x25D0, "+")),  # ◐+
    250: ("prenatal lunation", OnBaseline(0x25CF)),    # ● (new moon)
    132: ("cusp 1, Ascendant", Letters("Asc")),
    235: ("cusp 2", Letters("2")),
    236: ("cusp 3", Letters("3")),
    237: ("cusp 4, Imum Coeli", Letters("IC")),
    238: ("cusp 5", Letters("5")),
    171: ("cusp 6", Letters("6")),
    139: ("cusp 7, Descendant", Letters("Dsc")),
    147: ("cusp 8", Letters("8")),
    149: ("cusp 9", Letters("9")),
    155: ("cusp 10, Midheaven", Letters("MC")),
    239: ("cusp 11", Letters("11")),
    240: ("cusp 12", Letters("12")),
    241: ("north node", Sym("dv", 0x260A)),            # ☊
    242: ("south node", Sym("dv", 0x260B)),            # ☋
    121: ("White Moon", Sym("n2", 0x2BDD)),            # ⯝
    160: ("Black Moon", Sym("dv", 0x26B8)),            # ⚸
    243: ("planetary picture", Letters("Fig")),
    255: ("Part of Fortune", Sym("dv", 0x2297)),       # ⊗
    166: ("cross of fate", Sym("dv", 0x2629)),         # ☩
    126: ("Proserpina", Sym("n2", 0x2BD8)),            # ⯘
    162: ("East Point", Letters("Ep")),
    161: ("Vertex", Letters("Vx")),
    # Zodiac signs 1..12.
    165: ("Aries", Sym("dv", 0x2648)),
    167: ("Taurus", Sym("dv", 0x2649)),
    170: ("Gemini", Sym("dv", 0x264A)),
    174: ("Cancer", Sym("dv", 0x264B)),
    177: ("Leo", Sym("dv", 0x264C)),
    180: ("Virgo", Sym("dv", 0x264D)),
    182: ("Libra", Sym("dv", 0x264E)),
    184: ("Scorpio", Sym("dv", 0x264F)),
    190: ("Sagittarius", Sym("dv", 0x2650)),
    191: ("Capricorn", Sym("dv", 0x2651)),
    195: ("Aquarius", Sym("dv", 0x2652)),
    198: ("Pisces", Sym("dv", 0x2653)),
    # Aspects 1..24 (aspect 24, 22.5°, shares 215 with 45°; added aspects default to 201).
    201: ("0° conjunction", Sym("dv", 0x260C)),       # ☌
    204: ("60° sextile", Sym("ns", 0x26B9)),          # ⚹
    205: ("90° square", Sym("dv", 0x25A1)),           # □
    207: ("120° trine", Sym("dv", 0x25B3)),           # △
    210: ("180° opposition", Sym("dv", 0x260D)),      # ☍
    211: ("30° semisextile", Sym("ns", 0x26BA)),      # ⚺
    213: ("150° quincunx", Sym("ns", 0x26BB)),        # ⚻
    215: ("45° semisquare, 22.5°", Sym("dv", 0x2220)),  # ∠
    216: ("135° sesquiquadrate", Sym("ns", 0x26BC)),  # ⚼
    218: ("72° quintile", Letters("Q")),
    219: ("36° semiquintile", Letters("sQ")),
    220: ("144° biquintile", Letters("bQ")),
    223: ("108° tredecile", Sym("n2", 0x2BF8)),       # ⯸
    225: ("51.43° septile", Sym("n2", 0x2BF7)),       # ⯷
    226: ("40° novile", Sym("n2", 0x2BF4)),           # ⯴
    227: ("80° binovile", Sym("n2", 0x2BF6)),         # ⯶
    228: ("20°", Letters("20°")),
    229: ("100°", Letters("100°")),
    230: ("antiscion", Letters("An")),
    231: ("contra-antiscion", Letters("cAn")),
    232: ("18° vigintile", Sym("n2", 0x2BF3)),        # ⯳
    233: ("parallel", Sym("dv", 0x2225)),             # ∥
    234: ("contra-parallel", Sym("dv", 0x22D5)),      # ⋕
    # Hypothetical points.
    101: ("Cupido", Sym("n2", 0x2BE0)),
    104: ("Hades", Sym("n2", 0x2BE1)),
    107: ("Zeus", Sym("n2", 0x2BE2)),
    112: ("Kronos", Sym("n2", 0x2BE3)),
    163: ("Apollon", Sym("n2", 0x2BE4)),
    172: ("Admetos", Sym("n2", 0x2BE5)),
    178: ("Vulkanus", Sym("n2", 0x2BE6)),
    189: ("Poseidon", Sym("n2", 0x2BE7)),
    # Marks of glyph texts and lists.
    35: ("retrograde", Sym("dv", 0x211E)),             # ℞
    63: ("true / marked", Sym("dv", 0x2611)),          # ☑
    64: ("false / unmarked", Sym("dv", 0x2610)),       # ☐
    199: ("direction 1 (towards)", Pair(0x2192, 0x2190, 0.65)),  # →←
    200: ("direction 0 (<->)", Sym("dv", 0x2194)),     # ↔
    244: ("applying, up", Sym("dv", 0x2191)),          # ↑
    245: ("separating, down", Sym("dv", 0x2193)),      # ↓
    246: ("the configuration holds (in)", Sym("dv", 0x2208)),  # ∈
    247: ("the exact moment (->)", Sym("dv", 0x2192)),  # →
    254: ("constant (*)", Sym("dv", 0x2731)),          # ✱
    # House numbers of the house glyph list and the mark characters (7 is 139 above).
    131: ("house 1", Letters("1")),
    133: ("house 2", Letters("2")),
    134: ("house 3", Letters("3")),
    135: ("house 4", Letters("4")),
    137: ("house 5", Letters("5")),
    138: ("house 6", Letters("6")),
    141: ("house 8", Letters("8")),
    142: ("house 9", Letters("9")),
    143: ("house 10", Letters("10")),
    145: ("house 11", Letters("11")),
    146: ("house 12", Letters("12")),
}


class Source:
    def __init__(self, path):
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.upm = self.font["head"].unitsPerEm

    def outline(self, codepoint):
        """The decomposed outline and advance of a code point."""
        name = self.cmap.get(codepoint)
        if name is None:
            sys.exit("%s has no glyph for U+%04X" % (self.font.reader.file.name, codepoint))
        pen = DecomposingRecordingPen(self.glyphs)
        self.glyphs[name].draw(pen)
        return pen, self.font["hmtx"][name][0]


class Part:
    """A recorded outline placed by scale and offset."""

    def __init__(self, recording, scale=1.0, dx=0.0, dy=0.0):
        self.recording, self.scale, self.dx, self.dy = recording, scale, dx, dy

    def draw(self, pen, shift_x=0.0, shift_y=0.0):
        t = TransformPen(pen, (self.scale, 0, 0, self.scale, self.dx + shift_x, self.dy + shift_y))
        self.recording.replay(t)


def BoundsOf(parts, shift_x=0.0, shift_y=0.0):
    pen = BoundsPen(None)
    for p in parts:
        p.draw(pen, shift_x, shift_y)
    return pen.bounds


def SymbolParts(sources, font, codepoint):
    src = sources[font]
    rec, _ = src.outline(codepoint)
    scale = 1.0 if font.startswith("dv") else CAP_HEIGHT / (NOTO_CAP_HEIGHT * src.upm / 1000)
    parts = [Part(rec, scale)]
    x0, y0, x1, y1 = BoundsOf(parts)
    low, high = SYMBOL_BOX
    if y1 - y0 < SMALL_SYMBOL and not font.startswith("dv"):
        low, high = GROWN_SYMBOL
    elif y1 - y0 <= high - low:
        return parts
    fit = (high - low) / (y1 - y0)
    return [Part(rec, scale * fit, 0, low - y0 * fit)]


def LetterParts(sources, text):
    bold = sources["dvb"]
    pieces, x = [], 0
    for ch in text:
        rec, adv = bold.outline(ord(ch))
        pieces.append((rec, x))
        x += adv
    scale = min(LETTER_SCALE, LETTER_MAX_WIDTH / x)
    return [Part(rec, scale, at * scale) for rec, at in pieces]


def PairParts(sources, first, second, scale):
    dv = sources["dv"]
    a, _ = dv.outline(first)
    b, _ = dv.outline(second)
    _, low, _, high = BoundsOf([Part(a)])
    pa, pb = Part(a, scale), Part(b, scale)
    pb.dx = BoundsOf([pa])[2] + 0.08 * UPM - BoundsOf([pb])[0]
    # Keep the pair at the middle height of the single symbol.
    _, y0, _, y1 = BoundsOf([pa, pb])
    pa.dy = pb.dy = (low + high) / 2 - (y0 + y1) / 2
    return [pa, pb]


def MarkedParts(sources, symbol, mark):
    dv, bold = sources["dv"], sources["dvb"]
    rec, _ = dv.outline(symbol)
    body = Part(rec, 0.85)
    _, y0, x1, _ = BoundsOf([body])
    body.dy = -y0  # stand on the baseline
    sign_rec, _ = bold.outline(ord("\u2212" if mark == "-" else mark))
    sign = Part(sign_rec, 0.6)
    sx0, _, _, sy1 = BoundsOf([sign])
    sign.dx = x1 + 0.03 * UPM - sx0
    sign.dy = CAP_HEIGHT - sy1 + 0.05 * UPM
    return [body, sign]


def BuildSymbol(sources, how):
    kind = how[0]
    if kind == "sym":
        parts = SymbolParts(sources, how[1], how[2])
    elif kind == "onbase":
        parts = SymbolParts(sources, "dv", how[1])
        parts[0].dy -= BoundsOf(parts)[1]
    elif kind == "letters":
        parts = LetterParts(sources, how[1])
    elif kind == "pair":
        parts = PairParts(sources, *how[1:])
    elif kind == "marked":
        parts = MarkedParts(sources, *how[1:])
    else:
        raise ValueError(kind)
    # Centre the shape in an advance of one em (wider shapes get their width plus margins), so
    # that a glyph placed by its centre sits where it is meant to.
    x0, _, x1, _ = BoundsOf(parts)
    width = x1 - x0
    advance = max(UPM, round(width + 2 * SYMBOL_MARGIN))
    shift = (advance - width) / 2 - x0
    pen = TTGlyphPen(None)
    for p in parts:
        p.draw(pen, shift)
    return pen.glyph(), advance


def BuildPlain(sources, codepoint):
    rec, advance = sources["dv"].outline(codepoint)
    pen = TTGlyphPen(None)
    rec.replay(pen)
    return pen.glyph(), advance


def Main():
    for path in SOURCES.values():
        if not os.path.exists(path):
            sys.exit("missing source font " + path + " (apt-get install fonts-dejavu-core fonts-noto-core)")
    sources = {key: Source(path) for key, path in SOURCES.items()}
    dv = sources["dv"]

    glyphs, advances, cmap = {}, {}, {}
    notdef_rec, notdef_adv = RecordingPen(), dv.font["hmtx"][".notdef"][0]
    dv.glyphs[".notdef"].draw(notdef_rec)
    pen = TTGlyphPen(None)
    notdef_rec.replay(pen)
    glyphs[".notdef"], advances[".notdef"] = pen.glyph(), notdef_adv
    order = [".notdef"]

    for code in range(32, 256):
        if code in GLYPHS:
            glyph, advance = BuildSymbol(sources, GLYPHS[code][1])
        elif 127 <= code < 160:
            continue  # control characters: nothing to draw
        elif code in dv.cmap:
            glyph, advance = BuildPlain(sources, code)
        else:
            continue
        name = "c%03d" % code
        order.append(name)
        glyphs[name], advances[name] = glyph, advance
        cmap[code] = name

    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    fb.setupHorizontalMetrics(
        {name: (advances[name], getattr(glyf[name], "xMin", 0)) for name in order})
    hhea = dv.font["hhea"]
    fb.setupHorizontalHeader(ascent=hhea.ascent, descent=hhea.descent, lineGap=hhea.lineGap)
    copyright = "%s %s" % (dv.font["name"].getDebugName(0).replace("\n", " "),
                           sources["ns"].font["name"].getDebugName(0))
    fb.setupNameTable({
        "copyright": copyright,
        "familyName": "CorvaFont",
        "styleName": "Regular",
        "uniqueFontIdentifier": "CorvaFont-Regular-1.0",
        "fullName": "CorvaFont",
        "version": "Version 1.000",
        "psName": "CorvaFont",
        "description": "Symbol font of the Quarvel workbench: glyph byte c at code point c.",
        "licenseDescription": "Derived from DejaVu Sans (Bitstream Vera licence) and Noto Sans "
                              "Symbols (SIL Open Font License 1.1); see CorvaFont-LICENSE.txt.",
    }, mac=False)
    os2 = dv.font["OS/2"]
    fb.setupOS2(
        version=4, usWeightClass=400, fsType=0, fsSelection=0x40,
        achVendID="NONE", xAvgCharWidth=os2.xAvgCharWidth,
        sTypoAscender=os2.sTypoAscender, sTypoDescender=os2.sTypoDescender,
        sTypoLineGap=os2.sTypoLineGap, usWinAscent=os2.usWinAscent,
        usWinDescent=os2.usWinDescent, sxHeight=1120, sCapHeight=CAP_HEIGHT,
        yStrikeoutSize=os2.yStrikeoutSize, yStrikeoutPosition=os2.yStrikeoutPosition,
        ulCodePageRange1=1, ulCodePageRange2=0,  # Latin 1, never the symbol code page
        usFirstCharIndex=min(cmap), usLastCharIndex=max(cmap))
    fb.font["OS/2"].panose = os2.panose
    fb.font["OS/2"].recalcUnicodeRanges(fb.font)
    post = dv.font["post"]
    fb.setupPost(keepGlyphNames=False, underlinePosition=post.underlinePosition,
                 underlineThickness=post.underlineThickness)
    # A fixed date keeps the file the same from one build to the next.
    fixed = 3786825600  # 2024-01-01, seconds since 1904
    fb.updateHead(created=fixed, modified=fixed, fontRevision=1.0)
    fb.font.recalcTimestamp = False
    fb.save(OUT_FONT)

    with open(OUT_LICENSE, "w", encoding="utf-8") as out:
        out.write("CorvaFont.ttf is built by build-corva-font.py from the fonts below; it is "
                  "renamed, as their licences ask.\nGlyphs taken from Noto Sans Symbols and "
                  "Noto Sans Symbols2 remain under the SIL Open Font License 1.1; every other "
                  "glyph\ncomes from DejaVu Sans and remains under the Bitstream Vera licence.\n")
        for title, path in LICENSE_SOURCES:
            out.write("\n" + "=" * 78 + "\n" + title + "\n" + path + "\n" + "=" * 78 + "\n\n")
            with open(path, encoding="utf-8") as text:
                out.write(text.read())
    print("wrote %s (%d glyphs) and %s" % (OUT_FONT, len(order), OUT_LICENSE))


if __name__ == "__main__":
    Main()
