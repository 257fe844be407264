#!/usr/bin/python3
"""The peer Ardix's report pages are timed against: ReportLab writing a
comparable one-page report for each row of an inventory, on one core.

Usage: reportlab_rows.py INVENTORY OUTDIR

The page holds what an Ardix full report without a photo holds: the heading,
the row's title and authors, the photo's placeholder, the taxonomy string,
the fourteen attribute labels and values of the inventories of
bench/peer/compare.sh, and the summary wrapped to the column. Latin labels are
base-14 Helvetica; the row's texts are set in embedded subset TrueType fonts
chosen by script: Liberation Sans (Latin, Greek), WenQuanYi Micro Hei (CJK),
DejaVu Sans (Arabic). ReportLab neither shapes nor reorders Arabic, so its
Arabic page does less work than Ardix's, which HarfBuzz shapes.

Needs Debian's python3-reportlab, run by the system Python (bench only, not a test
dependency):
    apt-get install python3-reportlab fonts-liberation2 fonts-wqy-microhei fonts-dejavu-core
"""

import csv
import os
import sys

from reportlab.lib.colors import Color
from reportlab.lib.pagesizes import A4
from reportlab.lib.utils import simpleSplit
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

FONTS = {
    "latin": ("LiberationSans", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"),
    "cjk": ("WenQuanYiMicroHei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"),
    "arabic": ("DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
}

# What the taxonomy string of compare.sh's inventories decodes to.
ATTRIBUTES = [
    ("Material type (DX):", "Concrete, reinforced"),
    ("Material technology (DX):", "Cast-in-place concrete"),
    ("Material type (DY):", "Concrete, reinforced"),
    ("Material technology (DY):", "Cast-in-place concrete"),
    ("Type of lateral load-resisting system (DX):", "Moment frame"),
    ("System ductility (DX):", "Ductile"),
    ("Type of lateral load-resisting system (DY):", "Moment frame"),
    ("System ductility (DY):", "Ductile"),
    ("Date of construction or retrofit:", "Exact date of construction or retrofit: 1985"),
    ("Number of storeys above ground:", "Approximate number of storeys: 4"),
    ("Floor system material:", "Concrete"),
]

BLUE = Color(0, 0, 0.6)


def font_for(text):
    """The registered font whose script the text's first non-Latin letter is in."""
    for character in text:
        code = ord(character)
        if 0x0600 <= code <= 0x06FF:
            return FONTS["arabic"][0]
        if code >= 0x2E80:
            return FONTS["cjk"][0]
    return FONTS["latin"][0]


def write_page(path, row, taxonomy):
    width, height = A4
    page = canvas.Canvas(path, pagesize=A4, pageCompression=1)
    page.setTitle(row.get("title", ""))
    page.setAuthor(row.get("authors", ""))

    page.setFillColor(BLUE)
    page.setFont("Helvetica", 16)
    page.drawCentredString(width / 2, height - 50, "QOR Building Taxonomy Report")
    page.setFillColor(Color(0, 0, 0))
    for offset, key in ((68, "title"), (84, "authors")):
        text = row.get(key, "")
        page.setFont(font_for(text), 10)
        page.drawCentredString(width / 2, height - offset, text)

    page.setFont("Helvetica", 10)
    page.drawCentredString(width / 2, height - 235, "Picture not available")
    page.drawString(36, height - 360, "Taxonomy string:")
    page.setFont("Helvetica", 6)
    page.drawString(36, height - 375, taxonomy)

    for index, (label, value) in enumerate(ATTRIBUTES):
        x = 30 if index % 2 == 0 else 340
        y = height - 420 - 42 * (index // 2)
        page.setFillColor(Color(0, 0, 0))
        page.setFont("Helvetica", 10)
        page.drawString(x, y, label)
        page.setFillColor(BLUE)
        page.drawString(x + 6, y - 14, value)

    page.setFillColor(Color(0, 0, 0))
    page.setFont("Helvetica", 10)
    page.drawString(30, 100, "Summary:")
    summary = row.get("summary", "")
    font = font_for(summary)
    page.setFont(font, 8)
    y = 86
    for line in simpleSplit(summary, font, 8, width - 72):
        page.drawString(36, y, line)
        y -= 10
    page.showPage()
    page.save()


def main():
    if len(sys.argv) != 3:
        sys.exit("Usage: reportlab_rows.py INVENTORY OUTDIR")
    inventory, outdir = sys.argv[1:]
    for name, path in FONTS.values():
        pdfmetrics.registerFont(TTFont(name, path))
    os.makedirs(outdir, exist_ok=True)
    with open(inventory, newline="", encoding="utf-8") as rows:
        for number, row in enumerate(csv.DictReader(rows), start=1):
            taxonomy = " /".join(row["taxonomy"].split("/"))
            write_page(os.path.join(outdir, "row-%d_report.pdf" % number), row, taxonomy)


if __name__ == "__main__":
    main()
