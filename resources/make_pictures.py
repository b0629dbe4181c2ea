#!/usr/bin/env python3
"""Draws the program's own pictures and cursors as SVG files and writes the resource list.

Run from anywhere: python3 resources/make_pictures.py (no arguments). It rewrites resources/pictures/,
resources/cursors/, resources/picturelist.h and resources/q7v.qrc. The files it writes are kept in the
repository, so a build needs no Python; run it again after changing a drawing.
"""
import argparse
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#2b3038"      # outlines
PAPER = "#fefefe"  # near-white: pure white is see-through in most pictures
DOMAIN = {"T": "#3f8f3a", "E": "#b5651d", "L": "#2f6fb5", "R": "#b83a2e", "B": "#7d6b57"}
GREY = "#c9ccd1"


def svg(w, h, body, background=None):
    bg = f'<rect width="{w}" height="{h}" fill="{background}"/>' if background else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"{bg}{body}</svg>\n")


def text(x, y, s, size=10, fill=INK, anchor="start", weight="normal"):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{x}" y="{y}" font-family="DejaVu Sans, sans-serif" font-size="{size}" '
            f'fill="{fill}" text-anchor="{anchor}" font-weight="{weight}">{s}</text>')


# ---- tool glyphs, drawn in a 28 x 20 box -------------------------------------------------------

def badge(c, kind):
    """The small sign of an edit domain in the lower right corner."""
    if kind == "T":
        return f'<rect x="19" y="12" width="7" height="7" fill="{c}" stroke="{INK}" stroke-width="1"/>'
    if kind == "E":
        return f'<path d="M18.5 19 L22.5 12 L26.5 19 Z" fill="{c}" stroke="{INK}" stroke-width="1"/>'
    if kind == "L":
        return (f'<path d="M18 15.5 Q22.5 11 27 15.5 Q22.5 20 18 15.5 Z" fill="{PAPER}" stroke="{c}" stroke-width="1.2"/>'
                f'<circle cx="22.5" cy="15.5" r="1.6" fill="{c}"/>')
    if kind == "R":
        return (f'<path d="M18 16 L22.5 11.5 L27 16 Z" fill="{c}" stroke="{INK}" stroke-width="1"/>'
                f'<rect x="19.5" y="16" width="6" height="3.5" fill="{PAPER}" stroke="{INK}" stroke-width="1"/>')
    if kind == "B":
        return (f'<path d="M17.5 19 L17.5 15 Q22.5 11 27.5 15 L27.5 19" fill="none" stroke="{c}" stroke-width="1.6"/>'
                f'<line x1="17.5" y1="15" x2="27.5" y2="15" stroke="{INK}" stroke-width="1"/>')
    return ""


def pointer(c, kind):
    return (f'<path d="M4 2 L4 16 L7.5 12.5 L10 18 L12.3 17 L9.8 11.6 L14.5 11.6 Z" fill="{PAPER}" '
            f'stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>' + badge(c, kind))


def pencil(c, kind):
    return (f'<path d="M5 17 L6.2 12.5 L17 1.7 L20.3 5 L9.5 15.8 Z" fill="{c}" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>'
            f'<path d="M5 17 L6.2 12.5 L9.5 15.8 Z" fill="#f1d9a7" stroke="{INK}" stroke-width="1"/>'
            f'<line x1="15" y1="3.7" x2="18.3" y2="7" stroke="{INK}" stroke-width="1"/>' + badge(c, kind))


def pipette(c, kind):
    return (f'<path d="M4 18 L5 14 L13 6 L16 9 L8 17 Z" fill="{PAPER}" stroke="{INK}" stroke-width="1.2"/>'
            f'<path d="M5 14 L9.5 9.5 L12.5 12.5 L8 17 L4 18 Z" fill="{c}"/>'
            f'<path d="M12 5 L15 2 Q17 0.5 18.5 2 Q20 3.5 18.5 5.5 L16.5 7.5 Z" fill="{INK}"/>'
            f'<line x1="11.5" y1="4.5" x2="17" y2="10" stroke="{INK}" stroke-width="1.6"/>' + badge(c, kind))


def rectangle(c, kind):
    return (f'<rect x="3" y="3" width="15" height="12" fill="{c}" fill-opacity="0.35" stroke="{INK}" '
            f'stroke-width="1.2" stroke-dasharray="2.5 1.5"/>' + badge(c, kind))


def polygon(c, kind):
    return (f'<path d="M3 8 L9 2.5 L17 5 L15 15 L6 14 Z" fill="{c}" fill-opacity="0.35" stroke="{INK}" '
            f'stroke-width="1.2" stroke-dasharray="2.5 1.5" stroke-linejoin="round"/>' + badge(c, kind))


def line(c, kind):
    return (f'<line x1="4" y1="16" x2="17" y2="3" stroke="{c}" stroke-width="2.6" stroke-linecap="round"/>'
            f'<circle cx="4" cy="16" r="2" fill="{PAPER}" stroke="{INK}" stroke-width="1"/>'
            f'<circle cx="17" cy="3" r="2" fill="{PAPER}" stroke="{INK}" stroke-width="1"/>' + badge(c, kind))


def brush(c, kind):
    return (f'<path d="M13 7 L19 1.5 L21 3.5 L15.5 9.5 Z" fill="#c8a06a" stroke="{INK}" stroke-width="1"/>'
            f'<path d="M13 7 L15.5 9.5 Q13 14 6 16 Q8 10 13 7 Z" fill="{c}" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>'
            + badge(c, kind))


def bucket(c, kind, swatches=False, border=False):
    body = (f'<path d="M3 8 L10 2 L17 9 L10 16 Z" fill="{PAPER}" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>'
            f'<path d="M5 10 L15 10 L10 15 Z" fill="{c}"/>'
            f'<path d="M17 9 Q19.5 12.5 18 15 Q16.5 12.5 17 9 Z" fill="{c}" stroke="{INK}" stroke-width="0.8"/>')
    if swatches:
        body += (f'<rect x="1" y="15" width="4" height="4" fill="#d9b061" stroke="{INK}" stroke-width="0.8"/>'
                 f'<rect x="6" y="15" width="4" height="4" fill="#6fa4d8" stroke="{INK}" stroke-width="0.8"/>'
                 f'<rect x="11" y="15" width="4" height="4" fill="#8bc06a" stroke="{INK}" stroke-width="0.8"/>')
    if border:
        body = (f'<rect x="1" y="1" width="18" height="18" fill="none" stroke="{c}" stroke-width="2.4"/>' + body)
    return body + badge(c, kind)


