"""Strings read exactly, in every form: attributes, typed numbers, refusals as the command line words them."""

import json
import math

import pytest

import ardix

# Strings with what naive splitting on "/", "+" and "," gets wrong.
ATTRIBUTE_CASES = [
    # string, attribute, code, label, minimum, maximum
    ("DX/CR/LFM/DY/CR/LFM/YBET:1965,1970/HBET:12,8////////", "date", "YBET:1965,1970",
     "Bounds for the date of construction or retrofit", 1965, 1970),
    ("DX/CR/LFM/DY/CR/LFM/YBET:1965,1970/HBET:12,8////////", "height_above", "HBET:12,8",
     "Range of the number of storeys", 8, 12),
    ("DX/CR/LFM/DY/CR/LFM/YEX:1/2/HEX:3////////", "date", "YEX:1/2",
     "Exact date of construction or retrofit", None, None),
    ("DX/CR/LFM/DY/CR/LFM/YEX:1/2/HEX:3////////", "height_above", "HEX:3", "Exact number of storeys", 3, 3),
    ("DX/CR/LFM/DY/CR/LFM/YEX:19+5/HEX:3+HBEX:1////////", "height_below", "+HBEX:1",
     "Exact number of storeys", 1, 1),
    ("DX/CR/LFM/DY/CR/LFM/YAPP:1900/HAPP:4+HBBET:1,2+HFEX:0.5+HD:5////////", "ground_floor_height", "+HFEX:0.5",
     "Exact height above grade", 0.5, 0.5),
    ("DX/CR/LFM/DY/CR/LFM/YAPP:1900/HAPP:4+HBBET:1,2+HFEX:0.5+HD:5////////", "slope", "+HD:5",
     "Slope of the ground", 5, 5),
    ("DX/MUR+CLBRS/LWAL/DY/MUR+CLBRS/LWAL/YPRE:1940/HEX:2/RES+RES1////EWMA/RSH1+RMT2/FC+FC1/FOSSL", "date",
     "YPRE:1940", "Latest possible date of construction or retrofit", None, 1940),
    ("DX/MUR+CLBRS/LWAL/DY/MUR+CLBRS/LWAL/YPRE:1940/HEX:2/RES+RES1////EWMA/RSH1+RMT2/FC+FC1/FOSSL",
     "material_technology_y", "+CLBRS", "Fired clay solid bricks", None, None),
    ("DX/MUR+CLBRS/LWAL/DY/MUR+CLBRS/LWAL/YPRE:1940/HEX:2/RES+RES1////EWMA/RSH1+RMT2/FC+FC1/FOSSL", "roof_shape",
     "RSH1", "Flat", None, None),
    ("dx/cr/lfm/dy/cr/lfm/yex:1975/hex:3////////", "material_x", "CR", "Concrete, reinforced", None, None),
    ("DX/CR/LFM/DY/CR/LFM/YEX:Ñandú/HEX:五////////", "date", "YEX:Ñandú",
     "Exact date of construction or retrofit", None, None),
]


@pytest.mark.parametrize("taxonomy, key, code, label, minimum, maximum", ATTRIBUTE_CASES)
def test_attributes_hold_the_pieces_and_their_typed_numbers(taxonomy, key, code, label, minimum, maximum):
    attribute = ardix.decode(taxonomy).attributes[key]
    assert (attribute.code, attribute.label, attribute.minimum, attribute.maximum) == (code, label, minimum, maximum)


def test_attributes_come_in_the_string_order_with_none_for_closed_lists():
    attributes = ardix.decode("DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////").attributes
    assert tuple(attributes) == ardix.ATTRIBUTES
    assert ardix.ATTRIBUTES[:6] == (
        "material_x", "material_technology_x", "material_properties_x", "material_technology_additional_x",
        "llrs_x", "ductility_x")
    assert attributes["material_technology_additional_x"] is None  # only reinforced masonry opens it
    assert attributes["occupancy"].label == "Unknown occupancy type"


def test_decode_gives_the_canonical_string_its_script_and_explanation(cli):
    taxonomy = "dx/cr/lfm/dy/cr/lfm/yex:1975/hex:3////////"
    typology = ardix.decode(taxonomy)
    assert typology.taxonomy == "DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////"
    decoded = cli("decode", taxonomy).stdout
    assert typology.script() == decoded.split("\n", 1)[1]  # after the "# STRING" comment
    explained = cli("decode", "--explain", taxonomy).stdout
    assert typology.explain() == explained.split("\n", 1)[1]


