#!/usr/bin/env python3
"""Writes the sample game's badge display and trophy icon tables.

Written (checked in; rerun after changing this script):

  Resources/MasterBadgeDispData.json  BADGE_COUNT badges: a basis of
                                      "badge_basis" under a face of
                                      "badge_face" (tools/icon_sheets draws both)
  Resources/MasterTrophyIcon.json     TROPHY_COUNT trophy icons from the frames
                                      of "TRPY" (tools/icon_sheets); a large
                                      icon shows either a sample unit's model
                                      or a figure picture

The first records are the ones the screens and tests of the sample name; the
rest fill the debug menu's badge and trophy viewers (docs/debug-menu.md), so
that every large trophy page has icons and the last one is short.

Usage: make_icon_masters.py [--check] [ROOT]. ROOT is the source tree
(default: two folders up). --check writes nothing and exits 1 when a written
file would differ from what is there. Output is the same on every run.
"""

import collections
import json
import os
import sys

from make_sample_masters import run

BADGE_COUNT = 40
TROPHY_COUNT = 170
# The badges' basis and face of the first nine, then round the three of each.
FIRST_BADGES = [(1, 1), (2, 2), (3, 3), (3, 1), (2, 2), (3, 2), (1, 3), (2, 3), (3, 3)]
NAMED_BADGES = 9
# One sample unit of each model that stands ("std"): the large trophy
# figures of the model kind.
FIGURE_UNITS = [10000, 10010, 20010, 20020]
SMALL_FIGURES = 6
LARGE_FIGURES = [2, 3, 4, 5, 6]


def badge(badge_id):
    if badge_id <= len(FIRST_BADGES):
        basis, face = FIRST_BADGES[badge_id - 1]
    else:
        basis, face = 1 + badge_id % 3, 1 + (badge_id // 3) % 3
    return collections.OrderedDict([
        ("id", badge_id),
        # The names of the sample texts, round again for the later badges.
        ("nameTID", "BADGE_NAME_%d" % (1 + (badge_id - 1) % NAMED_BADGES)),
        ("sortKey", badge_id),
        ("baseTexFile", "badge_basis"),
        ("basisName", "badge_base_%d" % basis),
        ("basisOfsX", 0),
        ("basisOfsY", 0),
        ("basisSC", 100),
        ("faceTexFile", "badge_face"),
        ("faceName", "face_%d" % face),
        ("faceOfsX", 0),
        ("faceOfsY", 4),
        ("faceSC", 80),
    ])


def trophy(trophy_id):
    """Odd IDs stand a unit's model on a pole, even ones a figure picture."""
    model = trophy_id % 2 == 1
    r = collections.OrderedDict()
    r["id"] = trophy_id
    r["unitID"] = FIGURE_UNITS[(trophy_id // 2) % len(FIGURE_UNITS)] if model else 0
    r["ssBaseTex"] = "ss_base"
    r["ssBaseSC"] = 100
    r["ssFigureTex"] = "ss_fig_%d" % (1 + (trophy_id - 1) % SMALL_FIGURES)
    r["ssFigureSC"] = 100
    if model:
        r["ssPoleTex"] = "ss_pole"
        r["ssPoleSC"] = 100
    r["ssSizeX"] = 64
    r["mmKind"] = 1 if model else 2
    r["mmBaseTex"] = "mm_base"
    r["mmBaseSC"] = 100
    if not model:
        r["mmFigureTex"] = "mm_fig_%d" % LARGE_FIGURES[(trophy_id // 2 - 1) % len(LARGE_FIGURES)]
    r["mmFigureSC"] = 100
    if model:
        r["mmAnm"] = "std"
        r["mmPoleTex"] = "mm_pole"
        r["mmPoleSC"] = 100
    return r


def table(records):
    return json.dumps({"ParamArray": records}, ensure_ascii=False, indent=1) + "\n"


def outputs_of(root):
    resources = os.path.join(root, "Resources")
    return {
        os.path.join(resources, "MasterBadgeDispData.json"): table([badge(i) for i in range(1, BADGE_COUNT + 1)]),
        os.path.join(resources, "MasterTrophyIcon.json"): table([trophy(i) for i in range(1, TROPHY_COUNT + 1)]),
    }


def main(argv):
    return run(argv, __doc__, outputs_of)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