def elevation_step(c, kind, sign):
    mark = (f'<line x1="16" y1="4.5" x2="22" y2="4.5" stroke="{INK}" stroke-width="2"/>')
    if sign == "+":
        mark += f'<line x1="19" y1="1.5" x2="19" y2="7.5" stroke="{INK}" stroke-width="2"/>'
    return (f'<path d="M2 18 L9 6 L13 11 L15.5 8 L21 18 Z" fill="{c}" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>'
            + mark)


def eraser(c, kind):
    return (f'<path d="M3 13 L11 4 L18 10 L11 18 L7 18 Z" fill="{PAPER}" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>'
            f'<path d="M3 13 L7 9 L13.5 14.5 L11 18 L7 18 Z" fill="{c}" stroke="{INK}" stroke-width="1" stroke-linejoin="round"/>'
            + badge(c, kind))


def invert(c, kind):
    return (f'<circle cx="10" cy="10" r="7" fill="{PAPER}" stroke="{INK}" stroke-width="1.2"/>'
            f'<path d="M10 3 A7 7 0 0 1 10 17 Z" fill="{c}"/>' + badge(c, kind))


def tree_glyph(c, kind):
    return (f'<ellipse cx="12" cy="16.5" rx="8" ry="2.5" fill="#7f7f7f" fill-opacity="0.6"/>'
            f'<rect x="8.5" y="11" width="3" height="6" fill="#7a5230" stroke="{INK}" stroke-width="0.8"/>'
            f'<circle cx="10" cy="7" r="6" fill="{c}" stroke="{INK}" stroke-width="1.2"/>' + badge(c, kind))


def hotpoint(c, kind, five=False):
    body = (f'<circle cx="10" cy="10" r="6" fill="none" stroke="{c}" stroke-width="1.6"/>'
            f'<line x1="10" y1="1" x2="10" y2="19" stroke="{INK}" stroke-width="1"/>'
            f'<line x1="1" y1="10" x2="19" y2="10" stroke="{INK}" stroke-width="1"/>'
            f'<circle cx="10" cy="10" r="1.6" fill="{INK}"/>')
    if five:
        body += text(24, 18, "-5", 8, INK, "middle", "bold")
    else:
        body += badge(c, kind)
    return body


def define_roof(c, kind):
    return (f'<path d="M2 11 L10 3 L18 11 Z" fill="{c}" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>'
            f'<rect x="4.5" y="11" width="11" height="7" fill="{PAPER}" stroke="{INK}" stroke-width="1.2"/>'
            f'<path d="M18 14 L21 17.5 L27 9" fill="none" stroke="#2f8f3a" stroke-width="2.2" stroke-linecap="round"/>')


def bridge_glyph(c, kind):
    return (f'<path d="M1 17 L1 11 Q12 1 23 11 L23 17" fill="none" stroke="{c}" stroke-width="2.4"/>'
            f'<rect x="0.5" y="10" width="23" height="2.5" fill="{INK}"/>'
            f'<line x1="6" y1="12.5" x2="6" y2="8" stroke="{c}" stroke-width="1.4"/>'
            f'<line x1="12" y1="12.5" x2="12" y2="5.5" stroke="{c}" stroke-width="1.4"/>'
            f'<line x1="18" y1="12.5" x2="18" y2="8" stroke="{c}" stroke-width="1.4"/>'
            f'<path d="M0 19 Q6 16.5 12 19 T24 19" fill="none" stroke="#6fa4d8" stroke-width="1.4"/>')


def soldier(x, y, c):
    return (f'<circle cx="{x}" cy="{y - 6}" r="2" fill="{c}"/>'
            f'<path d="M{x - 2.5} {y + 3} L{x - 1.5} {y - 3.5} L{x + 1.5} {y - 3.5} L{x + 2.5} {y + 3} Z" fill="{c}"/>')


def vehicle(x, y, c):
    return (f'<rect x="{x - 5}" y="{y - 1}" width="10" height="4" rx="1.5" fill="{c}"/>'
            f'<rect x="{x - 2.5}" y="{y - 4}" width="5" height="3" fill="{c}"/>'
            f'<line x1="{x + 2}" y1="{y - 3}" x2="{x + 6}" y2="{y - 4}" stroke="{c}" stroke-width="1.2"/>')


def view(viewer, viewed):
    c = DOMAIN["L"]
    draw = {"S": soldier, "V": vehicle}
    return (draw[viewer](5.5, 13, INK)
            + f'<path d="M11 10 L17 10" stroke="{c}" stroke-width="1.6"/><path d="M16 7.5 L19 10 L16 12.5 Z" fill="{c}"/>'
            + draw[viewed](23, 13, c))


def layers(count, which):
    """Four LOS layer sheets, the ones written to filled; which names their indices, top first."""
    body = ""
    for i in range(4):
        y = 2 + i * 4
        fill = DOMAIN["L"] if i in which else PAPER
        body += (f'<path d="M{4 + i} {y + 3} L{12 + i} {y} L{24 - i} {y + 3} L{16 - i} {y + 6} Z" fill="{fill}" '
                 f'stroke="{INK}" stroke-width="1" stroke-linejoin="round"/>')
    return body + text(2, 19, str(count), 7, INK, "start", "bold")