def test_state_has_the_keys_and_values_of_run_json(cli):
    script = 'select MaterialCB11 "Concrete, reinforced"\ntype NameE "Łódź 1990年 🏠"\n'
    typology = ardix.Typology.from_script(script)
    expected = cli("run", "--json", "-", stdin=script).stdout
    assert typology.to_json() == expected.rstrip("\n")
    assert typology.to_dict() == json.loads(expected)
    assert typology.to_dict()["report"]["NameE"] == "Łódź 1990年 🏠"


INVALID = [
    "DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3/////XYZ//",  # a segment short, and a code no segment takes
    "DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3/////XYZ///",
    "DX/ZZ/LFM/DY/CR/LFM/YEX:1975/HEX:3////////",
    "DX/CR/LFM/DY/CR/LFM/Y99/HEX:3////////",
    "DX/CR/LFM/DY/CR/LFM/YEX:1975/H:2////////",
    "",
    "////",
    "CR/LFM/HBET:3",  # compact: the segment is named, but it stands at no place of the string
    "RES/COM",
    "MUR-CB99",
]


@pytest.mark.parametrize("taxonomy", INVALID)
def test_refusals_are_the_check_commands(cli, taxonomy):
    verdict = json.loads(cli("check", "--json", "-", stdin=taxonomy + "\n").stdout)
    with pytest.raises(ardix.TaxonomyError) as raised:
        ardix.check(taxonomy)
    error = raised.value
    assert (error.reason, error.segment) == (verdict["reason"], verdict["segment"])
    assert str(error) == verdict["reason"]
    assert not ardix.is_valid(taxonomy)
    if error.position is not None:
        assert taxonomy[:error.position].count("/") == error.segment - 1
    for read in (ardix.decode, ardix.canonical, ardix.compact):
        with pytest.raises(ardix.TaxonomyError) as again:
            read(taxonomy)
        assert (again.value.reason, again.value.segment, again.value.position) == (
            error.reason, error.segment, error.position)


def test_position_counts_characters_not_bytes():
    taxonomy = "DX/CR/LFM/DY/CR/LFM/YEX:Ñandú/HEX:3/////XYZ///"
    with pytest.raises(ardix.TaxonomyError) as raised:
        ardix.check(taxonomy)
    assert raised.value.segment == 13
    assert taxonomy[raised.value.position:].startswith("XYZ")


FRAME = "DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////"
MASONRY = "DX/MUR+CLBRS/LWAL/DY/MUR+CLBRS/LWAL/YPRE:1940/HEX:2/RES+RES1////EWMA/RSH1+RMT2/FC+FC1/FOSSL"


def report_text(taxonomy, wrap_before=None):
    """The string as a report page prints it: a blank before each "/", a line broken before one."""
    printed = " /".join(taxonomy.split("/"))
    return printed if wrap_before is None else printed.replace(" /" + wrap_before, "\n/" + wrap_before, 1)


# given, the form it is read in, the canonical string
FORMS = [
    (FRAME, "canonical", FRAME),
    ("dx/cr/lfm/dy/cr/lfm/yex:1975/hex:3////////", "canonical", FRAME),
    (report_text(FRAME), "report text", FRAME),
    (report_text(MASONRY, wrap_before="YPRE"), "report text", MASONRY),
    (report_text(MASONRY, wrap_before="YPRE").replace("\n", "\r\n"), "report text", MASONRY),
    # a typed value's own trailing blank stays; the page's blank goes
    (report_text("DX/CR/LFM/DY/CR/LFM/YEX:1975 /HEX:3////////"), "report text",
     "DX/CR/LFM/DY/CR/LFM/YEX:1975 /HEX:3////////"),
    ("CR/LFM/YEX:1975/HEX:3", "compact", FRAME),
    ("MUR+CLBRS/LWAL/YPRE:1940/HEX:2/RES+RES1/EWMA/RSH1+RMT2/FC+FC1/FOSSL", "compact", MASONRY),
    ("CR/LFINF+DUC/HBET:1,3", "compact", "DX/CR/LFINF+DUC/DY/CR/LFINF+DUC//HBET:1,3////////"),
    ("MUR+CB99/HBET:1,2/RES+RES1", "compact", "DX/MUR+CB99//DY/MUR+CB99///HBET:1,2/RES+RES1///////"),
    ("ASS1", "compact", "DX///DY/////ASS+ASS1///////"),  # the occupancy implied by its detail
    ("CR/LFM/DY/W/LWAL", "compact", "DX/CR/LFM/DY/W/LWAL//////////"),
    (report_text("CR/LFM/HEX:3"), "report text", "DX/CR/LFM/DY/CR/LFM//HEX:3////////"),
    ("HEX:3/YEX:1975/CR/LFM", "reordered", FRAME),
    ("DX/CR/LFM/DY/CR/LFM/HEX:3/YEX:1975////////", "reordered", FRAME),
]


