#!/usr/bin/env python3
"""Writes the sample game's unit master files from the tables beside this script.

Sources (tools/sample_masters/): templates.json (the default members of every
record and the members of each unit role), units.csv, skills.csv,
bullets.csv, equipment.csv and decks.csv. Written (checked in; rerun after
changing a table):

  Resources/MasterUnitParam.json  the units
  Resources/MasterSkill.json      every skill level
  Resources/MasterBullet.json     the bullets
  Resources/MasterUnitBugu.json   the equipment, a weapon for every kind unit
  Resources/text_chs.json         the unit, skill and equipment names (merged:
                                  other texts stay as they are)
  tools/game_server/SampleDecks.h the decks and owned units the development
                                  game server answers

Usage: make_sample_masters.py [--check] [ROOT]. ROOT is the source tree
(default: two folders up). --check writes nothing and exits 1 when a written
file would differ from what is there. Output is the same on every run.
"""

import collections
import csv
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Units of this ID and up are the kind units: each also gets its weapon.
KIND_UNIT_FIRST_ID = 100000
KIND_WEAPON_FIRST_ID = 1000
ROLE_DETAIL = {
    "melee": "近战单位，冲向敌方城堡。",
    "big": "重型近战单位，血厚力大。",
    "shooter": "远程单位，从后方射击。",
    "made": "由同伴召唤出的单位。",
    "cannon": "城墙上的大炮，向指定位置开炮。",
}


def rows(name):
    """The rows of a table: '#' lines are comments; the last column takes any commas left over."""
    with open(os.path.join(HERE, name), encoding="utf-8", newline="") as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    reader = csv.reader(lines)
    header = next(reader)
    out = []
    for cells in reader:
        if len(cells) > len(header):
            cells = cells[: len(header) - 1] + [",".join(cells[len(header) - 1:])]
        cells += [""] * (len(header) - len(cells))
        out.append(collections.OrderedDict(zip(header, cells)))
    return out


def split_members(text):
    """'a=1;b='x;y'' -> [(a, 1), (b, 'x;y')]: numbers, or texts in single quotes."""
    members = []
    i = 0
    while i < len(text):
        eq = text.index("=", i)
        key = text[i:eq].strip()
        j = eq + 1
        if j < len(text) and text[j] == "'":
            end = text.index("'", j + 1)
            members.append((key, text[j + 1:end]))
            i = end + 1
        else:
            end = text.find(";", j)
            end = len(text) if end < 0 else end
            value = text[j:end].strip()
            members.append((key, value if "|" in value else int(value)))
            i = end
        if i < len(text) and text[i] == ";":
            i += 1
    return members


def per_level(value, level):
    """A member's value at `level`: 'a|b|c' lists one value per level."""
    if isinstance(value, str) and "|" in value:
        parts = value.split("|")
        return int(parts[min(level, len(parts)) - 1])
    return value


def compact(record, keep):
    """The record without the members the loader reads as cleared anyway (0, "", [])."""
    return collections.OrderedDict(
        (k, v) for k, v in record.items() if k in keep or v not in (0, "", [])
    )


def units_table(templates):
    out = []
    texts = []
    for row in rows("units.csv"):
        unit_id = int(row["ID"])
        role = templates["roles"][row["role"]]
        record = collections.OrderedDict(templates["unit"])
        record["ID"] = unit_id
        for key, value in role.items():
            if key != "areas":
                record[key] = value
        model = row["model"]
        record.update(
            nameE="UNIT_NAME_" + row["name"],
            detailTxt="UNIT_DETAIL_%d" % unit_id,
            detailEggTxt="UNIT_EGG_DETAIL_%d" % unit_id,
            nskillNameTID="SKILL_NAME_%d" % unit_id,
            nskillAction=int(row["kind"]),
            HP=int(row["HP"]),
            atk=int(row["atk"]),
            **{"def": int(row["def"])},
            cost=int(row["cost"]),
            frmMoveN=int(row["moveN"]),
            frmMoveA=int(row["moveN"]),
            mcode=model,
            mcodeBtl=model,
            iconTex="icon_%s.png" % model.lower(),
            iconTexRev="icon_%s_r.png" % model.lower(),
        )
        if row["role"] in ("shooter", "cannon"):
            record["frmShootInter"] = int(row["atkInter"])
        else:
            record["frmAtkInter"] = int(row["atkInter"])
        area = role["areas"][0]
        for key, value in split_members(row["more"]):
            if key == "area":
                area = value
            else:
                record[key] = value
        record["searchRect"] = [{"lv": 0, "tbl": area}]
        out.append(compact(record, {"ID", "nskillAction"}))
        texts.append((record["nameE"], row["text"]))
        texts.append((record["detailTxt"], row["text"] + "：" + ROLE_DETAIL[row["role"]]))
    return out, texts


