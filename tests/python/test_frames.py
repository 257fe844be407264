"""Tables of many strings: to_frame and summary, against a generated inventory of known make-up."""

import math
import random

import pandas as pd
import pytest

import ardix

FRAME = "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1975/HEX:4////////"
MASONRY = "DX/MUR+CLBRS/LWAL/DY/MUR+CLBRS/LWAL/YBET:1950,1970/HBET:3,1////////"
WOOD = "DX/W/LFM/DY/W/LFM/YPRE:1940/HEX:2////////"
BAD = "DX/W/LFM/DY/W/LFM/Y99/HEX:2////////"
MAKE_UP = {FRAME: 500, MASONRY: 300, WOOD: 150, BAD: 30, None: 20}


@pytest.fixture(scope="module")
def inventory():
    strings = [s for s, count in MAKE_UP.items() for _ in range(count)]
    random.Random(7).shuffle(strings)
    return pd.Series(strings, index=range(1000, 1000 + len(strings)), name="taxonomy")


def test_to_frame_has_the_known_columns_and_counts(inventory):
    frame = ardix.to_frame(inventory)
    assert list(frame.index) == list(inventory.index)
    assert list(frame.columns[:6]) == ["taxonomy", "valid", "error", "form", "canonical", "compact"]
    assert [c for c in frame.columns[6:] if not c.endswith(("_min", "_max"))] == list(ardix.ATTRIBUTES)
    assert frame.valid.sum() == 950
    assert frame.error.value_counts()["no taxonomy string (a missing value)"] == 20
    assert frame.material_x.value_counts().to_dict() == {"CR": 500, "MUR": 300, "W": 150}
    assert frame.llrs_x.value_counts().to_dict() == {"LFM": 650, "LWAL": 300}
    assert frame.date_min.dtype == float
    dates = frame.groupby("date")[["date_min", "date_max"]].first().fillna(-1)
    assert dates.to_dict("index") == {
        "YEX:1975": {"date_min": 1975, "date_max": 1975},
        "YBET:1950,1970": {"date_min": 1950, "date_max": 1970},
        "YPRE:1940": {"date_min": -1, "date_max": 1940},  # a latest possible year bounds from above only
    }
    assert frame[frame.taxonomy == MASONRY][["height_above_min", "height_above_max"]].iloc[0].tolist() == [1, 3]


# The same three typologies as a modeller's file writes them: report text, compact, reordered.
OTHER_FORMS = {
    "DX /CR /LFM /DY /CR /LFM /YEX:1975 /HEX:3 / / / / / / / /": ("report text", "DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////"),
    "CR/LFM/YEX:1975/HEX:3": ("compact", "DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////"),
    "cr/lfm/yex:1975/hex:3": ("compact", "DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////"),
    "HEX:2/YPRE:1940/W/LFM": ("reordered", WOOD),
    "DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////": ("canonical", "DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////"),
    "DX/W/LFM/DY/W/LFM/Y99/HEX:2////////": (None, None),
}


def test_rows_in_other_forms_keep_their_text_beside_the_canonical_string():
    strings = pd.Series([s for s in OTHER_FORMS for _ in range(3)], index=range(100, 100 + 3 * len(OTHER_FORMS)))
    frame = ardix.to_frame(strings)
    assert frame.taxonomy.tolist() == strings.tolist()
    for text, (form, canonical) in OTHER_FORMS.items():
        rows = frame[frame.taxonomy == text]
        assert rows.form.tolist() == [form] * 3 if form else rows.form.isna().all()
        assert rows.canonical.tolist() == [canonical] * 3 if canonical else rows.canonical.isna().all()
        if canonical:
            assert rows.compact.tolist() == [ardix.compact(canonical)] * 3
    assert frame.form.value_counts().to_dict() == {"canonical": 3, "report text": 3, "compact": 6, "reordered": 3}
    assert frame.groupby("canonical", observed=True).size().to_dict() == {
        "DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////": 12, WOOD: 3}


def test_summary_counts_the_valid_rows_by_form_and_one_typology_however_written():
    strings = [s for s in OTHER_FORMS for _ in range(2)]
    result = ardix.summary(strings)
    assert result.rows_by_form == {"canonical": 2, "report text": 2, "compact": 4, "reordered": 2}
    assert (result.valid_rows, result.invalid_rows, result.typologies) == (10, 2, 2)
    assert result.top[["taxonomy", "compact", "rows"]].values.tolist() == [
        ["DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////", "CR/LFM/YEX:1975/HEX:3", 8], [WOOD, "W/LFM/YPRE:1940/HEX:2", 2]]
    assert result.aliases_applied.empty and result.dropped_codes.empty


