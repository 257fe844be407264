/*
 * Runs description scripts against a typology. A line is split into plain and quoted words, the
 * first word picks an entry in a table of steps, and that step checks its words and looks up a
 * control before it changes the description. Whatever a step refuses is thrown as Refused from any
 * depth, and one place turns it into a Refusal with the line number. The line-by-line form, the
 * whole-text form and the single step share this path; the single step joins after the splitting,
 * with words its caller made.
 */
#include "script/script.h"

#include "model/compact_taxonomy.h"
#include "model/controls.h"
#include "model/echo.h"
#include "model/text.h"
#include "model/utf8.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ardix {
namespace {

// What a script's steps work on: the typology; where `print` steps write, the
// folder that relative photo paths start from, and the form `print` writes.
struct ScriptContext {
    // These are references, so a context must not outlive the call that builds it. Steps take the
    // context as const and can still change the typology, since const does not reach through a
    // reference member.
    Typology& typology;
    std::ostream& out;
    const std::filesystem::path& folder;
    // runStep leaves this member out when it builds its context, so its print gives the canonical
    // form.
    StringOutput printed = StringOutput::Canonical;
};

// A step the user could not do; the runner adds the line.
class Refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A photo that does not load: the window's error message.
class UnreadablePhoto : public Refused {
public:
    using Refused::Refused;
};

// The loader's message names the path it opened; the refusal names it as the
// user gave it, and keeps to one line: the lines of a message that the window
// shows on two are joined by a dash.
std::string photoReason(std::string message, const std::string& opened, const std::string& given)
{
    // An empty path would be found at position 0 and put the echoed name in front of the message,
    // hence the test for it. Only the first occurrence is replaced.
    if (const std::size_t at = message.find(opened); !opened.empty() && at != std::string::npos)
        message.replace(at, opened.size(), echo(given));
    // The search resumes where the replacement begins; that holds no line break itself, so the
    // loop ends. "a\nb" becomes "a - b".
    for (std::size_t at = message.find('\n'); at != std::string::npos; at = message.find('\n', at))
        message.replace(at, 1, " - ");
    return echo(message, std::string::npos);
}

using Word = ScriptWord;
using Words = std::span<const Word>;

// Each pair is the character after the backslash and the character it stands for. The refusal in
// readQuoted lists the escapes by hand, so a new pair must be added there as well.
constexpr std::pair<char, char> kEscapes[] = {{'"', '"'}, {'\\', '\\'}, {'n', '\n'}, {'t', '\t'}};

// Gives "no items" for 0, "1 item" for 1 and "3 items" for 3.
std::string countOf(int count)
{
    if (count == 0)
        return "no items";
    return std::to_string(count) + (count == 1 ? " item" : " items");
}

// The bytes of the UTF-8 character that starts at `pos`, so that a message never cuts one in half.
std::string_view characterAt(std::string_view text, std::size_t pos)
{
    // `pos` must not lie past the end of the text, or substr throws std::out_of_range, which
    // refusalOf does not catch.
    return text.substr(pos, utf8LengthAt(text, pos));
}

// Expects `pos` on the word's first character and leaves it on the blank after the word, or at the
// end of the line.
Word readPlain(std::string_view line, std::size_t& pos)
{
    const std::size_t start = pos;
    while (pos < line.size() && !isBlank(line[pos])) {
        if (line[pos] == '"') {
            // The message shows the whole word up to the next blank, not just the part read so
            // far: for ab"c d it names ab"c.
            const std::string_view rest = line.substr(start);
            throw Refused("stray quote in " +
                          echo(std::string_view(rest.begin(), std::ranges::find_if(rest, isBlank))) +
                          ": a quoted text stands apart, between blanks");
        }
        ++pos;
    }
    return {std::string(line.substr(start, pos - start)), false};
}

// Expects `pos` on the opening quote and leaves it just behind the closing one. The text returned
// has its escapes resolved and may be empty.
Word readQuoted(std::string_view line, std::size_t& pos)
{
    ++pos; // the opening quote
    std::string text;
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"') {
            // Without this check "a"b would pass as two words, a quoted a and a plain b.
            if (pos < line.size() && !isBlank(line[pos]))
                throw Refused("a blank must follow the closing quote of " + quotedEcho(text));
            return {std::move(text), true};
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash that ends the line has nothing to escape. Leaving the loop here leads to the
        // unterminated quote refusal and keeps line[pos] below from reading past the end.
        if (pos == line.size())
            break;
        const auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                         [next = line[pos]](const auto& pair) { return pair.first == next; });
        if (escape == std::end(kEscapes))
            throw Refused("unknown escape \\" + echo(characterAt(line, pos)) +
                          " in a quoted text (use \\\", \\\\, \\n or \\t)");
        text += escape->second;
        ++pos;
    }
    throw Refused("unterminated quote: the quoted text has no closing quote");
}

