/*
 * Plays a user with random but repeatable actions on a Description. Each call of act draws a
 * number that picks the kind of action, then draws the control and the value or text, and applies
 * them through the controls functions. The draws share one generator, so the outcome depends on
 * the seed, the earlier calls and the state of the description.
 */
#pragma once

#include "model/controls.h"

#include <random>
#include <string>
#include <vector>

namespace ardix::test {

// Builds random descriptions through the steps a user can take in the window:
// choosing in open lists, typing into open value fields, the options and the
// direction buttons, and, where asked, the report page and Reset too.
class RandomUser {
public:
    explicit RandomUser(unsigned seed, bool reportPage = false) : rng_(seed), reportPage_(reportPage) { }

    void act(Description& d)
    {
        // Both ends are included. Without the report page the numbers stop at 99, so the last two
        // branches are out of reach; with it, 8 of 110 go to the report page and 2 to Reset.
        const int action = between(0, reportPage_ ? 109 : 99);
        if (action < 60)
            chooseSomething(d);
        else if (action < 82)
            typeSomething(d);
        else if (action < 90)
            click(d, Control::OmitUnknown);
        else if (action < 95)
            click(d, Control::SameDirections);
        else if (action < 100)
            click(d, pick(kDirectionButtons));
        else if (action < 108)
            fillReportPage(d);
        else
            click(d, Control::Reset);
    }

private:
    static constexpr Control kDirectionButtons[] = {Control::DirectionXUnspecified, Control::DirectionXParallel,
                                                    Control::DirectionYUnspecified, Control::DirectionYOrthogonal};
    // Pieces of typed text: mostly plain, now and then a separator or something that looks like a code.
    static constexpr const char* kPlain[] = {"1", "2", "19", "0.5", " ", "7", ".", "年", "ż"};
    // These pieces look like separators and codes, so that a typed value such as "1+HB99" can be
    // mistaken for structure in the result string.
    static constexpr const char* kTricky[] = {"/", "+", ",", "+HB99", "+HBEX:", "+HD:", "/HEX:", ",3", "+HF99"};
    // Report texts: quotes, backslashes, line breaks, tabs and letters beyond ASCII.
    static constexpr const char* kReportPieces[] = {"House", " ",  "\"quoted\"", "back\\slash", "\n",   "\t",
                                                    "été",   "#1", "",           "§ 7",         "Łódź", "东京 🏠"};

    // The high end can be drawn too, which is why callers pass a size less one.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    template <class T, std::size_t N>
    T pick(const T (&options)[N])
    {
        return options[between(0, static_cast<int>(N) - 1)];
    }

    static void click(Description& d, Control control) { controls::click(d, control); }

    void chooseSomething(Description& d)
    {
        std::vector<Control> open;
        for (Control list : controls::lists()) {
            // An empty list has no item to choose, and one closed to the user could not be reached
            // in the window.
            if (controls::row(list).handled && (d.*controls::row(list).list).count() > 0 &&
                controls::openToUser(d, list))
                open.push_back(list);
        }
        // The draw needs at least one open list.
        const Control list = open[between(0, static_cast<int>(open.size()) - 1)];
        controls::select(d, list, between(0, (d.*controls::row(list).list).count() - 1));
    }

    void typeSomething(Description& d)
    {
        std::vector<Control> enabled;
        for (Control field : controls::valueFields()) {
            if ((d.*controls::row(field).field).enabled)
                enabled.push_back(field);
        }
        if (enabled.empty())
            return;
        std::string text;
        // Zero pieces give an empty text, so a field can be emptied as well as filled.
        for (int n = between(0, 3); n > 0; --n) {
            // Eight draws in ten take a plain piece.
            text += between(0, 9) < 8 ? pick(kPlain) : pick(kTricky);
        }
        controls::setText(d, enabled[between(0, static_cast<int>(enabled.size()) - 1)], text);
    }

    void fillReportPage(Description& d)
    {
        // Targets 0 to 4 are text fields, 5 is the country, and 6 and 7 are clicks. The index
        // below therefore needs five entries in controls::texts().
        const int target = between(0, 7);
        if (target == 5) {
            controls::select(d, Control::Country, between(0, d.CountriesCB.count() - 1));
            return;
        }
        if (target >= 6) {
            click(d, target == 6 ? Control::Observations : Control::Feedback);
            return;
        }
        std::string text;
        for (int n = between(0, 4); n > 0; --n)
            text += pick(kReportPieces);
        controls::setText(d, controls::texts()[target], text);
    }

    std::mt19937 rng_;
    bool reportPage_;
};

} // namespace ardix::test
