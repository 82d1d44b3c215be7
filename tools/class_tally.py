#!/usr/bin/python3
"""class_tally.py OUT.xlsx: writes the class tally that a teacher fills in
during the lesson: a row for each pair with its number of rolls (10, 20, 30
or 40) and its two counts, the class's mean of both counts, how many pairs
came out each way, and a chart of the class's left - right beside the
distribution worked out exactly (expected_moves.py) for the pairs' own rolls.
A pair counts once both its counts are filled in, in every figure alike.
Every result is a formula, so the sheet recalculates as the teacher types, in
any spreadsheet that opens XLSX."""
import sys
from pathlib import Path

from openpyxl import Workbook
from openpyxl.chart import BarChart, Reference
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side
from openpyxl.utils import get_column_letter
from openpyxl.worksheet.datavalidation import DataValidation

sys.path.insert(0, str(Path(__file__).resolve().parent))
import expected_moves as em  # noqa: E402

PAIRS = 40
FIRST = 6  # the first pair's row
LAST = FIRST + PAIRS - 1
DEFAULT_ROLLS = 20
FONT = "IPAPGothic"
# Columns of the pairs' table.
NUMBER, NAME, ROLLS, LEFT, RIGHT, DIFF = range(1, 7)
# The class's pairs by their rolls: the rolls in row 2, the pairs in row 3,
# a column for each of em.TABLE_ROLLS from BY_ROLLS on, in the 計算 sheet's order.
BY_ROLLS = 9
ROLLS_ROW = f"${get_column_letter(BY_ROLLS)}$3:${get_column_letter(BY_ROLLS + len(em.TABLE_ROLLS) - 1)}$3"


def column_range(column):
    letter = get_column_letter(column)
    return f"${letter}${FIRST}:${letter}${LAST}"


def expected_sheet(book):
    """The worked-out figures, a column for each number of rolls: the means,
    the chances of each order and of each left - right, in per cent. Every
    left - right that 40 rolls can give has a row (fewer rolls give a range
    within it); returns them with the row of each."""
    sheet = book.create_sheet("計算")
    joint = em.joint_distributions()
    fixed, free = em.fixed_distributions(), em.back_first_distributions()
    diffs = {n: em.differences(joint[n - 1]) for n in em.TABLE_ROLLS}
    possible = range(min(diffs[em.ROLLS]), max(diffs[em.ROLLS]) + 1)
    sheet.append(["振った回数", *em.TABLE_ROLLS])
    sheet.append(["左の平均", *(float(em.mean(fixed[n - 1])) for n in em.TABLE_ROLLS)])
    sheet.append(["右の平均", *(float(em.mean(free[n - 1])) for n in em.TABLE_ROLLS)])
    orders = [em.order_chances(joint[n - 1]) for n in em.TABLE_ROLLS]
    for index, name in enumerate(("右が少ない（%）", "同じ（%）", "右が多い（%）")):
        sheet.append([name, *(float(chances[index]) * 100 for chances in orders)])
    sheet.append([])
    sheet.append(["左 − 右", *(f"{n}回（%）" for n in em.TABLE_ROLLS)])
    first = sheet.max_row + 1
    for d in possible:
        sheet.append([d, *(float(diffs[n].get(d, 0)) * 100 for n in em.TABLE_ROLLS)])
    for row in sheet.iter_rows(min_row=2, min_col=2):
        for cell in row:
            cell.number_format = "0.000"
    sheet.column_dimensions["A"].width = 16
    for column in "BCDE":
        sheet.column_dimensions[column].width = 11
    return [(d, first + index) for index, d in enumerate(possible)]


def for_the_pairs(row, per_cent=True):
    """The 計算 sheet's figure in ROW for the class's pairs, each at its own
    rolls: the mean over the pairs whose rolls are known, or (per_cent=False)
    the sum over them, from per cent."""
    weighted = f"SUMPRODUCT('計算'!$B${row}:$E${row},{ROLLS_ROW})"
    if per_cent:
        return f'=IF(SUM({ROLLS_ROW})=0,"",{weighted}/SUM({ROLLS_ROW}))'
    return f"={weighted}/100"