// Skips blanks, then reads one word, until the line is used up; blanks at the end add no word. For
// example, type F "b c" gives three words, the last one quoted with the text b c.
std::vector<Word> splitWords(std::string_view line)
{
    std::vector<Word> words;
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        if (pos == line.size())
            return words;
        words.push_back(line[pos] == '"' ? readQuoted(line, pos) : readPlain(line, pos));
    }
}

// Which step takes a control, to point a control used with the wrong step to the right one.
std::string_view stepFor(Control control)
{
    if (controls::isList(control))
        return "select";
    if (controls::isValueField(control) || controls::isText(control))
        return "type";
    if (controls::isClickable(control))
        return "click";
    // The empty view marks a control that no step takes; scriptControl then treats its name as
    // unknown.
    return {};
}

// The control a script names, looked up once here; the chooser's own boxes are no steps' business.
std::optional<Control> scriptControl(const std::string& name)
{
    const std::optional<Control> control = controlNamed(name);
    if (!control || stepFor(*control).empty())
        return std::nullopt;
    return control;
}

// Builds the refusal for the caller to throw. A known control of another kind is pointed to its
// own step: a clickable one named C, given to select, yields "C is not a list (use click C)".
Refused notA(std::string_view kind, const std::string& name)
{
    const std::optional<Control> control = scriptControl(name);
    if (!control)
        return Refused("unknown " + std::string(kind) + " " + quotedEcho(name));
    return Refused(name + " is not a " + std::string(kind) + " (use " + std::string(stepFor(*control)) + " " + name +
                   ")");
}

// A control is named by a plain word.
const std::string& controlName(const Word& word, std::string_view usage)
{
    if (word.quoted)
        throw Refused("the control name " + quotedEcho(word.text) +
                      " takes no quotes (expected: " + std::string(usage) + ")");
    return word.text;
}

// The control of a step that only `accepts` take.
Control stepControl(const std::string& name, std::string_view kind, bool (*accepts)(Control))
{
    // The lookup is by name first, then by kind, and notA repeats it to tell an unknown name from
    // a control of the wrong kind.
    const std::optional<Control> control = scriptControl(name);
    if (!control || !accepts(*control))
        throw notA(kind, name);
    return *control;
}

const std::string& quotedText(const Word& word, std::string_view usage)
{
    // The flag decides, not the content, so "" is accepted and can be used to type an empty text.
    if (!word.quoted)
        throw Refused("the text " + echo(word.text) + " must stand in double quotes (expected: " + std::string(usage) +
                      ")");
    return word.text;
}

// An item is an index in digits or a label in quotes.
const Word& itemWord(const Word& word, std::string_view usage)
{
    // all_of is true for an empty range, so emptiness is tested apart; a caller of runStep can
    // pass an empty plain word. A sign is no digit, so -1 is refused here and indexOf gets no
    // negative index.
    const bool digits = !word.text.empty() &&
        std::all_of(word.text.begin(), word.text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!word.quoted && !digits)
        throw Refused("the item " + echo(word.text) +
                      " is neither an index nor a quoted label (expected: " + std::string(usage) + ")");
    return word;
}

// Picks the reason a list is closed. The case of following direction X is tested first, because
// the general message about the number of items would mislead there.
void refuseUnlessOpen(const Description& description, Control list)
{
    if (controls::openToUser(description, list))
        return;
    const std::string name(nameOf(list));
    if (controls::followingNow(description, list))
        throw Refused(name + " follows direction X while " + std::string(nameOf(Control::SameDirections)) +
                      " is checked");
    throw Refused(name + " is disabled: it holds " + countOf((description.*controls::row(list).list).count()));
}

