"""Tables of many strings as pandas data frames; pandas is imported when used."""

import os
from dataclasses import dataclass
from typing import Any, Dict, Iterable, Optional, Union

from ardix import _ardix

#: The attribute names, in the order of the string's segments.
ATTRIBUTES = tuple(_ardix.attribute_keys())


def _pandas():
    import pandas  # optional: only the table functions need it

    return pandas


def _values(strings):
    """The strings as a plain sequence, without pandas' per-item overhead."""
    if hasattr(strings, "to_numpy"):
        return strings.to_numpy(dtype=object)
    return strings


Path = Union[str, os.PathLike]


def to_frame(
    strings: Iterable[Any],
    labels: bool = False,
    *,
    aliases: Optional[Path] = None,
    drop_unknown_codes: bool = False,
):
    """A DataFrame of one row a string, keeping a Series' index.

    Columns: ``taxonomy`` (the text as given; NaN for a missing value),
    ``valid``, ``error`` (the reason, else NaN), ``form`` (the form the
    string was read in: "canonical", "report text", "compact" or
    "reordered"), ``canonical`` (as the program writes it) and ``compact``
    (its compact form), the three NaN for an invalid row; then each attribute
    of ATTRIBUTES (its code as the string writes it, or its label with
    ``labels=True``; NaN where the list has nothing to offer), an attribute
    with typed numbers followed by KEY_min and KEY_max (float, NaN without a
    number). The text columns are categorical: a few distinct values over
    many rows. None and NaN are invalid rows; any other non-string raises
    TypeError naming the item.

    ``aliases`` names the user's CSV table, applied before a string is read:
    ``from,to`` rows replace a whole string, a segment or a code; a mapping's
    ``taxonomy,conversion,weight`` rows make a row one frame row per
    conversion, all with the row's index. ``drop_unknown_codes=True`` leaves
    out codes outside the vocabulary. With either, three columns follow
    ``compact``: ``weight_share`` (the share of the row's weight the
    conversion takes, 1 without a mapping), ``aliases_applied`` (how many
    times an alias changed the row's string) and ``dropped_codes`` (the codes
    left out, "; "-joined, else NaN). A malformed table raises
    AliasFileError.
    """
    pandas = _pandas()
    columns, input_rows = _ardix.frame_columns(_values(strings), labels, aliases, drop_unknown_codes)
    columns = {
        name: pandas.Categorical.from_codes(*column) if isinstance(column, tuple) else column
        for name, column in columns.items()
    }
    index = strings.index if isinstance(strings, pandas.Series) else None
    if input_rows is not None:
        index = input_rows if index is None else index.take(input_rows)
    return pandas.DataFrame(columns, index=index)


@dataclass
class Summary:
    """What an inventory holds, as ardix-cli summary --json gives it.

    Shares are fractions from 0 to 1, of the total weight when weighted (by a
    weight, or by a mapping: ``split_by_mapping``), else of the valid rows.
    ``top`` gives each typology's canonical string and its compact form. ``attributes`` holds one row per attribute value
    (attribute, title, value, code, rows, weight, share), as the CSV output.
    ``rows_by_form`` counts the valid rows by the form their string was read
    in ("canonical", "report text", "compact", "reordered");
    ``aliases_applied`` lists each alias of the user's table applied (from,
    to, its line in the table, rows) and ``dropped_codes`` each code left out
    by drop_unknown_codes (code, rows), most rows first.
    """

    rows: int
    valid_rows: int
    invalid_rows: int
    typologies: int
    weight_column: Optional[str]
    total_weight: float
    top: Any  # DataFrame: taxonomy, compact, explanation, title, first_line, rows, weight, share
    attributes: Any  # DataFrame: attribute, title, value, code, rows, weight, share
    invalid: Any  # DataFrame: line, reason, the first invalid rows
    rows_by_form: Dict[str, int]
    split_by_mapping: bool
    aliases_applied: Any  # DataFrame: from, to, line, rows
    dropped_codes: Any  # DataFrame: code, rows

    def table(self, key: str):
        """One attribute's values: value, code, rows, weight, share."""
        table = self.attributes[self.attributes.attribute == key]
        return table.drop(columns=["attribute", "title"]).reset_index(drop=True)