def test_labels_replace_codes(inventory):
    frame = ardix.to_frame(inventory.head(50), labels=True)
    assert set(frame.material_x.dropna()) <= {"Concrete, reinforced", "Masonry, unreinforced", "Wood"}


def test_summary_gives_the_tables_of_the_summary_command(cli, inventory, tmp_path):
    weights = pd.Series(range(len(inventory)), index=inventory.index, name="number") % 7
    data = pd.DataFrame({"Taxonomy": inventory, "number": weights})
    result = ardix.summary(data, weight="number")
    path = tmp_path / "inventory.csv"
    data.fillna("").to_csv(path, index=False)
    import json
    expected = json.loads(cli("summary", "--json", "--weight", "number", str(path)).stdout)
    assert (result.rows, result.valid_rows, result.invalid_rows) == (1000, 950, 50)
    assert (result.typologies, result.weight_column) == (expected["typologies"], "number")
    assert result.total_weight == pytest.approx(expected["total_weight"])
    assert result.top[["taxonomy", "rows", "weight", "share"]].to_dict("records") == [
        {k: t[k] for k in ("taxonomy", "rows", "weight", "share")} for t in expected["top"]]
    assert result.table("material_x").to_dict("records") == [
        {"value": v["label"], **{k: v[k] for k in ("code", "rows", "weight", "share")}}
        for v in next(a for a in expected["attributes"] if a["key"] == "material_x")["values"]]


def test_summary_of_counted_strings_equals_that_of_the_rows(inventory):
    counts = inventory.value_counts(dropna=False)
    whole = ardix.summary(inventory)
    counted = ardix.summary(counts.index, rows=counts.to_numpy())
    assert (counted.rows, counted.valid_rows, counted.typologies) == (whole.rows, whole.valid_rows, whole.typologies)
    pd.testing.assert_frame_equal(counted.attributes, whole.attributes)


def test_weights_that_are_no_number_of_zero_or_more_make_rows_invalid():
    result = ardix.summary([FRAME, FRAME, FRAME, FRAME], weight=[1.5, -1.0, math.nan, math.inf])
    assert (result.valid_rows, result.total_weight) == (1, 1.5)
    assert result.invalid.reason.tolist() == [
        f'the weight "{w}" is not a number of zero or more' for w in ("-1", "nan", "inf")]


@pytest.mark.parametrize("argument, value, error, message", [
    ("rows", "x", TypeError, "rows item 2 is str, not a whole number"),
    ("rows", None, TypeError, "rows item 2 is NoneType, not a whole number"),
    ("rows", 1.5, TypeError, "rows item 2 is float, not a whole number"),
    ("rows", 2.0, TypeError, "rows item 2 is float, not a whole number"),
    ("rows", -1, ValueError, "rows item 2 is negative, not a count of rows"),
    ("rows", 2**65, ValueError, "rows item 2 is more than the 18446744073709551615 rows a count holds"),
    ("weight", "x", TypeError, "weight item 2 is str, not a number"),
    ("weight", None, TypeError, "weight item 2 is NoneType, not a number"),
    ("weight", 10**400, ValueError, "weight item 2 is too large for a float"),
])
@pytest.mark.parametrize("given", ["sequence", "column"])
def test_a_bad_weight_or_row_count_is_refused_by_argument_and_position(argument, value, error, message, given):
    column = [1, 1, value]
    if given == "column":  # of objects, as pandas would turn None or 1.5 into floats of the whole column
        frame = pd.DataFrame({"taxonomy": [FRAME] * 3, "count": pd.Series(column, dtype=object)})
        call = lambda: ardix.summary(frame, **{argument: "count"})
    else:
        call = lambda: ardix.summary([FRAME] * 3, **{argument: column})
    with pytest.raises(error) as refused:
        call()
    assert str(refused.value) == message


def test_row_counts_are_summed_exactly_up_to_the_most_a_count_holds():
    most = 2**64 - 1
    full = ardix.summary([FRAME, BAD], rows=[most - 1, 1])
    assert (full.rows, full.valid_rows, full.invalid_rows, full.top.rows.tolist()) == (most, most - 1, 1, [most - 1])
    with pytest.raises(ValueError, match=r"^rows item 1 takes the sum of the row counts past 18446744073709551615$"):
        ardix.summary([FRAME, WOOD], rows=[most, 2])


def test_weights_summing_beyond_what_a_float_holds_are_refused():
    with pytest.raises(OverflowError, match='the weights of "weight" sum to more than 1.7976931348623157e'):
        ardix.summary([FRAME, WOOD], weight=[1e308, 1e308])
