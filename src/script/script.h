#pragma once

#include "document/typology.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace ardix {

// Why a script stopped: the 1-based line of the step and a reason the user understands.
struct Refusal {
    std::uint64_t line = 0;
    std::string reason;
    bool unreadableFile = false; // a photo that could not be read, rather than a step the window refuses
};

// The form in which a string is given out: as the window writes it, or the
// compact form, with what holds nothing left out.
enum class StringOutput {
    Canonical,
    Compact,
};

// The description's taxonomy string in that form.
std::string taxonomyIn(const Description& description, StringOutput form);

// The next line of a script without its line break; nothing after the last.
using NextLine = std::function<std::optional<std::string_view>()>;

// Runs a description script (UTF-8, one step a line) on `typology`, step by
// step, taking each line as it comes; `print` steps write the string to `out`
// in the form `printed`, and a relative photo path starts from `folder` (the
// script's own; empty for the working folder). Stops at the first step that a
// user could not do in the window, or a photo that does not load, and says
// why; earlier steps have taken effect.
std::optional<Refusal> runScript(const NextLine& nextLine, Typology& typology, std::ostream& out,
                                 const std::filesystem::path& folder = {},
                                 StringOutput printed = StringOutput::Canonical);

// One word of a step: a plain word (step or control name, index) or a quoted text.
struct ScriptWord {
    std::string text;
    bool quoted = false;
};

// Takes one step given as its words, the step's name first, as a script line
// holding them would: for callers that hold the words apart and need no
// quoting. A refusal is that of the line, at line 1.
std::optional<Refusal> runStep(std::span<const ScriptWord> words, Typology& typology, std::ostream& out,
                               const std::filesystem::path& folder = {});

// The same for a script held whole.
std::optional<Refusal> runScript(std::string_view script, Typology& typology, std::ostream& out,
                                 const std::filesystem::path& folder = {});

} // namespace ardix
