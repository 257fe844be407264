#pragma once

#include "model/control.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ardix {

class Description;

// One user step of a description script, as the main window would take it:
// choose an item of a list, type a text into a value field, or click.
struct DecodedStep {
    enum Kind {
        Select,
        Type,
        Click
    };

    Kind kind = Click;
    Control control = Control::OmitUnknown;
    int index = -1; // Select: the item to choose
    std::string text; // Type: the text exactly as it stands in the string

    // What the step states in the string, for the explanation. The option clicks
    // (omitCB, DirectionCB) state no attribute themselves: segment 0.
    int segment = 0;
    std::string_view caption; // caption beside the list or field
    std::string_view label; // the chosen item
    std::string_view code; // the code the chosen item writes
};

// The shapes of a string the decoder reads, each without guessing.
enum class StringForm {
    Canonical, // the sixteen segments as Ardix writes them
    ReportText, // copied from a report page: a blank before each "/", lines broken before a "/"
    Compact, // the segments that hold nothing left out
    Reordered, // the segments in another order
};
inline constexpr int kStringFormCount = 4;

// "canonical", "report text", "compact", "reordered".
std::string_view formName(StringForm form);

struct DecodeResult {
    std::vector<DecodedStep> steps;
    std::string error; // why the string was rejected, naming the segment and the piece
    int segment = 0; // the segment the error names, 1 to 16; 0 for the string as a whole
    StringForm form = StringForm::Canonical; // the shape the string was read in
    std::string canonical; // the string Ardix writes for what was read; empty when rejected
    bool ok() const { return error.empty(); }
};

// "date", "material, direction X", ... for the segments 1 to 16.
std::string_view segmentName(int segment);

// Reads a taxonomy string (UTF-8, as the command line and the clipboard hold
// it) back into the steps that make a freshly started program write it. Codes
// are matched ignoring case; blanks around the string and a trailing line
// break are ignored; typed values are taken exactly as they stand, whatever
// their characters. Besides the canonical string it reads the text of a
// report page, the compact form and segments in another order, each only
// where one reading fits. A string that none of them reads, or that more than
// one description writes, yields one message and no steps; so does a string
// that is not valid UTF-8, refused with the byte where it goes wrong (counted
// from 1).
DecodeResult decodeTaxonomy(std::string_view text);

// Why a string does not decode: the message, and the segment it names with
// the byte where that segment begins in the string; a message about the
// string as a whole names no segment (0). A compact or reordered string does
// not hold the segment at its place: no byte, and the message names the part.
struct TaxonomyFault {
    std::string reason;
    int segment = 0;
    std::optional<std::size_t> segmentStart;
};

// The same verdict as decodeTaxonomy without planning steps: none when the
// string decodes, in whichever form. Fast enough to check whole spreadsheets.
std::optional<TaxonomyFault> findTaxonomyFault(std::string_view text);

// The message of findTaxonomyFault, or empty text when the string decodes.
std::string checkTaxonomy(std::string_view text);

// Takes the steps as the user would, from decodeTaxonomy.
void applySteps(Description& description, std::span<const DecodedStep> steps);

} // namespace ardix