TOOL_ICONS = {
    "imageBridge": (246, lambda: bridge_glyph(DOMAIN["B"], "")),
    "imageBrushE": (247, lambda: brush(DOMAIN["E"], "E")),
    "imageBrushT": (248, lambda: brush(DOMAIN["T"], "T")),
    "imageDefineR": (249, lambda: define_roof(DOMAIN["R"], "R")),
    "imageEraserB": (250, lambda: eraser(DOMAIN["B"], "B")),
    "imageEraserL": (251, lambda: eraser(DOMAIN["L"], "L")),
    "imageEraserR": (252, lambda: eraser(DOMAIN["R"], "R")),
    "imageEraserT": (253, lambda: eraser(DOMAIN["T"], "T")),
    "imageFillBorderT": (254, lambda: bucket(DOMAIN["T"], "T", border=True)),
    "imageFillColorT": (255, lambda: bucket(DOMAIN["T"], "T", swatches=True)),
    "imageFillE": (256, lambda: bucket(DOMAIN["E"], "E")),
    "imageFillT": (257, lambda: bucket(DOMAIN["T"], "T")),
    "imageHotpointT": (258, lambda: hotpoint(DOMAIN["T"], "T")),
    "imageInvertL": (259, lambda: invert(DOMAIN["L"], "L")),
    "imageLayer1L": (260, lambda: layers(1, [0])),
    "imageLayer2LLS": (262, lambda: layers(2, [0, 2])),
    "imageLayer2LLV": (263, lambda: layers(2, [1, 3])),
    "imageLayer2LSV": (264, lambda: layers(2, [0, 1])),
    "imageLayer2LVV": (265, lambda: layers(2, [2, 3])),
    "imageLayer4L": (266, lambda: layers(4, [0, 1, 2, 3])),
    "imageLineE": (267, lambda: line(DOMAIN["E"], "E")),
    "imageLineT": (268, lambda: line(DOMAIN["T"], "T")),
    "imageMinusE": (269, lambda: elevation_step(DOMAIN["E"], "E", "-")),
    "imagePencilE": (270, lambda: pencil(DOMAIN["E"], "E")),
    "imagePencilL": (271, lambda: pencil(DOMAIN["L"], "L")),
    "imagePencilT": (272, lambda: pencil(DOMAIN["T"], "T")),
    "imagePipetteE": (273, lambda: pipette(DOMAIN["E"], "E")),
    "imagePipetteT": (274, lambda: pipette(DOMAIN["T"], "T")),
    "imagePlusE": (275, lambda: elevation_step(DOMAIN["E"], "E", "+")),
    "imagePointerE": (276, lambda: pointer(DOMAIN["E"], "E")),
    "imagePointerL": (277, lambda: pointer(DOMAIN["L"], "L")),
    "imagePointerR": (278, lambda: pointer(DOMAIN["R"], "R")),
    "imagePointerT": (279, lambda: pointer(DOMAIN["T"], "T")),
    "imagePolyB": (280, lambda: polygon(DOMAIN["B"], "B")),
    "imagePolyR": (281, lambda: polygon(DOMAIN["R"], "R")),
    "imageRectB": (282, lambda: rectangle(DOMAIN["B"], "B")),
    "imageRectR": (283, lambda: rectangle(DOMAIN["R"], "R")),
    "imageRectT": (284, lambda: rectangle(DOMAIN["T"], "T")),
    "imageReduceFiveT": (285, lambda: hotpoint(DOMAIN["T"], "T", five=True)),
    "imageSvS": (286, lambda: view("S", "S")),
    "imageSvV": (287, lambda: view("S", "V")),
    "imageTreeT": (288, lambda: tree_glyph(DOMAIN["T"], "T")),
    "imageVvS": (289, lambda: view("V", "S")),
    "imageVvV": (290, lambda: view("V", "V")),
}

# ---- trees ---------------------------------------------------------------------------------------


def tree(w, h, kind, seed=0):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 1
    greens = ["#2f7d32", "#3d8f3a", "#4f9d43", "#276b2a"]
    g = greens[seed % len(greens)]
    if kind == "trunk":
        return f'<circle cx="{cx}" cy="{cy}" r="{r * 0.6}" fill="#7a5230" stroke="{INK}" stroke-width="1"/><circle cx="{cx}" cy="{cy}" r="{r * 0.25}" fill="#a77a4a"/>'
    if kind == "dead":
        body = ""
        for a in range(0, 360, 45):
            import math
            x2 = cx + r * math.cos(math.radians(a + seed * 7))
            y2 = cy + r * math.sin(math.radians(a + seed * 7))
            body += f'<line x1="{cx}" y1="{cy}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="#6b4a2b" stroke-width="1.6"/>'
        return body + f'<circle cx="{cx}" cy="{cy}" r="{r * 0.2}" fill="#6b4a2b"/>'
    if kind == "palm":
        body = ""
        import math
        for a in range(0, 360, 60):
            x2 = cx + r * math.cos(math.radians(a))
            y2 = cy + r * math.sin(math.radians(a))
            body += (f'<path d="M{cx} {cy} Q{(cx + x2) / 2 + 2:.1f} {(cy + y2) / 2 - 2:.1f} {x2:.1f} {y2:.1f}" '
                     f'fill="none" stroke="{g}" stroke-width="{max(2, r / 4):.1f}" stroke-linecap="round"/>')
        return body + f'<circle cx="{cx}" cy="{cy}" r="{r * 0.15}" fill="#7a5230"/>'
    if kind == "conifer":
        body = ""
        for i in range(3):
            rr = r * (1 - i * 0.28)
            body += f'<circle cx="{cx}" cy="{cy}" r="{rr:.1f}" fill="{greens[(seed + i) % 4]}" stroke="{INK}" stroke-width="0.6"/>'
        return body + f'<circle cx="{cx}" cy="{cy}" r="1.2" fill="#7a5230"/>'
    # broadleaf crown seen from above: a main disc with lobes
    import math
    body = f'<circle cx="{cx}" cy="{cy}" r="{r * 0.78:.1f}" fill="{g}" stroke="{INK}" stroke-width="0.8"/>'
    for i in range(6):
        a = math.radians(i * 60 + seed * 13)
        x = cx + r * 0.45 * math.cos(a)
        y = cy + r * 0.45 * math.sin(a)
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r * 0.5:.1f}" fill="{g}" stroke="{INK}" stroke-width="0.6"/>'
    body += f'<circle cx="{cx - r * 0.2:.1f}" cy="{cy - r * 0.25:.1f}" r="{r * 0.3:.1f}" fill="#fefefe" fill-opacity="0.18"/>'
    return body


