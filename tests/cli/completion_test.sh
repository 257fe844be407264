#!/usr/bin/env bash
# The bash completion of ardix-cli, sourced as bash-completion would, against the built command.
# Usage: completion_test.sh COMPLETION_SCRIPT ARDIX_CLI
set -uo pipefail
script=$1 cli=$2
# shellcheck source=/dev/null
source "$script"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" && touch manifest.csv mine.txt && mkdir charts
failures=0

# completes WORDS... EXPECTED: the completion of the last word is EXPECTED (words joined by spaces, sorted).
completes()
{
    local expected=${*: -1} got
    COMP_WORDS=("$cli" "${@:1:$#-1}")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _ardix_cli
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | paste -sd' ')
    if [ "$got" != "$expected" ]; then
        echo "FAIL: ardix-cli ${*:1:$#-1}: expected [$expected], got [$got]"
        failures=$((failures + 1))
    fi
}

jobs=$(seq 1 $((2 * $(nproc))) | sort | paste -sd' ')
completes he "help"
completes help re "report"
completes list MaterialCB1 "MaterialCB11 MaterialCB12"
completes list date "" # value fields are no lists
completes list --j "--json"
completes -q list Countries "CountriesCB"
completes batch --jobs "" "$jobs"
completes batch --delimiter "" ", ; auto tab"
completes batch --encoding w "windows-1252"
completes batch --column ti "title="
completes batch --sk "--skip-existing"
completes batch --manifest ma "manifest.csv"
completes batch --taxonomy-column "" ""
completes su "summary"
completes summary --w "--weight"
completes summary --by mat "material_x material_y"
completes summary --by he "height"
completes summary --weight "" ""
completes summary --pdf ma "manifest.csv"
completes summary --svg "" "charts"
completes summary --delimiter t "tab"
completes -v summary --c "--column --compact --csv"
completes check --j "--json"
completes decode --ex "--explain"
completes run --save mi "mine.txt"
completes report --tick Feedback "FeedbackCB"
completes check --v "--verbose"
exit $((failures > 0))