def _column(frame, name: Optional[str], candidates):
    if name is not None:
        return frame[name]
    lowered = {str(column).lower(): column for column in frame.columns}
    for candidate in candidates:
        if candidate in lowered:
            return frame[lowered[candidate]]
    raise KeyError(f"no taxonomy column among {list(frame.columns)}; taxonomy_column= chooses one")


def summary(
    strings: Any,
    weight: Union[None, str, Iterable[float]] = None,
    rows: Union[None, str, Iterable[int]] = None,
    taxonomy_column: Optional[str] = None,
    *,
    aliases: Optional[Path] = None,
    drop_unknown_codes: bool = False,
) -> Summary:
    """The summary of an inventory, as ardix-cli summary makes it.

    ``strings`` is a DataFrame (its taxonomy column found as the command line
    finds it, or named by ``taxonomy_column``; ``weight`` and ``rows`` then
    name columns) or any iterable of strings (``weight`` and ``rows`` then are
    sequences of the same length). ``rows`` gives how many inventory rows each
    string stands for, so that counts made elsewhere, such as per Dask
    partition with value_counts, sum up exactly. Rows whose strings read as
    one canonical string are one typology, whatever their form.

    A weight is a number; NaN, infinite and negative weights make their rows
    invalid. A row count is a whole number (an int or NumPy integer, never a
    float), the counts summing to at most 2**64 - 1. Anything else raises
    TypeError, or ValueError when out of range, naming the argument and the
    item's position ("rows item 2").

    ``aliases`` and ``drop_unknown_codes`` repair the strings as for
    to_frame. A mapping splits each row's weight over its conversions (each
    row weighing 1 without a weight, so that the weights count buildings);
    a row with a conversion that does not read is invalid.
    """
    import json

    pandas = _pandas()
    weight_name = None
    if isinstance(strings, pandas.DataFrame):
        frame = strings
        strings = _column(frame, taxonomy_column, _ardix.taxonomy_column_names())
        if isinstance(weight, str):
            weight_name, weight = weight, frame[weight]
        if isinstance(rows, str):
            rows = frame[rows]
    elif isinstance(weight, pandas.Series):
        weight_name = weight.name if isinstance(weight.name, str) else None
    data = json.loads(
        _ardix.summary_json(
            _values(strings),
            None if weight is None else _values(weight),
            None if rows is None else _values(rows),
            weight_name,
            aliases,
            drop_unknown_codes,
        )
    )
    values = [
        {"attribute": a["key"], "title": a["title"], "value": v["label"], **{k: v[k] for k in ("code", "rows", "weight", "share")}}
        for a in data["attributes"]
        for v in a["values"]
    ]
    return Summary(
        rows=data["rows"],
        valid_rows=data["valid_rows"],
        invalid_rows=data["invalid_rows"],
        typologies=data["typologies"],
        weight_column=data["weight_column"],
        total_weight=data["total_weight"],
        top=pandas.DataFrame(
            data["top"], columns=["taxonomy", "compact", "explanation", "title", "first_line", "rows", "weight", "share"]
        ),
        attributes=pandas.DataFrame(values, columns=["attribute", "title", "value", "code", "rows", "weight", "share"]),
        invalid=pandas.DataFrame(data["invalid"], columns=["line", "reason"]),
        rows_by_form={form.replace("_", " "): count for form, count in data["rows_by_form"].items()},
        split_by_mapping=data["split_by_mapping"],
        aliases_applied=pandas.DataFrame(data["aliases_applied"], columns=["from", "to", "line", "rows"]),
        dropped_codes=pandas.DataFrame(data["dropped_codes"], columns=["code", "rows"]),
    )
