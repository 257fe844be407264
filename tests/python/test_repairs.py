"""Strings of other vocabularies read through the user's own tables, and unknown codes left out on request."""

import pandas as pd
import pytest

import ardix

FRAME = "DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////"
BRICK = "DX/MUR+CLBRS/LWAL/DY/MUR+CLBRS/LWAL//HEX:2////////"
WOOD = "DX/W/LFM/DY/W/LFM//HEX:1////////"

# A survey's own words: a code, a segment and a whole string, and a code of typed values.
ALIASES = """from,to
CONC,CR
BRICKWALL,MUR+CLBRS/LWAL
TIMBER HOUSE,W/LFM/HEX:1
YR:,YEX:
"""

# A vulnerability mapping: one class of another scheme to the strings it stands for.
MAPPING = """taxonomy,conversion,weight
MIXED-1,CR/LFM/YEX:1975/HEX:3,0.75
MIXED-1,W/LFM/HEX:1,0.25
URM-2,MUR+CLBRS/LWAL/HEX:2,1
BROKEN,CR/LFM/HEX:3,0.5
BROKEN,CR/ZZZ,0.5
"""


@pytest.fixture()
def table(tmp_path):
    """Writes a table of the user's and gives its path."""

    def write(text, name="table.csv"):
        path = tmp_path / name
        path.write_text(text, encoding="utf-8")
        return path

    return write


# given, the canonical string read, how many times an alias applied
ALIASED = [
    ("CONC/LFM/YEX:1975/HEX:3", FRAME, 1),
    ("conc/lfm/yr:1975/hex:3", FRAME, 2),  # ignoring case; the typed value kept
    ("BRICKWALL/HEX:2", BRICK, 1),
    ("TIMBER HOUSE", WOOD, 1),
    (FRAME, FRAME, 0),
]


@pytest.mark.parametrize("given, canonical, applied", ALIASED)
def test_aliases_replace_codes_segments_and_strings_before_reading(table, given, canonical, applied):
    aliases = table(ALIASES)
    assert not ardix.is_valid(given) or applied == 0
    ardix.check(given, aliases=aliases)
    assert ardix.is_valid(given, aliases=str(aliases))  # a path or its text
    assert ardix.check_many([given], aliases=aliases) == [None]
    frame = ardix.to_frame([given], aliases=aliases)
    assert frame[["taxonomy", "canonical", "aliases_applied", "weight_share"]].values.tolist() == [
        [given, canonical, applied, 1.0]]


def test_a_string_an_alias_makes_unreadable_names_the_string_read(table):
    aliases = table(ALIASES)
    with pytest.raises(ardix.TaxonomyError) as raised:
        ardix.check("CONC/XYZ", aliases=aliases)
    assert raised.value.taxonomy == "CR/XYZ"
    assert 'unknown code "XYZ"' in raised.value.reason


def test_a_mapping_splits_a_row_into_its_conversions(table):
    mapping = table(MAPPING)
    strings = pd.Series(["MIXED-1", FRAME, "URM-2", "MIXED-1"], index=["a", "b", "c", "d"])
    frame = ardix.to_frame(strings, aliases=mapping)
    assert list(frame.index) == ["a", "a", "b", "c", "d", "d"]
    assert frame.taxonomy.tolist() == ["MIXED-1", "MIXED-1", FRAME, "URM-2", "MIXED-1", "MIXED-1"]
    assert frame.canonical.tolist() == [FRAME, WOOD, FRAME, BRICK, FRAME, WOOD]
    assert frame.weight_share.tolist() == [0.75, 0.25, 1, 1, 0.75, 0.25]
    assert frame.groupby(level=0).weight_share.sum().tolist() == [1, 1, 1, 1]
    assert frame.form.tolist() == ["compact", "compact", "canonical", "compact", "compact", "compact"]
    # without an index of its own, each row's position in the input
    assert list(ardix.to_frame(["URM-2", "MIXED-1"], aliases=mapping).index) == [0, 1, 1]