TREES = [
    ("VE2Big", 217, 40, 40, "broad"), ("VE2Medium", 218, 30, 30, "broad"), ("VE2Small", 219, 20, 20, "broad"),
    ("VE2Trunk", 220, 10, 10, "trunk"), ("VH5Big", 221, 48, 48, "broad"), ("VH5Conifere", 222, 34, 34, "conifer"),
    ("VH5Dead", 223, 32, 32, "dead"), ("VH5Medium", 224, 36, 36, "broad"), ("VH5Palm", 225, 36, 36, "palm"),
    ("VH5Small", 226, 24, 24, "broad"), ("VE2NewBig1", 227, 42, 42, "broad"), ("VE2NewBig2", 229, 44, 40, "broad"),
    ("VE2NewBig3", 231, 40, 44, "broad"), ("VE2NewMedium1", 233, 30, 30, "broad"), ("VE2NewMedium2", 235, 32, 30, "broad"),
    ("VE2NewMedium3", 237, 30, 32, "broad"), ("VE2NewSmall1", 239, 20, 20, "broad"), ("VE2NewSmall2", 241, 22, 20, "broad"),
    ("VE2NewSmall3", 243, 20, 22, "broad"), ("VE2NewTrunk", 245, 12, 12, "trunk"),
]

# ---- the other pictures --------------------------------------------------------------------------


def app_icon(size):
    s = size / 64
    return (f'<g transform="scale({s})">'
            f'<rect x="4" y="8" width="56" height="48" rx="6" fill="#2284a6" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M4 38 L18 24 L28 32 L40 18 L60 36 L60 50 Q60 56 54 56 L10 56 Q4 56 4 50 Z" fill="#3f8f3a"/>'
            f'<path d="M4 46 Q20 40 32 46 T60 44 L60 50 Q60 56 54 56 L10 56 Q4 56 4 50 Z" fill="#6fa4d8"/>'
            + "".join(f'<line x1="{x}" y1="8" x2="{x}" y2="56" stroke="#fefefe" stroke-opacity="0.35" stroke-width="0.8"/>' for x in range(14, 60, 10))
            + "".join(f'<line x1="4" y1="{y}" x2="60" y2="{y}" stroke="#fefefe" stroke-opacity="0.35" stroke-width="0.8"/>' for y in range(18, 56, 10))
            + f'<rect x="4" y="8" width="56" height="48" rx="6" fill="none" stroke="{INK}" stroke-width="2"/>'
            + text(32, 30, "Q7V", 17, "#fefefe", "middle", "bold")
            + '</g>')


def portrait(w, h, bg):
    return (f'<rect width="{w}" height="{h}" fill="{bg}"/>'
            f'<circle cx="{w / 2}" cy="{h * 0.38}" r="{w * 0.22}" fill="#e0b48f" stroke="{INK}" stroke-width="1"/>'
            f'<path d="M{w * 0.28} {h * 0.3} Q{w / 2} {h * 0.08} {w * 0.72} {h * 0.3} Q{w / 2} {h * 0.2} {w * 0.28} {h * 0.3} Z" fill="#5a4030"/>'
            f'<path d="M{w * 0.08} {h} Q{w * 0.12} {h * 0.66} {w / 2} {h * 0.64} Q{w * 0.88} {h * 0.66} {w * 0.92} {h} Z" fill="#44617a" stroke="{INK}" stroke-width="1"/>')


SPLASH_TOOLS = ["Q7V", "ElevPaint", "RoofCut", "LOSCalc", "TreeKit", "Bridger", "Meta", "Palette"]
SPLASH_REGIONS = [(20, 69), (70, 119), (120, 172), (173, 218), (219, 260), (261, 311), (312, 347), (348, 409)]


def splash():
    w, h = 420, 350
    body = f'<rect width="{w}" height="{h}" fill="#2284a6"/>'
    # a map seen from above: fields, a river, a road and a grid of tiles
    body += ('<path d="M0 60 L140 40 L260 70 L420 50 L420 290 L0 290 Z" fill="#3f8f3a"/>'
             '<path d="M0 170 L120 150 L200 190 L330 160 L420 180 L420 290 L0 290 Z" fill="#5a9d44"/>'
             '<path d="M0 240 Q100 200 210 236 T420 224 L420 252 Q310 260 210 262 T0 270 Z" fill="#6fa4d8"/>'
             '<path d="M60 290 L150 60" stroke="#d9c08a" stroke-width="7" fill="none"/>')
    for x in range(0, w, 20):
        body += f'<line x1="{x}" y1="40" x2="{x}" y2="290" stroke="#fefefe" stroke-opacity="0.18" stroke-width="1"/>'
    for y in range(50, 290, 20):
        body += f'<line x1="0" y1="{y}" x2="{w}" y2="{y}" stroke="#fefefe" stroke-opacity="0.18" stroke-width="1"/>'
    for (cx, cy, r) in [(250, 110, 12), (272, 124, 9), (232, 132, 10), (330, 96, 14), (352, 122, 10), (92, 126, 9)]:
        body += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#2f6b2a" stroke="#1d451b" stroke-width="1"/>'
    body += ('<path d="M300 190 L340 190 L340 220 L300 220 Z" fill="#b83a2e" stroke="#5a1c16" stroke-width="1.5"/>'
             '<path d="M300 190 L340 220 M340 190 L300 220" stroke="#5a1c16" stroke-width="1"/>'
             '<path d="M150 200 L190 200 L190 224 L150 224 Z" fill="#8c8c8c" stroke="#444" stroke-width="1.5"/>')
    # title band
    body += f'<rect x="0" y="0" width="{w}" height="40" fill="#1b6a86"/>'
    body += text(16, 29, "Q7V", 24, "#fefefe", "start", "bold")
    body += text(78, 27, "Map editor for the Varnhold battle maps", 13, "#e8f3f7")
    body += f'<rect x="250" y="268" width="170" height="18" fill="#1b6a86" fill-opacity="0.85"/>'
    # bottom strip: the related tools, one region each
    body += f'<rect x="0" y="290" width="{w}" height="60" fill="#1b5569"/>'
    body += text(w / 2, 306, "Tolp's tools", 10, "#daa148", "middle", "bold")
    for name, (x0, x1) in zip(SPLASH_TOOLS, SPLASH_REGIONS):
        cx = (x0 + x1) / 2
        body += f'<rect x="{x0 + 2}" y="313" width="{x1 - x0 - 3}" height="26" rx="4" fill="#2284a6" stroke="#8fc5d8" stroke-width="0.8"/>'
        body += text(cx, 330, name, 8.5 if len(name) < 8 else 7.5, "#fefefe", "middle")
    return svg(w, h, body)


