"""Ardix in Python: QOR Building Taxonomy strings read exactly.

Validate, decode, explain and tabulate taxonomy strings with the same library
as the Ardix programs: typed values such as "YBET:1965,1970" or "HBET:12,8",
and values holding "/" or "+", are read as the program writes them. Besides
the canonical string, every function reads the text of a report page, the
compact form and segments in another order; canonical and compact write a
string's two forms.

    >>> import ardix
    >>> ardix.is_valid("DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////")
    True
    >>> ardix.decode("DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////").attributes["date"]
    Attribute(code='YEX:1975', label='Exact date of construction or retrofit', minimum=1975.0, maximum=1975.0)
    >>> ardix.canonical("CR/LFM/HEX:3")
    'DX/CR/LFM/DY/CR/LFM//HEX:3////////'
    >>> ardix.compact("DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////")
    'CR/LFM/YEX:1975/HEX:3'

check_many and decode_many take any iterable and release the GIL while they
work; to_frame and summary (pandas, imported only when used) give tables,
also one partition at a time under Dask. check, is_valid, check_many,
to_frame and summary take the user's alias table or mapping (aliases=, a CSV
file) and drop_unknown_codes=True, which leaves out codes outside the
vocabulary and names them.
"""

from ardix._errors import AliasFileError, DescriptionFileError, PhotoError, ReportError, StepRefused, TaxonomyError
from ardix._ardix import (
    Attribute,
    Typology,
    __version__,
    canonical,
    check,
    check_many,
    compact,
    decode,
    decode_many,
    is_valid,
)
from ardix._frames import ATTRIBUTES, Summary, summary, to_frame

__all__ = [
    "ATTRIBUTES",
    "AliasFileError",
    "Attribute",
    "DescriptionFileError",
    "PhotoError",
    "ReportError",
    "StepRefused",
    "Summary",
    "TaxonomyError",
    "Typology",
    "__version__",
    "canonical",
    "check",
    "check_many",
    "compact",
    "decode",
    "decode_many",
    "is_valid",
    "summary",
    "to_frame",
]
