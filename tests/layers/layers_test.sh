#!/usr/bin/env bash
# Each layer includes only its own headers and those of the layers below it, always by the
# layer-prefixed path, so that a crossing shows in the code and fails here.
# Usage: layers_test.sh SOURCE_ROOT
set -euo pipefail
src=$1/src

declare -A may_include=(
  [model]="model"
  [reports]="model reports"
  [document]="model reports document"
  [script]="model reports document script"
  [ui]="model reports document script ui"
  [app]="model reports document script ui app"
  [cli]="model reports document script cli"
  [python]="model reports document script"
)
# Headers the build generates rather than a layer owns.
generated='^(ardix_version\.h)$'

faults=0
for layer in "${!may_include[@]}"; do
  while IFS=: read -r file line include; do
    [[ $include =~ \"([^\"]+)\" ]] # in the shell itself: a command for each of hundreds of lines is slow
    header=${BASH_REMATCH[1]}
    owner=${header%%/*}
    if [[ $header != */* ]]; then
      [[ $header =~ $generated ]] && continue
      echo "$file:$line: \"$header\" lacks its layer's folder"
    elif [[ " ${may_include[$layer]} " != *" $owner "* ]]; then
      echo "$file:$line: the $layer layer may not include \"$header\""
    else
      continue
    fi
    faults=$((faults + 1))
  done < <(grep -rnE '^\s*#\s*include\s+"' "$src/$layer" --include='*.h' --include='*.cpp' || true)
done
((faults == 0))