def performance(title, rows):
    w, h = 445, 135
    body = f'<rect width="{w}" height="{h}" fill="#eef1f4"/><rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" fill="none" stroke="#9aa3ad"/>'
    body += text(10, 18, title, 11, INK, "start", "bold")
    y = 36
    for on, label in rows:
        body += f'<rect x="12" y="{y - 10}" width="11" height="11" fill="#fefefe" stroke="#6b7580"/>'
        if on:
            body += f'<path d="M14 {y - 5} L17 {y - 2} L22 {y - 9}" fill="none" stroke="#2f6fb5" stroke-width="2"/>'
        body += text(30, y, label, 10)
        y += 19
    return svg(w, h, body)


def grey_button(w, h, symbol):
    body = (f'<rect width="{w}" height="{h}" fill="#d4d7dc"/>'
            f'<path d="M0 {h} L0 0 L{w} 0" fill="none" stroke="#f4f5f7" stroke-width="2"/>'
            f'<path d="M0 {h} L{w} {h} L{w} 0" fill="none" stroke="#8e959e" stroke-width="2"/>')
    cx, cy = w / 2, h / 2
    if symbol == "plusAbove" or symbol == "plusBelow":
        bar_y = cy + 6 if symbol == "plusAbove" else cy - 6
        plus_y = cy - 3 if symbol == "plusAbove" else cy + 3
        body += f'<rect x="{cx - 10}" y="{bar_y - 2}" width="20" height="4" fill="#8e959e"/>'
        body += f'<path d="M{cx - 5} {plus_y} L{cx + 5} {plus_y} M{cx} {plus_y - 5} L{cx} {plus_y + 5}" stroke="#2f8f3a" stroke-width="3"/>'
    elif symbol == "minus":
        body += f'<path d="M{cx - 7} {cy} L{cx + 7} {cy}" stroke="#b83a2e" stroke-width="3.5"/>'
    elif symbol == "duplicate":
        body += (f'<rect x="{cx - 8}" y="{cy - 8}" width="11" height="11" fill="#fefefe" stroke="{INK}" stroke-width="1.2"/>'
                 f'<rect x="{cx - 3}" y="{cy - 3}" width="11" height="11" fill="#fefefe" stroke="{INK}" stroke-width="1.2"/>')
    elif symbol == "ASmall":
        body += text(cx, cy + 4, "A", 11, INK, "middle", "bold")
    elif symbol == "ABig":
        body += text(cx, cy + 7, "A", 18, INK, "middle", "bold")
    elif symbol == "question":
        body += f'<circle cx="{cx}" cy="{cy}" r="9" fill="#2f6fb5"/>' + text(cx, cy + 5, "?", 14, "#fefefe", "middle", "bold")
    return svg(w, h, body)


def drag_reorder(w, h, on, label=True):
    body = (f'<rect width="{w}" height="{h}" fill="#d4d7dc"/>')
    bw = min(w, 125) if label else w
    body += (f'<rect x="2" y="2" width="{bw - 4}" height="{h - 4}" rx="3" fill="{"#bfe0bf" if on else "#e3e5e8"}" stroke="#8e959e"/>')
    ax = 14
    body += (f'<path d="M{ax} {h / 2 - 8} L{ax - 4} {h / 2 - 3} L{ax + 4} {h / 2 - 3} Z M{ax} {h / 2 + 8} L{ax - 4} {h / 2 + 3} L{ax + 4} {h / 2 + 3} Z" fill="{INK}"/>'
             f'<line x1="{ax}" y1="{h / 2 - 4}" x2="{ax}" y2="{h / 2 + 4}" stroke="{INK}" stroke-width="1.5"/>')
    if label:
        body += text(26, h / 2 + 4, "drag reorder " + ("on" if on else "off"), 10, INK)
    else:
        body += text(ax + 10, h / 2 + 4, "on" if on else "off", 10, INK, "start", "bold")
    return svg(w, h, body)


def updown(state):
    w, h = 19, 29
    up_fill = {"UpDownButtonUMouseOver": "#e4eef7", "UpDownButtonUp": "#6f9fcc"}.get(state, "#f4f5f7")
    down_fill = {"UpDownButtonDMouseOver": "#e4eef7", "UpDownButtonDown": "#6f9fcc"}.get(state, "#f4f5f7")
    up_ink = "#fefefe" if state == "UpDownButtonUp" else INK
    down_ink = "#fefefe" if state == "UpDownButtonDown" else INK
    return svg(w, h,
               f'<rect x="0.5" y="0.5" width="18" height="14" rx="3" fill="{up_fill}" stroke="#7d858f"/>'
               f'<rect x="0.5" y="14.5" width="18" height="14" rx="3" fill="{down_fill}" stroke="#7d858f"/>'
               f'<path d="M9.5 4 L14 10.5 L5 10.5 Z" fill="{up_ink}"/>'
               f'<path d="M9.5 25 L14 18.5 L5 18.5 Z" fill="{down_ink}"/>')


