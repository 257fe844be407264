/*
 * Keeps what a command declares as pointers to options that the CLI::App owns, with completions
 * found again by the option's address, and spells out names and word lists for help and
 * completion.
 */
#include "cli/declared_options.h"

#include <stdexcept>

namespace ardix::cli {

std::string joined(const std::vector<std::string>& words, std::string_view between, std::string_view beforeLast)
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // With ", " and " or ", the words a, b, c get ", " before b and " or " before c, the last:
        // "a, b or c".
        if (i > 0)
            text += i + 1 == words.size() ? beforeLast : between;
        text += words[i];
    }
    return text;
}

std::vector<std::string> optionNames(const CLI::Option& option)
{
    std::vector<std::string> names;
    for (const std::string& name : option.get_snames())
        names.push_back("-" + name);
    for (const std::string& name : option.get_lnames())
        names.push_back("--" + name);
    return names;
}

const Completion& DeclaredOptions::completionOf(const CLI::Option& option) const
{
    const auto found = std::ranges::find(completions_, &option, &std::pair<const CLI::Option*, Completion>::first);
    if (found == completions_.end())
        throw std::logic_error(app_.get_name() + " " + option.get_name() + " was declared without its completion");
    return found->second;
}

CLI::Option* DeclaredOptions::remember(CLI::Option* option)
{
    declared_.push_back(option);
    return option;
}

CLI::Option* DeclaredOptions::remember(CLI::Option* option, Completion completion)
{
    // Fills both lists, whereas flags use the overload above and get no completion.
    completions_.emplace_back(option, std::move(completion));
    return remember(option);
}

} // namespace ardix::cli