def test_every_conversion_of_a_mapping_is_checked(table):
    mapping = table(MAPPING)
    ardix.check("MIXED-1", aliases=mapping)
    with pytest.raises(ardix.TaxonomyError) as raised:
        ardix.check("BROKEN", aliases=mapping)
    assert raised.value.taxonomy == "CR/ZZZ"
    faults = ardix.check_many(["MIXED-1", "BROKEN", "MIXED-2"], aliases=mapping)
    assert faults[0] is None and 'unknown code "ZZZ"' in faults[1]
    assert "looks like a code of another classification scheme" in faults[2]  # a source the mapping lacks
    frame = ardix.to_frame(["BROKEN"], aliases=mapping)
    assert frame.valid.tolist() == [True, False]


# given, the canonical string once the unknown codes are left out, the codes left out
DROPPED = [
    ("CR/LFM/QQ/HEX:3", "DX/CR/LFM/DY/CR/LFM//HEX:3////////", "QQ"),
    ("DX/CR+ZZ9/LFM/DY/CR/LFM/YEX:1975/HEX:3/////XYZ///", FRAME, "+ZZ9; XYZ"),
]


@pytest.mark.parametrize("given, canonical, dropped", DROPPED)
def test_unknown_codes_are_left_out_only_on_request_and_named(given, canonical, dropped):
    assert ardix.check_many([given]) != [None]
    with pytest.raises(ardix.TaxonomyError):
        ardix.check(given)
    ardix.check(given, drop_unknown_codes=True)
    assert ardix.check_many([given], drop_unknown_codes=True) == [None]
    frame = ardix.to_frame([given, FRAME], drop_unknown_codes=True)
    assert frame.canonical.tolist() == [canonical, FRAME]
    assert frame.dropped_codes.tolist()[0] == dropped
    assert pd.isna(frame.dropped_codes.tolist()[1])  # a string that reads as it stands keeps all its codes


def test_summary_splits_mapped_rows_by_weight_and_counts_buildings_without_one(table):
    mapping = table(MAPPING)
    strings = ["MIXED-1", "MIXED-1", "URM-2", FRAME]
    weighted = ardix.summary(strings, weight=[8, 4, 2, 1], aliases=mapping)
    assert (weighted.valid_rows, weighted.typologies, weighted.total_weight) == (4, 3, 15)
    assert dict(zip(weighted.top.taxonomy, weighted.top.weight)) == {FRAME: 8 * 0.75 + 4 * 0.75 + 1, WOOD: 3, BRICK: 2}
    assert weighted.rows_by_form == {"canonical": 1, "report text": 0, "compact": 3, "reordered": 0}
    buildings = ardix.summary(strings, aliases=mapping)
    assert buildings.split_by_mapping and buildings.total_weight == 4
    assert dict(zip(buildings.top.taxonomy, buildings.top.weight)) == {FRAME: 2.5, WOOD: 0.5, BRICK: 1}
    # the frame's weight shares add up the same
    frame = ardix.to_frame(strings, aliases=mapping)
    assert frame.groupby("canonical", observed=True).weight_share.sum().to_dict() == {FRAME: 2.5, WOOD: 0.5, BRICK: 1}
    refused = ardix.summary(["BROKEN", FRAME], aliases=mapping)
    assert refused.valid_rows == 1 and refused.invalid.reason[0].startswith('its conversion "CR/ZZZ": ')


def test_summary_counts_the_rows_each_alias_is_applied_to(table):
    aliases = table(ALIASES)
    result = ardix.summary(["CONC/LFM/YEX:1975/HEX:3", "conc/lfm/yr:1975/hex:3", "TIMBER HOUSE", FRAME], aliases=aliases)
    assert (result.valid_rows, result.typologies) == (4, 2)
    assert result.aliases_applied.values.tolist() == [
        ["CONC", "CR", 2, 2], ["TIMBER HOUSE", "W/LFM/HEX:1", 4, 1], ["YR:", "YEX:", 5, 1]]