def small_icon(kind):
    folder = (f'<path d="M1 4 L6 4 L7.5 5.5 L15 5.5 L15 14 L1 14 Z" fill="#e8c35a" stroke="{INK}" stroke-width="1"/>')
    disk = (f'<rect x="1.5" y="1.5" width="13" height="13" rx="1" fill="#2f6fb5" stroke="{INK}"/>'
            f'<rect x="4" y="1.5" width="8" height="5" fill="#fefefe"/><rect x="4" y="9" width="8" height="5.5" fill="#c9d6e3"/>')
    body = ""
    if kind == "Folder":
        body = folder
    elif kind == "MultiFolder":
        body = (f'<path d="M3 2 L7 2 L8 3 L15 3 L15 10 L3 10 Z" fill="#f1d98f" stroke="{INK}" stroke-width="0.8"/>' + folder)
    elif kind == "ExportFolder":
        body = folder + f'<path d="M8 12 L8 7 M5.5 9 L8 6.5 L10.5 9" fill="none" stroke="#2f8f3a" stroke-width="1.8"/>'
    elif kind == "NewFolder":
        body = folder + f'<path d="M8 7 L8 13 M5 10 L11 10" stroke="#2f8f3a" stroke-width="1.8"/>'
    elif kind == "NewFile":
        body = (f'<path d="M3 1 L10 1 L13 4 L13 15 L3 15 Z" fill="#fefefe" stroke="{INK}"/>'
                f'<path d="M8 6 L8 13 M4.5 9.5 L11.5 9.5" stroke="#2f8f3a" stroke-width="1.8"/>')
    elif kind == "Save":
        body = disk
    elif kind == "SaveAs":
        body = disk + f'<path d="M9 15 L10 12 L15 7 L16 8 L11 13 Z" fill="#e8c35a" stroke="{INK}" stroke-width="0.8"/>'
    return svg(16, 16, body)


def warning_sign():
    return svg(64, 64, '<path d="M32 4 L61 58 L3 58 Z" fill="#f2c12e" stroke="#2b3038" stroke-width="3" stroke-linejoin="round"/>'
               '<rect x="29" y="20" width="6" height="22" rx="2" fill="#2b3038"/><circle cx="32" cy="49" r="3.5" fill="#2b3038"/>')


def checkmark_sign():
    return svg(64, 64, '<circle cx="32" cy="32" r="28" fill="#3f8f3a" stroke="#2b3038" stroke-width="3"/>'
               '<path d="M18 33 L28 43 L47 22" fill="none" stroke="#fefefe" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')


def cover(title, shade):
    body = f'<rect width="64" height="64" fill="{shade}"/><rect x="3" y="3" width="58" height="58" fill="none" stroke="#fefefe" stroke-opacity="0.6"/>'
    body += tree(40, 40, "broad", 1).replace('<circle', '<circle transform="translate(12 4)"')
    body += text(32, 57, title, 8, "#fefefe", "middle", "bold")
    return svg(64, 64, body)


def help_window_tools():
    # The help page lays its alt-click hint over the upper right part (from x 376 on): the rows stay left of it.
    w, h = 497, 354
    body = f'<rect width="{w}" height="{h}" fill="#f4f5f7"/>'
    body += text(12, 22, "The tool palette", 14, INK, "start", "bold")
    rows = [("Terrain", ["imagePointerT", "imageBridge", "imagePencilT", "imagePipetteT", "imageRectT", "imageLineT", "imageTreeT", "imageFillT", "imageFillColorT", "imageFillBorderT"]),
            ("Elevation", ["imagePointerE", "imagePipetteE", "imagePencilE", "imageBrushE", "imagePlusE", "imageMinusE", "imageLineE", "imageFillE"]),
            ("LOS", ["imagePointerL", "imageSvS", "imagePencilL", "imageEraserL", "imageInvertL", "imageLayer1L"]),
            ("Roofs", ["imagePointerR", "imageBridge", "imageRectR", "imagePolyR", "imageDefineR", "imageEraserR"])]
    y = 50
    for label, icons in rows:
        body += text(12, y, label, 11, DOMAIN[label[0]] if label[0] in DOMAIN else INK, "start", "bold")
        for i, name in enumerate(icons):
            x = 12 + i * 36
            body += (f'<rect x="{x}" y="{y + 6}" width="32" height="26" rx="3" fill="#fefefe" stroke="#9aa3ad"/>'
                     f'<g transform="translate({x + 2} {y + 9})">{TOOL_ICONS[name][1]()}</g>')
        y += 60
    body += text(12, y + 20, "Click a tool, then click or drag on the map. The pointer of each", 10)
    body += text(12, y + 36, "row switches the map view to that kind of editing; the keys of", 10)
    body += text(12, y + 52, "the preferences' Keys tab select a tool from the keyboard.", 10)
    return svg(w, h, body)


def insert_placeholder():
    return svg(120, 80, '<rect x="2" y="2" width="116" height="76" rx="4" fill="#fefefe" stroke="#7d858f" stroke-width="1.5" stroke-dasharray="4 3"/>'
               '<path d="M60 14 L60 42 M46 28 L74 28" stroke="#2f8f3a" stroke-width="4"/>'
               + text(60, 64, "interior picture", 11, "#5a626b", "middle"))


def patterns():
    out = {}
    # purple hatch: diagonal dots on white, drawn one element at a time
    hatch = "".join(f'<rect x="{x}" y="{y}" width="1" height="1" fill="#000000"/>'
                    for y in range(15) for x in range(15) if (x + y) % 4 == 0)
    out["patternPurple"] = svg(15, 15, hatch, "#ffffff")
    shifted = "".join(f'<rect x="{x}" y="{y}" width="1" height="1" fill="#000000"/>'
                      for y in range(16) for x in range(16) if (x + y) % 4 == 2)
    out["patternShiftPurple"] = svg(16, 16, shifted, "#ffffff")
    out["patternLightGrey"] = svg(4, 4, "".join(f'<rect x="{x}" y="{y}" width="1" height="1" fill="#000000"/>'
                                                for y in range(4) for x in range(4) if (x + 2 * y) % 4 == 0), "#ffffff")
    out["patternDottedHoriz"] = svg(16, 1, "".join(f'<rect x="{x}" y="0" width="1" height="1" fill="#000000"/>' for x in range(0, 16, 2)), "#ffffff")
    out["patternDottedVert"] = svg(1, 16, "".join(f'<rect x="0" y="{y}" width="1" height="1" fill="#000000"/>' for y in range(0, 16, 2)), "#ffffff")
    return out


# ---- cursors -------------------------------------------------------------------------------------

