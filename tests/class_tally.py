#!/usr/bin/python3
"""class_tally.py [TALLY.xlsx]: the class tally (made here by
tools/class_tally.py unless given), filled in as a teacher would, opened by
LibreOffice headless, recalculated there and read back: the class's means and
pairs, and the expected figures it works out for each pair's own rolls; the
chart's share of pairs at every left - right that 40 rolls can give."""
import re
import csv
import os
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

from openpyxl import load_workbook

root = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(root / "tools"))
import expected_moves as em  # noqa: E402

# A row for each pair: its rolls, left count, right count. Pairs after 20
# rolls and after 40; pair 5 came out backwards after 20 and pair 18 after 40,
# pair 9 even; pair 8 has not reported yet and pair 11 only its left count, so
# neither counts anywhere; pair 12 came out at the greatest left - right that
# 40 rolls can give.
PAIRS = [(20, 7, 3), (20, 9, 2), (40, 16, 6), (20, 8, 3), (20, 3, 5), (40, 14, 7), (20, 10, 4), (20, None, None),
         (20, 4, 4), (40, 15, 8), (20, 6, None), (40, 39, 0), (20, 5, 2), (40, 18, 5), (20, 7, 5), (40, 13, 9),
         (20, 8, 4), (40, 12, 14)]
# The sheet's results are LibreOffice's own: it is told to recalculate on load,
# whatever results a file holds.
RECALCULATE = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
"""
failures = []


def expect(what, got, wanted):
    print(f"{what}: {got}" + ("" if got == wanted else f", expected {wanted}"))
    if got != wanted:
        failures.append(what)


def expect_near(what, got, wanted):
    """A figure read back unrounded (the sheet shows one decimal); None where
    the sheet has no such figure."""
    print(f"{what}: {got}, expected {wanted:.6f}")
    try:
        if not abs(float(got) - wanted) <= 1e-6:
            failures.append(what)
    except (TypeError, ValueError):
        failures.append(what)


with tempfile.TemporaryDirectory() as scratch:
    scratch = Path(scratch)
    tally = Path(sys.argv[1]) if len(sys.argv) > 1 else scratch / "class-tally.xlsx"
    if len(sys.argv) == 1:
        subprocess.run(["/usr/bin/python3", root / "tools/class_tally.py", tally], check=True)
    with zipfile.ZipFile(tally) as parts:
        charts = [parts.read(name).decode() for name in parts.namelist() if name.startswith("xl/charts/chart")]
    expect("the tally has a chart", bool(charts), True)

    book = load_workbook(tally)
    sheet = book["集計"]
    for row, (rolls, left, right) in enumerate(PAIRS, 6):
        sheet.cell(row, 3, rolls), sheet.cell(row, 4, left), sheet.cell(row, 5, right)
    filled = scratch / "filled.xlsx"
    book.save(filled)

    profile = scratch / "profile"
    (profile / "user").mkdir(parents=True)
    (profile / "user/registrymodifications.xcu").write_text(RECALCULATE)
    subprocess.run(
        ["soffice", f"-env:UserInstallation={profile.as_uri()}", "--headless", "--norestore",
         "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
         "--outdir", str(scratch), str(filled)],
        check=True, capture_output=True, timeout=180, env=dict(os.environ, HOME=str(scratch)))
    sheet_rows = {name: list(csv.reader((scratch / f"filled-{name}.csv").open(encoding="utf-8"))) for name in ("集計", "分布")}
    shown = {row[7]: row[8:10] for row in sheet_rows["集計"] if len(row) > 9 and row[7]}
    shares = {row[0]: row[1:3] for row in sheet_rows["分布"][1:]}

    reported = [pair for pair in PAIRS if None not in pair]
    joint, fixed = em.joint_distributions(), em.fixed_distributions()
    expect("pairs", shown["ペアの数"], [str(len(reported))] * 2)
    expect("pairs by rolls", sheet_rows["集計"][2][8:12], [str(sum(r == n for r, _, _ in reported)) for n in em.TABLE_ROLLS])
    expect_near("the class's left mean", shown["左の平均"][0], sum(left for _, left, _ in reported) / len(reported))
    expect_near("the class's right mean", shown["右の平均"][0], sum(right for _, _, right in reported) / len(reported))
    expect("pairs each way", [shown[name][0] for name in ("右が少ないペア", "同じペア", "右が多いペア")], ["13", "1", "2"])
    expect_near("the expected left mean, each pair at its rolls", shown["左の平均"][1],
                sum(float(em.mean(fixed[rolls - 1])) for rolls, _, _ in reported) / len(reported))
    expect_near("the expected pairs with right more", shown["右が多いペア"][1],
                sum(float(em.order_chances(joint[rolls - 1])[2]) for rolls, _, _ in reported))

    # The chart: every left - right that 40 rolls can give, and no other.
    possible = em.differences(joint[em.ROLLS - 1])
    expect("the chart's left - right", [int(d) for d in shares], list(range(min(possible), max(possible) + 1)))
    expect("the chart's categories, for both its series", re.findall(r"<(?:c:)?cat>.*?<(?:c:)?f>(.*?)</", charts[0], re.S),
           [f"'分布'!$A$2:$A${len(shares) + 1}"] * 2)
    expect_near("the class's share at the greatest left - right", shares.get(str(max(possible)), [None])[0], 100 / len(reported))
    expect_near("the expected share at left - right = 0", shares["0"][1],
                100 * sum(float(em.differences(joint[rolls - 1]).get(0, 0)) for rolls, _, _ in reported) / len(reported))
if failures:
    print("FAIL: " + ", ".join(failures), file=sys.stderr)
    sys.exit(1)
