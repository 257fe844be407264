#!/usr/bin/env bash
# Makes the es_ES.UTF-8 locale that the Spanish window test runs under, in a folder of the suite's
# own (read through LOCPATH), so that neither root nor the system's locales are needed.
# Usage: spanish_locale.sh FOLDER
set -euo pipefail
folder=$1
[ -f "$folder/es_ES.UTF-8/LC_MESSAGES/SYS_LC_MESSAGES" ] && exit 0
mkdir -p "$folder"
localedef -i es_ES -f UTF-8 "$folder/es_ES.UTF-8"