CURSOR_GLYPHS = {
    128: lambda: pointer(DOMAIN["E"], "E"), 129: lambda: pipette(DOMAIN["E"], "E"), 130: lambda: pencil(DOMAIN["E"], "E"),
    131: lambda: brush(DOMAIN["E"], "E"), 132: lambda: elevation_step(DOMAIN["E"], "E", "+"),
    133: lambda: elevation_step(DOMAIN["E"], "E", "-"), 134: lambda: pipette(DOMAIN["T"], "T"),
    135: lambda: pencil(DOMAIN["T"], "T"), 136: lambda: rectangle(DOMAIN["T"], "T"), 137: lambda: brush(DOMAIN["T"], "T"),
    138: lambda: bridge_glyph(DOMAIN["B"], ""), 139: lambda: pointer(DOMAIN["L"], "L"), 140: lambda: pencil(DOMAIN["L"], "L"),
    141: lambda: eraser(DOMAIN["L"], "L"), 142: lambda: pointer(DOMAIN["R"], "R"), 143: lambda: pointer(DOMAIN["B"], "B"),
    144: lambda: rectangle(DOMAIN["R"], "R"), 145: lambda: eraser(DOMAIN["R"], "R"), 146: lambda: rectangle(DOMAIN["B"], "B"),
    147: lambda: eraser(DOMAIN["B"], "B"), 148: lambda: tree_glyph(DOMAIN["T"], "T"), 149: lambda: eraser(DOMAIN["T"], "T"),
    150: lambda: hotpoint(DOMAIN["L"], ""), 151: lambda: bucket(DOMAIN["T"], "T"), 152: lambda: bucket(DOMAIN["E"], "E"),
    153: lambda: line(DOMAIN["E"], "E"), 154: lambda: line(DOMAIN["T"], "T"), 155: lambda: invert(DOMAIN["L"], "L"),
    157: lambda: polygon(DOMAIN["R"], "R"), 159: lambda: polygon(DOMAIN["B"], "B"), 190: lambda: hotpoint(DOMAIN["T"], "T"),
}
# the roof selection styles 1 to 4 are full crosshairs, told apart by their colours
CROSSHAIRS = {156: ("#b83a2e", "#ffffff"), 158: ("#7d6b57", "#ffffff"), 160: ("#e02020", "#ffffff"),
              161: ("#2060e0", "#ffffff"), 162: ("#f2c12e", "#2b3038")}


def cursor_svg(number):
    if number in CROSSHAIRS:
        ink, halo = CROSSHAIRS[number]
        body = (f'<path d="M15.5 0 L15.5 12 M15.5 19 L15.5 32 M0 15.5 L12 15.5 M19 15.5 L32 15.5" stroke="{halo}" stroke-width="3.5"/>'
                f'<path d="M15.5 0 L15.5 12 M15.5 19 L15.5 32 M0 15.5 L12 15.5 M19 15.5 L32 15.5" stroke="{ink}" stroke-width="1.5"/>'
                f'<rect x="13.5" y="13.5" width="4" height="4" fill="none" stroke="{ink}" stroke-width="1"/>')
        if number in (158,):
            body += f'<g transform="translate(20 22) scale(0.45)">{bridge_glyph(ink, "")}</g>'
        return svg(32, 32, body)
    body = ('<path d="M7.5 0 L7.5 5 M7.5 10 L7.5 15 M0 7.5 L5 7.5 M10 7.5 L15 7.5" stroke="#ffffff" stroke-width="3.5"/>'
            f'<path d="M7.5 0 L7.5 5 M7.5 10 L7.5 15 M0 7.5 L5 7.5 M10 7.5 L15 7.5" stroke="{INK}" stroke-width="1.4"/>'
            f'<rect x="10" y="13" width="22" height="17" rx="3" fill="#ffffff" fill-opacity="0.85" stroke="{INK}" stroke-opacity="0.4"/>'
            f'<g transform="translate(10.5 13.5) scale(0.76)">{CURSOR_GLYPHS[number]()}</g>')
    return svg(32, 32, body)


def color_cursor_preview(number):
    inner = cursor_svg(number)
    inner = inner[inner.index(">") + 1:inner.rindex("</svg>")]
    return svg(16, 16, f'<g transform="scale(0.5)">{inner}</g>')


# ---- writing -------------------------------------------------------------------------------------

