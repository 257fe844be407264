/*
 * Drives a Description through named controls and splits the resulting taxonomy string for
 * comparison. The step helpers resolve the name with named(), assert that the control is of the
 * right kind, then hand over to the controls functions. A failed ASSERT leaves just the helper, so
 * the calling test carries on with the Description unchanged by that step.
 */
#pragma once

#include "control_names.h"
#include "model/controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace ardix::test {

// What a user does in the main window, addressed by control names and labels.
inline void choose(Description& d, std::string_view listName, std::string_view label)
{
    const Control list = named(listName);
    ASSERT_TRUE(controls::isList(list)) << listName;
    // Looks the label up among the items this Description holds now, so steps that change the
    // items must come first.
    const auto& labels = (d.*controls::row(list).list).labels();
    const auto it = std::find(labels.begin(), labels.end(), label);
    ASSERT_NE(it, labels.end()) << listName << " has no item \"" << label << '"';
    controls::select(d, list, static_cast<int>(it - labels.begin()));
}

inline void chooseIndex(Description& d, std::string_view listName, int index)
{
    const Control list = named(listName);
    ASSERT_TRUE(controls::isList(list)) << listName;
    controls::select(d, list, index);
}

inline void type(Description& d, std::string_view fieldName, std::string text)
{
    const Control field = named(fieldName);
    ASSERT_TRUE(controls::isValueField(field)) << fieldName;
    controls::setText(d, field, std::move(text));
}

inline void click(Description& d, std::string_view controlName)
{
    const Control control = named(controlName);
    ASSERT_TRUE(controls::isClickable(control)) << controlName;
    controls::click(d, control);
}

// Splits the string at "/" into its sixteen segments.
inline std::vector<std::string> segments(const std::string& taxonomy)
{
    // Starting with one empty part keeps empty segments: "a//b" gives "a", "" and "b".
    std::vector<std::string> parts(1);
    for (char c : taxonomy) {
        if (c == '/')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

} // namespace ardix::test