@pytest.mark.parametrize("given, form, canonical", FORMS)
def test_every_form_reads_as_its_canonical_string(given, form, canonical):
    ardix.check(given)
    assert ardix.is_valid(given)
    assert ardix.canonical(given) == canonical
    assert ardix.decode(given).taxonomy == canonical
    assert ardix.to_frame([given]).form.tolist() == [form]


@pytest.mark.parametrize("given, form, canonical", FORMS)
def test_the_compact_form_reads_back_as_the_same_typology(given, form, canonical):
    compact = ardix.compact(given)
    assert compact == ardix.compact(canonical) == ardix.decode(given).compact
    assert ardix.canonical(compact) == canonical
    assert ardix.decode(compact).to_dict() == ardix.decode(canonical).to_dict()
    assert len(compact) <= len(canonical)


def test_the_compact_form_leaves_out_what_holds_nothing():
    assert ardix.compact(FRAME) == "CR/LFM/YEX:1975/HEX:3"
    assert ardix.compact("DX/CR/LFM/DY/W/LFM/YEX:1975/HEX:3////////") == "CR/LFM/DY/W/LFM/YEX:1975/HEX:3"
    assert ardix.Typology().compact == "DX"
    # a "/" in a typed value: only the canonical string carries it
    assert ardix.compact("DX/CR/LFM/DY/CR/LFM/YEX:1/2/HEX:3////////") == "DX/CR/LFM/DY/CR/LFM/YEX:1/2/HEX:3////////"


@pytest.mark.parametrize("taxonomy", [case[0] for case in ATTRIBUTE_CASES])
def test_compact_and_canonical_are_each_others_inverse(taxonomy):
    canonical = ardix.canonical(taxonomy)
    assert ardix.canonical(ardix.compact(taxonomy)) == canonical
    assert ardix.compact(canonical) == ardix.compact(taxonomy)


# given, the segment the fault names, the text where its position points (None: no position)
FAULT_PLACES = [
    ("DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3/////XYZ///", 13, "XYZ///"),
    (report_text("DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3/////XYZ///"), 13, "XYZ / / /"),
    (report_text("DX/CR/LFM/DY/CR/LFM/YEX:1975/HBET:3////////", wrap_before="HBET"), 8, "HBET:3 / /"),
    # the date's place holds the height: the placed segment stands nowhere in the string given
    ("DX/CR/LFM/DY/CR/LFM/HBET:3/YEX:1975////////", 8, None),
    ("CR/LFM/HBET:3", 8, None),
    ("CR/LFINF+DUC/XYZ", None, None),
]


@pytest.mark.parametrize("taxonomy, segment, at", FAULT_PLACES)
def test_fault_positions_point_into_the_string_given(taxonomy, segment, at):
    with pytest.raises(ardix.TaxonomyError) as raised:
        ardix.check(taxonomy)
    error = raised.value
    assert (error.segment, error.taxonomy) == (segment, taxonomy)
    if at is None:
        assert error.position is None
    else:
        assert taxonomy[error.position:].startswith(at)


def test_many_strings_at_once_match_one_at_a_time():
    strings = [case[0] for case in ATTRIBUTE_CASES] + [case[0] for case in FORMS] + INVALID
    faults = ardix.check_many(strings)
    for taxonomy, fault in zip(strings, faults):
        assert fault == (None if ardix.is_valid(taxonomy) else str(pytest.raises(ardix.TaxonomyError, ardix.check, taxonomy).value))
    typologies = ardix.decode_many(iter(strings))  # any iterable
    assert [t.taxonomy if t else None for t in typologies] == [
        ardix.decode(s).taxonomy if ardix.is_valid(s) else None for s in strings]


def test_missing_values_are_invalid_rows_and_other_objects_name_their_item():
    assert ardix.check_many([None, math.nan, "DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////"]) == [
        "no taxonomy string (a missing value)", "no taxonomy string (a missing value)", None]
    assert ardix.decode_many([None]) == [None]
    with pytest.raises(TypeError, match="item 1 is int"):
        ardix.check_many(["DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////", 5])
    assert ardix.check_many(["\ud800"]) == ["the text holds a lone surrogate, which no UTF-8 text can hold"]