def main():
    pictures = {}   # name -> (number, svg text)

    def add(name, number, content):
        pictures[name] = (number, content)

    add("imageIcon", 168, svg(128, 128, app_icon(128)))
    add("imageIconSmall", 169, svg(64, 64, app_icon(64)))
    add("imageProtected", 170, svg(16, 16, f'<rect x="3" y="7" width="10" height="8" rx="1" fill="#e8c35a" stroke="{INK}"/>'
                                          f'<path d="M5 7 L5 5 Q8 1 11 5 L11 7" fill="none" stroke="{INK}" stroke-width="1.5"/>'
                                          f'<rect x="7.3" y="9.5" width="1.4" height="3" fill="{INK}"/>'))
    add("imageHollvek", 171, svg(79, 96, portrait(79, 96, "#b9d7e6")))
    add("imageTolp79x96", 172, svg(79, 96, portrait(79, 96, "#d8cfb8")))
    add("imageTreeSmall", 173, svg(12, 12, tree(12, 12, "broad", 0)))
    add("imageQ7VSplash", 174, splash())
    add("blacktriangleformenu", 176, svg(8, 5, f'<path d="M0 0 L8 0 L4 5 Z" fill="#000000"/>'))
    add("TreeLibraryDefaultCover", 177, cover("Library", "#3d6b4a"))
    add("TreeLibraryNewCover", 178, cover("New", "#4a6b8a"))
    add("imageYouCanInsert", 179, insert_placeholder())
    add("testtreeVE2", 180, svg(34, 34, tree(34, 34, "broad", 2)))
    add("testtreeVH5", 181, svg(28, 32, tree(28, 32, "conifer", 1)))
    add("imageWarningPict", 182, warning_sign())
    add("imageCheckmarkPict", 183, checkmark_sign())
    add("imageBlueBarLeopard", 184, svg(400, 20, '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
                                                '<stop offset="0" stop-color="#6f9fd8"/><stop offset="1" stop-color="#2f62a8"/></linearGradient></defs>'
                                                '<rect width="400" height="20" fill="url(#g)"/>'))
    add("imageHelpWindowTools", 185, help_window_tools())
    for name, number in [("UpDownButtonBasis", 186), ("UpDownButtonDown", 187), ("UpDownButtonDMouseOver", 188),
                         ("UpDownButtonUMouseOver", 189), ("UpDownButtonUp", 190)]:
        add(name, number, updown(name))
    add("greyborder800", 191, svg(800, 35, '<rect width="800" height="35" fill="#d4d7dc"/><line x1="0" y1="0.5" x2="800" y2="0.5" stroke="#f4f5f7"/>'
                                          '<line x1="0" y1="34.5" x2="800" y2="34.5" stroke="#8e959e"/>'))
    add("greybuttonABig", 192, grey_button(35, 29, "ABig"))
    add("greybuttonASmall", 193, grey_button(35, 29, "ASmall"))
    add("greybuttonDragReorderOFF", 194, drag_reorder(247, 26, False))
    add("greybuttonDragReorderON", 195, drag_reorder(247, 26, True))
    add("greybuttonDuplicate", 196, grey_button(35, 29, "duplicate"))
    add("greybuttonExampleColorbox", 198, svg(118, 35, '<rect width="118" height="35" fill="#d4d7dc"/>'
                                                       '<rect x="6" y="6" width="23" height="23" fill="#3f8f3a" stroke="#2b3038"/>'
                                                       + text(36, 22, "colour box", 10)))
    add("greybuttonMinus", 199, grey_button(35, 29, "minus"))
    add("greybuttonPlusAbove", 200, grey_button(35, 29, "plusAbove"))
    add("greybuttonPlusBelow", 201, grey_button(35, 29, "plusBelow"))
    add("greybuttonQuestion", 202, grey_button(35, 29, "question"))
    add("greybuttonSmallDragReorderOFF", 203, drag_reorder(60, 35, False, label=False))
    add("greybuttonSmallDragReorderON", 204, drag_reorder(60, 35, True, label=False))
    add("greybuttonEmpty66", 206, grey_button(70, 29, ""))
    for cursor, number in [(144, 207), (156, 209), (160, 211), (161, 213), (162, 215)]:
        add(f"imageColorCursor{cursor}Mac", number, color_cursor_preview(cursor))
    for name, number, w, h, kind in TREES:
        add(name, number, svg(w, h, tree(w, h, kind, number)))
    for name, (number, draw) in TOOL_ICONS.items():
        add(name, number, svg(28, 20, draw()))
    add("imagePerformanceMac9", 291, performance("Recommended settings, Mac OS 9", [(False, "live scrolling"), (True, "double buffering of the map view"), (False, "let events through while a progress bar runs"), (True, "undo for every edit"), (False, "load the sprite file at start-up")]))
    add("imagePerformanceMacIntel", 292, performance("Recommended settings, Mac OS X", [(True, "live scrolling"), (True, "double buffering of the map view"), (False, "let events through while a progress bar runs"), (True, "undo for every edit"), (True, "load the sprite file at start-up")]))
    add("imagePerformancePC", 293, performance("Recommended settings, PC", [(True, "live scrolling"), (False, "double buffering of the map view"), (False, "let events through while a progress bar runs"), (True, "undo for every edit"), (True, "load the sprite file at start-up")]))
    for name, number in [("ExportFolder", 294), ("Folder", 295), ("MultiFolder", 296), ("NewFile", 297), ("NewFolder", 298), ("Save", 299), ("SaveAs", 300)]:
        add("smallButtonIcon" + name, number, small_icon(name))
    for (name, content), number in zip(sorted(patterns().items()), [303, 304, 305, 306, 307]):
        add(name, number, content)

    numbers = [n for n, _ in pictures.values()]
    assert len(numbers) == len(set(numbers)) == 120, len(numbers)

    os.makedirs(os.path.join(HERE, "pictures"), exist_ok=True)
    os.makedirs(os.path.join(HERE, "cursors"), exist_ok=True)
    for name, (number, content) in pictures.items():
        with open(os.path.join(HERE, "pictures", f"{name}.svg"), "w") as f:
            f.write(content)
    cursor_numbers = list(range(128, 163)) + [190]
    for number in cursor_numbers:
        with open(os.path.join(HERE, "cursors", f"cursor{number}.svg"), "w") as f:
            f.write(cursor_svg(number))

    with open(os.path.join(HERE, "q7v.qrc"), "w") as f:
        f.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
        for name, (number, _) in sorted(pictures.items(), key=lambda item: item[1][0]):
            f.write(f"    <file>pictures/{name}.svg</file>\n")
        for number in cursor_numbers:
            f.write(f"    <file>cursors/cursor{number}.svg</file>\n")
        f.write("</qresource>\n</RCC>\n")

    # the accessor list for pictures.h: name, resource number, transparent
    opaque = {"imageTolp79x96", "imageQ7VSplash", "TreeLibraryDefaultCover", "TreeLibraryNewCover",
              "imageBlueBarLeopard", "imageHelpWindowTools", "imagePerformanceMac9", "imagePerformanceMacIntel",
              "imagePerformancePC"} | {n for n in pictures if n.startswith("grey")}
    assert len([n for n in opaque if pictures[n][0] <= 245]) == 20
    with open(os.path.join(HERE, "picturelist.h"), "w") as f:
        f.write("// Written by make_pictures.py: every picture of the program with its resource number and\n"
                "// whether its white pixels are transparent.\n#pragma once\n\n#define Q7V_PICTURES(X) \\\n")
        rows = sorted(pictures.items(), key=lambda item: item[1][0])
        for i, (name, (number, _)) in enumerate(rows):
            end = " \\\n" if i + 1 < len(rows) else "\n"
            f.write(f"    X({name}, {number}, {'false' if name in opaque else 'true'}){end}")


if __name__ == "__main__":
    argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter).parse_args()
    main()