def skills_table(templates, units):
    out = []
    texts = []
    names = {}
    for row in rows("skills.csv"):
        kind = int(row["kind"])
        names[kind] = row["text"]
        more = split_members(row["more"])
        for level in range(1, int(row["levels"]) + 1):
            record = collections.OrderedDict(templates["skill"])
            grow = level - 1
            record.update(
                nskillID=kind * 100 + level,
                nskillLevel=level,
                nskillAction=kind,
                nskillLabel=row["label"],
                nskillLvUpKeen=500 * level,
                nskillLvUpTime=30 * level,
                nskillUnitLv=level,
                nskillWhen=int(row["when"]),
                nskillPercent=min(100, int(row["percent"]) + 5 * grow),
                nskillCoolTime=int(row["cool"]),
                nskillCount=int(row["count"]),
                nskillStartFrame=int(row["start"]),
                nskillParam1=int(row["p1"]) + int(row["p1step"]) * grow,
                nskillParam2=int(row["p2"]),
                nskillParam3=int(row["p3"]),
                nskillParam4=int(row["p4"]),
                nskillParam5=int(row["p5"]),
                nskillAtkScale=int(row["scale"]) + 20 * grow,
                nskillBulletType=int(row["bullet"]),
            )
            for key, value in more:
                record[key] = per_level(value, level)
            out.append(compact(record, {"nskillID", "nskillLevel", "nskillAction"}))
    for unit in units:
        kind = unit["nskillAction"]
        if kind and kind in names:
            texts.append(("SKILL_NAME_%d" % unit["ID"], names[kind]))
            # What the unit detail panel shows under the skill's name.
            texts.append(("SKILL_NAME_%d_DETAIL" % unit["ID"], names[kind] + "：战斗中按概率发动。"))
    return out, texts


def bullets_table(templates):
    out = []
    for row in rows("bullets.csv"):
        record = collections.OrderedDict(templates["bullet"])
        record.update(
            bltID=int(row["ID"]),
            bltKind=int(row["kind"]),
            bltSpeed=int(row["speed"]),
            bltParabora=int(row["parabola"]),
            bltImpact=int(row["impact"]),
        )
        for key, value in split_members(row["more"]):
            record[key] = value
        out.append(compact(record, {"bltID"}))
    return out


def equipment_table(templates, units, unit_texts):
    names = dict(unit_texts)
    pieces = [
        dict(ID=int(r["ID"]), unit=int(r["unit"]), pos=int(r["pos"]), part=r["part"], index=int(r["index"]),
             level=int(r["level"]), atk=int(r["atk"]), defence=int(r["def"]), hp=int(r["hp"]),
             keen=int(r["keen"]), minutes=int(r["minutes"]), more=split_members(r["more"]))
        for r in rows("equipment.csv")
    ]
    for unit in units:
        if unit["ID"] >= KIND_UNIT_FIRST_ID:
            pieces.append(dict(ID=KIND_WEAPON_FIRST_ID + unit["nskillAction"], unit=unit["ID"], pos=1,
                               part="weapon", index=1, level=1, atk=100, defence=0, hp=0, keen=1000,
                               minutes=30, more=[]))
    out = []
    texts = []
    for piece in pieces:
        record = collections.OrderedDict(templates["equipment"])
        record.update(
            bguID=piece["ID"], bguUnitID=piece["unit"], bguPPos1=piece["part"], bguPIdx1=piece["index"],
            bguNameKey="BUGU_NAME_%d" % piece["ID"], bguLv=piece["level"], bguAtk=piece["atk"],
            bguDef=piece["defence"], bguHP=piece["hp"], bguKeen=piece["keen"], bguMinutes=piece["minutes"],
            bguEqPos=piece["pos"],
        )
        for key, value in piece["more"]:
            record[key] = value
        out.append(compact(record, {"bguID"}))
        owner = next((u for u in units if u["ID"] == piece["unit"]), None)
        owner_name = names.get(owner["nameE"], "") if owner else ""
        texts.append(("BUGU_NAME_%d" % piece["ID"], owner_name + ("之剑" if piece["pos"] == 1 else "之铠")))
    return out, texts


