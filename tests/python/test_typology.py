"""Typologies built step by step as in scripts, kept in description files and written as reports."""

import struct
import subprocess

import pytest

import ardix


def test_steps_build_the_string_as_a_script_does(cli):
    script = "\n".join([
        "click Direction1RB2",
        'select MaterialCB11 "Concrete, reinforced"',
        "select SystemCB11 2",
        'select DateCB1 "Bounds for the date of construction or retrofit"',
        'type dateE1 "1965"',
        'type dateE2 "1970"',
    ])
    typology = ardix.Typology()
    typology.click("Direction1RB2")
    typology.select("MaterialCB11", "Concrete, reinforced")
    typology.select("SystemCB11", 2)
    typology.select("DateCB1", "Bounds for the date of construction or retrofit")
    typology.type("dateE1", "1965")
    typology.type("dateE2", "1970")
    assert typology.taxonomy == cli("run", "-", stdin=script).stdout.strip()
    assert typology.to_json() == ardix.Typology.from_script(script).to_json()


@pytest.mark.parametrize("step, words", [
    (lambda t: t.select("MaterialCB21", 0), "select MaterialCB21 0"),
    (lambda t: t.select("MaterialCB11", 99), "select MaterialCB11 99"),
    (lambda t: t.select("MaterialCB11", "Steel!"), 'select MaterialCB11 "Steel!"'),
    (lambda t: t.type("dateE1", "1975"), 'type dateE1 "1975"'),
    (lambda t: t.click("MaterialCB11"), "click MaterialCB11"),
    (lambda t: t.select("Colour", 1), "select Colour 1"),
])
def test_refused_steps_raise_the_scripts_reason(cli, step, words):
    refusal = cli("run", "-", stdin=words + "\n").stderr
    with pytest.raises(ardix.StepRefused) as raised:
        step(ardix.Typology())
    assert refusal.strip() == f"<stdin>:1: {raised.value.reason}"


def test_from_script_names_the_refused_line():
    with pytest.raises(ardix.StepRefused) as raised:
        ardix.Typology.from_script("click omitCB\nselect MaterialCB11 99\n")
    assert raised.value.line == 2
    assert str(raised.value).startswith("line 2: MaterialCB11 has no item")


# A bitmap's file and info headers, 3 pixels wide and no rows high, then one row of pixels.
FLAT_BMP = (b"BM" + struct.pack("<IIII", 66, 0, 54, 40) + struct.pack("<iiHHI", 3, 0, 1, 24, 0)
            + bytes(20) + bytes(12))


@pytest.mark.parametrize("name, contents, message", [
    ("notes.txt", b"not a picture", r"Unknown picture file extension \(.txt\)"),
    ("flat.bmp", FLAT_BMP, r"Bitmap image is not valid"),
])
def test_a_photo_that_does_not_load_is_a_photo_error(tmp_path, name, contents, message):
    (tmp_path / name).write_bytes(contents)
    with pytest.raises(ardix.PhotoError, match=message):
        ardix.Typology().photo(str(tmp_path / name))


def test_description_files_round_trip_texts_in_any_script(tmp_path):
    typology = ardix.decode("DX/CR/LFM/DY/CR/LFM/YEX:Ñandú/HEX:五////////")
    typology.type("NameE", "Καλημέρα — 東京 🏠")
    typology.type("ObservationsRE", 'quotes " and \\ and\nlines')
    path = tmp_path / "house.ardix"
    typology.save(str(path))
    reopened = ardix.Typology.open(str(path))
    assert reopened.to_dict() == typology.to_dict()
    assert reopened.to_dict()["report"]["NameE"] == "Καλημέρα — 東京 🏠"


def test_opening_another_file_is_a_description_file_error(tmp_path):
    path = tmp_path / "notes.ardix"
    path.write_text("hello\n")
    with pytest.raises(ardix.DescriptionFileError, match="is not an Ardix description file"):
        ardix.Typology.open(str(path))


def test_reports_are_written_as_the_report_command_writes_them(tmp_path):
    typology = ardix.decode("DX/CR/LFM/DY/CR/LFM/YBET:1965,1970/HBET:12,8////////")
    typology.type("NameE", "Escuela Ñuñoa")
    files = typology.report(str(tmp_path / "school.pdf"), kind="full", feedback=True)
    assert sorted(files) == [str(tmp_path / "school.pdf"), str(tmp_path / "school_feedback.pdf")]
    text = subprocess.run(["pdftotext", "-layout", str(tmp_path / "school.pdf"), "-"], capture_output=True, text=True, check=True).stdout
    assert "Escuela Ñuñoa" in text
    assert "DX/CR/LFM/DY/CR/LFM/YBET:1965,1970/HBET:12,8////////" in text.replace(" ", "").replace("\n", "")
    reduced = typology.report(str(tmp_path / "small.pdf"), ticks={"MaterialCB11": False})
    assert reduced == [str(tmp_path / "small_report.pdf")]


@pytest.mark.parametrize("call, message", [
    (lambda t, d: t.report(str(d)), "the report path names a folder"),
    (lambda t, d: t.report(str(d / "x.pdf"), kind="large"), 'kind is "auto", "full" or "reduced"'),
    (lambda t, d: t.report(str(d / "x.pdf"), ticks={"Colour": True}), 'unknown chooser box "Colour"'),
])
def test_report_requests_that_cannot_be_met_raise_value_error(tmp_path, call, message):
    with pytest.raises(ValueError, match=message):
        call(ardix.Typology(), tmp_path)


def test_help_explains_every_public_name():
    for name in ardix.__all__:
        if name != "__version__" and name != "ATTRIBUTES":
            assert getattr(ardix, name).__doc__, name
    for method in ("select", "type", "click", "photo", "save", "report", "explain", "script", "to_dict"):
        assert getattr(ardix.Typology, method).__doc__, method