int indexOf(const AttributeList& list, std::string_view listName, const Word& item)
{
    const std::string name(listName);
    // The quotes choose the meaning: "2" looks for an item labelled 2, while a plain 2 is the
    // third item.
    if (item.quoted) {
        const std::optional<int> labelled = controls::itemLabelled(list, item.text);
        if (!labelled)
            throw Refused(name + " has no item " + quotedEcho(item.text) + " (labels are matched exactly)");
        return *labelled;
    }
    int index = -1;
    const char* end = item.text.data() + item.text.size();
    const auto [last, error] = std::from_chars(item.text.data(), end, index);
    const int count = list.count();
    // A number too large for int, such as 99999999999, sets `error` and leaves `index` at -1,
    // which the comparison with `count` alone would let through.
    if (error != std::errc{} || last != end || index >= count) {
        // The message ends in "it holds no items", "it holds 1 item, 0" or "it holds 4 items, 0 to
        // 3", so the user sees the valid range.
        std::string holds = "it holds " + countOf(count);
        if (count > 0)
            holds += count == 1 ? ", 0" : ", 0 to " + std::to_string(count - 1);
        throw Refused(name + " has no item " + echo(item.text) + " (" + holds + ")");
    }
    return index;
}

// The usage lines stand here once because both the step table and the checks of single words quote
// them.
constexpr std::string_view kSelectUsage = "select LIST ITEM";
constexpr std::string_view kTypeUsage = "type FIELD \"TEXT\"";
constexpr std::string_view kClickUsage = "click CONTROL";
constexpr std::string_view kPhotoUsage = "photo \"PATH\"";

// The list's state is checked before the item is looked up, so a closed list is refused as closed
// even when the item does not exist either. runWords has already checked the number of arguments.
void selectStep(const ScriptContext& context, Words arguments)
{
    const std::string& name = controlName(arguments[0], kSelectUsage);
    const Word& item = itemWord(arguments[1], kSelectUsage);
    const Control list = stepControl(name, "list", controls::isList);
    Description& description = context.typology.description;
    refuseUnlessOpen(description, list);
    controls::select(description, list, indexOf(description.*controls::row(list).list, name, item));
}

// What a type step puts into a text field, which holds UTF-8 only: the window
// and the JSON state could not show anything else.
const std::string& typedText(const Word& word)
{
    const std::string& text = quotedText(word, kTypeUsage);
    if (std::optional<std::string> invalid = invalidUtf8Message(text))
        throw Refused(*invalid + " of the text " + quotedEcho(text));
    return text;
}

void typeStep(const ScriptContext& context, Words arguments)
{
    const std::string& name = controlName(arguments[0], kTypeUsage);
    const std::string& text = typedText(arguments[1]);
    Description& description = context.typology.description;
    const Control field =
        stepControl(name, "text field", [](Control c) { return controls::isValueField(c) || controls::isText(c); });
    // Only value fields are tested for being enabled. The order of the condition keeps the `field`
    // member of the row from being used for a text control.
    if (controls::isValueField(field) && !(description.*controls::row(field).field).enabled)
        throw Refused(name + " is disabled");
    controls::setText(description, field, text);
}

void clickStep(const ScriptContext& context, Words arguments)
{
    const std::string& name = controlName(arguments[0], kClickUsage);
    const Control control = stepControl(name, "control to click", controls::isClickable);
    context.typology.click(control); // Reset removes the photo too
}

// Loads the photo as the window's upload button does; the path is a native
// one, relative to the script's folder.
void photoStep(const ScriptContext& context, Words arguments)
{
    const std::string& path = quotedText(arguments[0], kPhotoUsage);
    // The / operator drops the folder when `path` is absolute, and an empty folder leaves the path
    // relative to the working folder. The string is kept because photoReason searches the error
    // message for it.
    const std::string opened = (context.folder / path).string();
    try {
        context.typology.uploadPhoto(opened);
    } catch (const reports::PhotoError& error) {
        // Its own type lets refusalOf mark the refusal as an unreadable file; exceptions other
        // than PhotoError pass through.
        throw UnreadablePhoto(photoReason(error.what(), opened, path));
    }
}

// Writes the string as it stands at this step, so several print steps in a script show successive
// states.
void printStep(const ScriptContext& context, Words)
{
    context.out << taxonomyIn(context.typology.description, context.printed) << '\n';
}

// `argumentCount` leaves out the step's name. `run` may index that many arguments without a check
// of its own.
struct Step {
    std::string_view name;
    std::string_view usage;
    std::size_t argumentCount;
    void (*run)(const ScriptContext&, Words arguments);
};