def records_text(array_name, records):
    """One record a line: small files whose diffs read record by record."""
    lines = [json.dumps(r, ensure_ascii=False, separators=(",", ":")) for r in records]
    return '{"%s":[\n%s\n]}\n' % (array_name, ",\n".join(lines))


def merged_texts(path, generated):
    with open(path, encoding="utf-8") as f:
        table = json.load(f, object_pairs_hook=collections.OrderedDict)
    owned = dict(generated)
    kept = [t for t in table["ParamArray"] if t.get("tid") not in owned]
    table["ParamArray"] = kept + [collections.OrderedDict(tid=tid, txtString=text) for tid, text in generated]
    return json.dumps(table, indent=1, ensure_ascii=False) + "\n"


def decks_header(units):
    unit_ids = {u["ID"] for u in units}
    made = {u["ID"] for u in units if u.get("dmyDeck")}
    decks = []
    for row in rows("decks.csv"):
        ids = [int(x) for x in row["units"].split()]
        for unit_id in ids:
            if unit_id not in unit_ids or unit_id in made:
                raise SystemExit("decks.csv: deck %s names unit %d, not a deck unit" % (row["deck"], unit_id))
        decks.append((int(row["deck"]), int(row["leader"]), ids))
    owned = [u["ID"] for u in units if u["ID"] not in made]
    weapons = [(KIND_WEAPON_FIRST_ID + u["nskillAction"], u["ID"]) for u in units if u["ID"] >= KIND_UNIT_FIRST_ID]
    lines = [
        "#pragma once",
        "// Written by tools/sample_masters/make_sample_masters.py from decks.csv and units.csv: do not edit.",
        "// The sample player's decks, the units it owns and the weapons they wear.",
        "",
        "namespace devserver {",
        "",
        "struct SampleDeck {",
        "    int number;",
        "    int leader;",
        "    int units[%d];" % max(len(d[2]) for d in decks),
        "    int count;",
        "};",
        "",
        "inline constexpr SampleDeck kSampleDecks[] = {",
    ]
    for number, leader, ids in decks:
        lines.append("    {%d, %d, {%s}, %d}," % (number, leader, ", ".join(map(str, ids)), len(ids)))
    lines += ["};", "", "// Every unit the sample player owns, in the order of the unit master."]
    lines.append("inline constexpr int kSampleOwnedUnits[] = {")
    for i in range(0, len(owned), 10):
        lines.append("    " + ", ".join(map(str, owned[i:i + 10])) + ",")
    lines += ["};", "", "// Equipment ID and the unit wearing it."]
    lines.append("inline constexpr int kSampleWeapons[][2] = {")
    for i in range(0, len(weapons), 6):
        lines.append("    " + ", ".join("{%d, %d}" % w for w in weapons[i:i + 6]) + ",")
    lines += ["};", "", "}  // namespace devserver", ""]
    return "\n".join(lines)


def outputs_of(root):
    """Every written file's path and text."""
    with open(os.path.join(HERE, "templates.json"), encoding="utf-8") as f:
        templates = json.load(f, object_pairs_hook=collections.OrderedDict)
    units, unit_texts = units_table(templates)
    skills, skill_texts = skills_table(templates, units)
    equipment, equipment_texts = equipment_table(templates, units, unit_texts)
    resources = os.path.join(root, "Resources")
    return {
        os.path.join(resources, "MasterUnitParam.json"): records_text("ParamArray", units),
        os.path.join(resources, "MasterSkill.json"): records_text("ParamArray", skills),
        os.path.join(resources, "MasterBullet.json"): records_text("ParamArray", bullets_table(templates)),
        os.path.join(resources, "MasterUnitBugu.json"): records_text("BuguArray", equipment),
        os.path.join(resources, "text_chs.json"): merged_texts(
            os.path.join(resources, "text_chs.json"), unit_texts + skill_texts + equipment_texts),
        os.path.join(root, "tools", "game_server", "SampleDecks.h"): decks_header(units),
    }


def run(argv, doc, make_outputs):
    """The command line of the sample writers: [--check] [ROOT], --help prints `doc`."""
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    if any(a in ("-h", "--help") for a in rest):
        print(doc)
        return 0
    root = rest[0] if rest else os.path.normpath(os.path.join(HERE, "..", ".."))
    outputs = make_outputs(root)
    stale = []
    for path, text in sorted(outputs.items()):
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        stale.append(path)
        if not check:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    for path in stale:
        print(("stale: " if check else "wrote ") + os.path.relpath(path, root))
    return 1 if check and stale else 0


def main(argv):
    return run(argv, __doc__, outputs_of)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
