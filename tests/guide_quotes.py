#!/usr/bin/python3
"""What the guide quotes and what the pupils' pages copy from it:
- the guide gives the help window's text whole: each line of the window, in
  order and to the code point, as a line of the guide's quoted text;
- the record sheet and the paper car park state the left and the right car
  park's rules in the guide's own words (its <div class="rules">);
- the problem handout gives the window's problem to the code point, as
  paragraphs: a line of the window indented further than the lines it wraps
  to starts one, and those lines are joined to it."""
import html
import re
import sys
from pathlib import Path

root = Path(__file__).resolve().parent.parent
docs = root / "docs"
source = (root / "ui/help/help_text.cpp").read_text(encoding="utf-8")
lines = re.findall(r'QString\(\)|QStringLiteral\("([^"]*)"\)', source)
window = [line for line in lines if line]
guide = (docs / "guide.md").read_text(encoding="utf-8")
failures = []


def block(text, opening):
    """The text between OPENING and the next </div>."""
    return text.split(opening)[1].split("</div>")[0] if opening in text else ""


quoted = re.findall(r"^\| (.*)$", block(guide, '<div class="help-text">'), re.M)
if quoted != window or len(window) < 30:
    missing = [line for line in window if line not in quoted]
    failures.append(f"the guide quotes {len(quoted)} lines of the window's {len(window)}; differing: {missing[:3]}")
print(f"the guide quotes {len(quoted)} lines of the help window's {len(window)}")

# A rule is a list item of the guide, its lines joined.
rules = [re.sub(r"\s+", "", item) for item in re.split(r"^- ", block(guide, '<div class="rules">'), flags=re.M)[1:]]
if [rule[:2] for rule in rules] != ["左（", "右（"]:
    failures.append(f"the guide's rules are not the left one and the right one: {rules}")
for name in ("record-sheet.html", "paper-car-park.html"):
    # The page's text as printed: no markup, no line breaks or spaces.
    body = re.sub(r"<(head|style)\b.*?</\1>", "", (docs / name).read_text(encoding="utf-8"), flags=re.S)
    text = re.sub(r"\s+", "", html.unescape(re.sub(r"<[^>]*>", "", body)))
    differing = [rule for rule in rules if rule not in text]
    if differing:
        failures.append(f"{name} does not state the guide's rules: {differing}")
print(f"the record sheet and the paper car park state the guide's {len(rules)} rules in its words")

# The window's problem: its first section (up to an empty line), a heading
# and then paragraphs, each a line indented further than the lines it wraps to.
heading, *problem = "\n".join(lines).strip("\n").split("\n\n")[0].split("\n")
heading = heading.strip("\u3000 ")
indent = {line: len(line) - len(line.lstrip("\u3000 ")) for line in problem}
paragraphs = []
for line in problem:
    if not paragraphs or indent[line] > min(indent.values()):
        paragraphs.append("")
    paragraphs[-1] += line.lstrip("\u3000 ")
handout = (docs / "problem-handout.html").read_text(encoding="utf-8")
printed = [html.unescape(text) for text in re.findall(r"<(?:h2|p)>(.*?)</(?:h2|p)>", block(handout, '<div class="problem">'), re.S)]
if printed != [heading, *paragraphs] or len(paragraphs) < 5:
    differing = [text for text in printed if text not in [heading, *paragraphs]]
    failures.append(f"the handout's {len(printed)} paragraphs are not the window's problem ({len(paragraphs)} and its heading): {differing[:2]}")
print(f"the problem handout gives the window's problem: its heading and {len(paragraphs)} paragraphs")

if failures:
    print("FAIL: " + "; ".join(failures), file=sys.stderr)
    sys.exit(1)