constexpr Step kSteps[] = {
    {"select", kSelectUsage, 2, selectStep}, {"type", kTypeUsage, 2, typeStep}, {"click", kClickUsage, 1, clickStep},
    {"photo", kPhotoUsage, 1, photoStep},    {"print", "print", 0, printStep},
};

// Gives "select, type, click, photo or print", in the order of the table.
std::string stepNames()
{
    std::string names;
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
        if (i > 0)
            names += i + 1 == std::size(kSteps) ? " or " : ", ";
        names += kSteps[i].name;
    }
    return names;
}

void runWords(Words words, const ScriptContext& context)
{
    // An empty span can come from a caller of runStep, and front() below needs at least one word.
    if (words.empty())
        throw Refused("a step begins with its name (expected " + stepNames() + ")");
    if (words.front().quoted)
        throw Refused("a step begins with its name, not with the quoted text " + quotedEcho(words.front().text));
    const auto step =
        std::find_if(std::begin(kSteps), std::end(kSteps), [&](const Step& s) { return s.name == words.front().text; });
    if (step == std::end(kSteps))
        throw Refused("unknown step " + quotedEcho(words.front().text) + " (expected " + stepNames() + ")");
    const Words arguments = words.subspan(1);
    if (arguments.size() != step->argumentCount)
        throw Refused("wrong number of words for " + std::string(step->name) +
                      " (expected: " + std::string(step->usage) + ")");
    step->run(context, arguments);
}

void runLine(std::string_view line, const ScriptContext& context)
{
    // A # starts a comment only as the first character after the blanks. In select L 1 # note it
    // counts as another word, and the step is refused for its number of words.
    const std::string_view start = trimmedStart(line);
    if (start.empty() || start.front() == '#')
        return;
    runWords(splitWords(line), context);
}

// Takes a step; a refusal says why, at the step's line.
template <class TakeStep>
std::optional<Refusal> refusalOf(std::uint64_t line, const TakeStep& takeStep)
{
    try {
        takeStep();
    } catch (const UnreadablePhoto& refused) {
        // This handler must come before the one for Refused, its base class, which would otherwise
        // catch the photo error and leave `unreadableFile` false.
        return Refusal{line, refused.what(), true};
    } catch (const Refused& refused) {
        return Refusal{line, refused.what()};
    }
    return std::nullopt;
}

} // namespace

std::string taxonomyIn(const Description& description, StringOutput form)
{
    return form == StringOutput::Compact ? compactTaxonomy(description) : description.resultE;
}

std::optional<Refusal> runScript(const NextLine& nextLine, Typology& typology, std::ostream& out,
                                 const std::filesystem::path& folder, StringOutput printed)
{
    const ScriptContext context{typology, out, folder, printed};
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::uint64_t number = 0;
    // The view is used until the step is done, so what it points to must stay valid until
    // `nextLine` is called again.
    while (std::optional<std::string_view> line = nextLine()) {
        // Blank and comment lines are counted too, so the number matches the line in the file. A
        // byte order mark left in place would become part of the first word.
        if (++number == 1 && line->starts_with(byteOrderMark))
            line->remove_prefix(byteOrderMark.size());
        // Lines that end in CR LF arrive with the CR still on them, since only the line feed is
        // cut off.
        if (line->ends_with('\r'))
            line->remove_suffix(1);
        if (std::optional<Refusal> refusal = refusalOf(number, [&] { runLine(*line, context); }))
            return refusal;
    }
    return std::nullopt;
}

std::optional<Refusal> runStep(std::span<const ScriptWord> words, Typology& typology, std::ostream& out,
                               const std::filesystem::path& folder)
{
    return refusalOf(1, [&] { runWords(words, ScriptContext{typology, out, folder}); });
}

std::optional<Refusal> runScript(std::string_view script, Typology& typology, std::ostream& out,
                                 const std::filesystem::path& folder)
{
    return runScript(
        [&]() -> std::optional<std::string_view> {
            // `script` is this function's own copy of the view and shrinks with each call; the
            // text it points to stays untouched, so lines already handed out remain valid.
            if (script.empty())
                return std::nullopt;
            const std::size_t end = std::min(script.find('\n'), script.size());
            const std::string_view line = script.substr(0, end);
            // The last line may lack a line break, and then end + 1 would pass the end, which
            // remove_prefix does not allow. "a\nb" gives a and b; "a\n" gives only a, with no
            // empty line after it.
            script.remove_prefix(std::min(end + 1, script.size()));
            return line;
        },
        typology, out, folder);
}

} // namespace ardix
