#pragma once

#include "model/echo.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ardix::cli {

// What the shell offers for an option's value or a command's argument.
struct Completion {
    enum class Source {
        Files, // the shell's file names
        Folders,
        Nothing, // free text, such as a column's name
        Words, // `words` and nothing else
        Commands, // the program's command names
        JobCounts, // 1 to twice the cores of the machine that completes
    };
    Source source = Source::Files;
    std::vector<std::string> words;
    bool wordsStartValue = false; // a word such as "title=" is the start of the value, and no blank follows it

    static Completion files() { return {}; }
    static Completion folders() { return {Source::Folders, {}}; }
    static Completion nothing() { return {Source::Nothing, {}}; }
    static Completion commands() { return {Source::Commands, {}}; }
    static Completion jobCounts() { return {Source::JobCounts, {}}; }
    static Completion wordsOf(std::vector<std::string> words) { return {Source::Words, std::move(words)}; }
};

// The words one after the other, `between` each two but the last two, which
// `beforeLast` parts: "a, b or c".
std::string joined(const std::vector<std::string>& words, std::string_view between, std::string_view beforeLast);
inline std::string joined(const std::vector<std::string>& words, std::string_view between)
{
    return joined(words, between, between);
}

// Whether an option takes a value (or is an argument), rather than being a flag.
inline bool takesValue(const CLI::Option& option) { return option.get_items_expected_max() > 0; }

// Every name an option goes by, the short ones first: "-q", "--quiet"; none for an argument.
std::vector<std::string> optionNames(const CLI::Option& option);

// One name of an option whose value is one of a few, and the value it stands for.
template <typename Value>
struct Choice {
    std::string_view name;
    Value value;
};

// A flag that sets a value of its own.
template <typename Value>
struct FlagSetting {
    std::string names;
    Value value;
    std::string help;
};

// The options and arguments of one command, or of the program itself, as they
// are declared: each goes to the parser with its help, and what the shell
// completes for its value is kept beside it, so that the help, the man page
// made from it and the completion all come from here.
class DeclaredOptions {
public:
    explicit DeclaredOptions(CLI::App& app) : app_(app) { }

    CLI::App& app() { return app_; }
    const CLI::App& app() const { return app_; }

    CLI::Option* flag(const std::string& names, bool& value, const std::string& help)
    {
        return remember(app_.add_flag(names, value, help));
    }

    CLI::Option* flag(const std::string& names, std::function<void()> act, const std::string& help)
    {
        return remember(app_.add_flag_callback(names, std::move(act), help));
    }

    // Two flags that exclude each other, each setting `value` to its own.
    template <typename Value>
    void exclusiveFlags(Value& value, const FlagSetting<Value>& first, const FlagSetting<Value>& second)
    {
        CLI::Option* one = flag(
            first.names, [&value, set = first.value] { value = set; }, first.help);
        flag(
            second.names, [&value, set = second.value] { value = set; }, second.help)
            ->excludes(one);
    }

    // An option that takes a value, or with a name such as "SCRIPT" an argument.
    template <typename Value>
    CLI::Option* option(const std::string& names, Value& value, const std::string& help, Completion completion)
    {
        return remember(app_.add_option(names, value, help), std::move(completion));
    }

    // An option that hands each value to `take` as it comes.
    CLI::Option* option(const std::string& names, const std::function<void(const std::string&)>& take,
                        const std::string& help, Completion completion)
    {
        return remember(app_.add_option_function<std::string>(names, take, help), std::move(completion));
    }

    // An option whose value is one of `choices`' names, compared without case:
    // OPTION a|b|c. The shell offers the names.
    template <typename Value, std::size_t N>
    CLI::Option* choice(const std::string& names, const std::array<Choice<Value>, N>& choices, Value& value,
                        const std::string& help)
    {
        const auto find = [&choices](std::string name) {
            std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
            return std::ranges::find(choices, name, &Choice<Value>::name);
        };
        std::vector<std::string> words;
        words.reserve(N);
        for (const Choice<Value>& choice : choices)
            words.emplace_back(choice.name);
        const std::string alternatives = joined(words, "|");
        return option(
                   names, [&value, find](const std::string& name) { value = find(name)->value; }, help,
                   Completion::wordsOf(words))
            ->type_name(alternatives)
            ->check(CLI::Validator(
                [find, &choices, alternatives](const std::string& name) {
                    return find(name) == choices.end() ? "expected " + alternatives + ", not " + quotedEcho(name)
                                                       : std::string();
                },
                ""));
    }

    // Every option declared here, in the order declared.
    const std::vector<const CLI::Option*>& declared() const { return declared_; }

    // What the shell completes for a value or argument of this command's
    // option; throws std::logic_error for one declared without.
    const Completion& completionOf(const CLI::Option& option) const;

private:
    CLI::Option* remember(CLI::Option* option);
    CLI::Option* remember(CLI::Option* option, Completion completion);

    CLI::App& app_;
    std::vector<const CLI::Option*> declared_;
    std::vector<std::pair<const CLI::Option*, Completion>> completions_;
};

} // namespace ardix::cli
