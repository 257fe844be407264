"""The exceptions of ardix, each carrying what went wrong in fields."""


class TaxonomyError(ValueError):
    """A taxonomy string the program does not read, in any of its forms.

    ``reason`` is ardix-cli check's message; ``segment`` the segment it names
    (1 to 16), None for a fault of the string as a whole; ``position`` the
    index in ``taxonomy`` where that segment begins, None also where the
    string does not hold it at its place (a compact or reordered string,
    whose message names the part). ``taxonomy`` is the string read: the one
    given, or what the user's alias table made of it.
    """

    def __init__(self, reason, segment=None, position=None, taxonomy=None):
        super().__init__(reason)
        self.reason = reason
        self.segment = segment
        self.position = position
        self.taxonomy = taxonomy


class StepRefused(ValueError):
    """A step the window would not allow, with the script's reason.

    ``line`` is the script's line for Typology.from_script, else None.
    """

    def __init__(self, reason, line=None):
        super().__init__(reason if line is None else f"line {line}: {reason}")
        self.reason = reason
        self.line = line


class PhotoError(OSError):
    """A building photo that does not load, with the window's message."""

    def __init__(self, reason):
        super().__init__(reason)
        self.reason = reason


class DescriptionFileError(ValueError):
    """A description file that cannot be opened: FILE:LINE: reason."""


class AliasFileError(ValueError):
    """A table of aliases or a mapping that cannot be taken: FILE:LINE: reason.

    Unreadable, not CSV, or with a malformed row (a repeated ``from``, weights
    that do not sum to 1, ...); the message names the file and the line.
    """


class ReportError(OSError):
    """A report or a description file that could not be written."""