def test_summary_names_each_code_it_leaves_out_with_its_rows():
    strings = ["CR/LFM/QQ/HEX:3", "CR/LFM/QQ/HEX:3", "DX/CR+ZZ9/LFM/DY/CR/LFM/YEX:1975/HEX:3/////QQ///", FRAME]
    assert ardix.summary(strings).invalid_rows == 3
    result = ardix.summary(strings, drop_unknown_codes=True)
    assert (result.valid_rows, result.invalid_rows) == (4, 0)
    assert result.dropped_codes.values.tolist() == [["QQ", 3], ["+ZZ9", 1]]


def test_columns_of_the_repair_come_only_with_one():
    assert "weight_share" not in ardix.to_frame([FRAME]).columns
    columns = list(ardix.to_frame([FRAME], drop_unknown_codes=True).columns)
    assert columns[:9] == ["taxonomy", "valid", "error", "form", "canonical", "compact", "weight_share",
                           "aliases_applied", "dropped_codes"]


# a table that cannot be taken, and the line its message names
MALFORMED = [
    ("from,to\nCONC,CR\nconc,W\n", 3),
    ("taxonomy,conversion,weight\nMIXED-1,CR/LFM,0.5\nMIXED-1,W/LFM,0.4\n", 2),
    ("taxonomy,conversion,weight\nMIXED-1,CR/LFM,heavy\n", 2),
    ("code,meaning\nCONC,CR\n", 1),
]


@pytest.mark.parametrize("text, line", MALFORMED)
def test_a_malformed_table_is_an_alias_file_error_naming_its_line(table, text, line):
    path = table(text)
    calls = [
        lambda: ardix.check(FRAME, aliases=path),
        lambda: ardix.check_many([FRAME], aliases=path),
        lambda: ardix.to_frame([FRAME], aliases=path),
        lambda: ardix.summary([FRAME], aliases=path),
    ]
    for call in calls:
        with pytest.raises(ardix.AliasFileError, match=f"^{path}:{line}: "):
            call()


def test_a_missing_table_is_an_alias_file_error_naming_it(tmp_path):
    with pytest.raises(ardix.AliasFileError, match=str(tmp_path / "none.csv")):
        ardix.check(FRAME, aliases=tmp_path / "none.csv")
    assert issubclass(ardix.AliasFileError, ValueError)


@pytest.mark.parametrize("table_text, options", [(ALIASES, {}), (MAPPING, {}), (ALIASES, {"drop_unknown_codes": True})],
                         ids=["aliases", "mapping", "aliases-and-dropping"])
def test_summary_repairs_as_the_summary_command_does(cli, table, tmp_path, table_text, options):
    import json

    path = table(table_text)
    inventory = pd.DataFrame({
        "taxonomy": ["CONC/LFM/YR:1975/HEX:3", "MIXED-1", "TIMBER HOUSE", "URM-2", "CR/LFM/QQ/HEX:3", FRAME, "BROKEN"],
        "number": [4, 8, 1, 2, 3, 5, 7],
    })
    csv = tmp_path / "inventory.csv"
    inventory.to_csv(csv, index=False)
    flags = ["--drop-unknown-codes"] if options else []
    expected = json.loads(cli("summary", "--json", "--compact", "--weight", "number", "--aliases", str(path), *flags, str(csv)).stdout)
    result = ardix.summary(inventory, weight="number", aliases=path, **options)
    assert (result.valid_rows, result.typologies, result.total_weight) == (
        expected["valid_rows"], expected["typologies"], pytest.approx(expected["total_weight"]))
    assert result.rows_by_form == {form.replace("_", " "): n for form, n in expected["rows_by_form"].items()}
    assert result.aliases_applied.to_dict("records") == expected["aliases_applied"]
    assert result.dropped_codes.to_dict("records") == expected["dropped_codes"]
    columns = ["taxonomy", "compact", "rows", "weight", "share"]
    assert result.top[columns].to_dict("records") == [{k: t.get(k) for k in columns} for t in expected["top"]]