def tally(path):
    book = Workbook()
    sheet = book.active
    sheet.title = "集計"
    differences = expected_sheet(book)
    shares = book.create_sheet("分布", 1)
    bold, thin = Font(name=FONT, bold=True), Side(style="thin")
    box, header_fill = Border(thin, thin, thin, thin), PatternFill("solid", fgColor="E8E8E8")

    def header(target, row, column, text):
        cell = target.cell(row, column, text)
        cell.font, cell.fill, cell.border = bold, header_fill, box
        cell.alignment = Alignment(horizontal="center", wrap_text=True)

    sheet["A1"] = "駐車場のサイコロ実験　クラスの集計"
    sheet["A1"].font = Font(name=FONT, bold=True, size=14)
    sheet["A3"] = "1行に1ペア。振った回数（10・20・30・40）と、左右のどかし回数を入れます。"
    sheet["A4"] = "左と右の両方が入ったペアだけを数えます。"
    lefts, rights, diffs = column_range(LEFT), column_range(RIGHT), column_range(DIFF)
    counted = f'{lefts},">=0",{rights},">=0"'

    rolls = DataValidation(type="list", formula1='"' + ",".join(map(str, em.TABLE_ROLLS)) + '"', allow_blank=True)
    counts = DataValidation(type="whole", operator="between", formula1="0", formula2=str(em.ROLLS), allow_blank=True)
    sheet.add_data_validation(rolls), sheet.add_data_validation(counts)
    rolls.add(column_range(ROLLS).replace("$", ""))
    counts.add(f"{get_column_letter(LEFT)}{FIRST}:{get_column_letter(RIGHT)}{LAST}")

    for column, text in zip((NUMBER, NAME, ROLLS, LEFT, RIGHT, DIFF),
                            ("ペア番号", "名前", "振った回数", "左のどかし回数", "右のどかし回数", "左 − 右")):
        header(sheet, FIRST - 1, column, text)
    for pair, row in enumerate(range(FIRST, LAST + 1), 1):
        sheet.cell(row, NUMBER, pair)
        sheet.cell(row, ROLLS, DEFAULT_ROLLS)
        left, right = f"{get_column_letter(LEFT)}{row}", f"{get_column_letter(RIGHT)}{row}"
        sheet.cell(row, DIFF, f'=IF(COUNTIFS({left},">=0",{right},">=0")=1,{left}-{right},"")')
        for column in range(NUMBER, DIFF + 1):
            sheet.cell(row, column).border = box

    # How many counted pairs made each number of rolls: the figures worked
    # out for the class weigh each number of rolls by its pairs.
    header(sheet, 2, BY_ROLLS - 1, "振った回数")
    header(sheet, 3, BY_ROLLS - 1, "ペアの数")
    for index, n in enumerate(em.TABLE_ROLLS):
        column = BY_ROLLS + index
        header(sheet, 2, column, n)
        sheet.cell(3, column, f"=COUNTIFS({column_range(ROLLS)},{n},{counted})").border = box
    sheet.cell(3, BY_ROLLS + len(em.TABLE_ROLLS),
               f'=IF(SUM({ROLLS_ROW})=COUNT({diffs}),"","振った回数が空いているペアは、計算での予想に入りません")')

    # The class's results beside the figures worked out for its pairs' rolls.
    summary = [
        ("ペアの数", f"=COUNT({diffs})", f"=SUM({ROLLS_ROW})"),
        ("左の平均", f'=IF(COUNT({diffs})=0,"",AVERAGEIFS({lefts},{counted}))', for_the_pairs(2)),
        ("右の平均", f'=IF(COUNT({diffs})=0,"",AVERAGEIFS({rights},{counted}))', for_the_pairs(3)),
        # How many of the class's pairs the chances give for each order.
        ("右が少ないペア", f'=COUNTIF({diffs},">0")', for_the_pairs(4, per_cent=False)),
        ("同じペア", f"=COUNTIF({diffs},0)", for_the_pairs(5, per_cent=False)),
        ("右が多いペア", f'=COUNTIF({diffs},"<0")', for_the_pairs(6, per_cent=False)),
    ]
    for column, text in ((BY_ROLLS - 1, "クラスの結果"), (BY_ROLLS, "クラス"), (BY_ROLLS + 1, "計算での予想")):
        header(sheet, FIRST - 1, column, text)
    for offset, (name, result, expected) in enumerate(summary):
        row = FIRST + offset
        for column, value in ((BY_ROLLS - 1, name), (BY_ROLLS, result), (BY_ROLLS + 1, expected)):
            sheet.cell(row, column, value).border = box
        sheet.cell(row, BY_ROLLS).number_format = "0.0" if offset in (1, 2) else "0"
        sheet.cell(row, BY_ROLLS + 1).number_format = "0" if offset == 0 else "0.0"

    # The class's share of pairs at each left - right that can occur, and the
    # expected one, on a sheet of their own: the chart's figures.
    pairs = f"'集計'!$I${FIRST}"
    for column, text in ((1, "左 − 右"), (2, "クラス（%）"), (3, "計算（%）")):
        header(shares, 1, column, text)
    for index, (d, row) in enumerate(differences, 2):
        shares.cell(index, 1, d).border = box
        shares.cell(index, 2, f"=IF({pairs}=0,0,COUNTIF('集計'!{diffs},A{index})/{pairs}*100)").border = box
        shares.cell(index, 3, f"=IF(SUM('集計'!{ROLLS_ROW})=0,0,SUMPRODUCT('計算'!$B${row}:$E${row},'集計'!{ROLLS_ROW})"
                              f"/SUM('集計'!{ROLLS_ROW}))").border = box
        shares.cell(index, 2).number_format = shares.cell(index, 3).number_format = "0.0"
    bottom = 1 + len(differences)
    for column, width in zip("ABC", (9, 12, 12)):
        shares.column_dimensions[column].width = width

    chart = BarChart()
    chart.title = "左 − 右 の分布"
    chart.x_axis.title, chart.y_axis.title = "左のどかし回数 − 右のどかし回数", "ペアの割合（%）"
    chart.add_data(Reference(shares, min_col=2, max_col=3, min_row=1, max_row=bottom), titles_from_data=True)
    chart.set_categories(Reference(shares, min_col=1, min_row=2, max_row=bottom))
    chart.width, chart.height = 26, 11
    sheet.add_chart(chart, f"H{FIRST + len(summary) + 2}")

    for column, width in zip("ABCDEFGHIJKLM", (8, 18, 10, 14, 14, 9, 3, 14, 10, 12, 8, 8, 8)):
        sheet.column_dimensions[column].width = width
    sheet.freeze_panes = f"A{FIRST}"
    # Printed, the whole sheet and its chart on one landscape page.
    sheet.page_setup.orientation, sheet.page_setup.paperSize = "landscape", sheet.PAPERSIZE_A4
    sheet.sheet_properties.pageSetUpPr.fitToPage = True
    sheet.page_setup.fitToWidth, sheet.page_setup.fitToHeight = 1, 1
    book.save(path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tally(sys.argv[1])
