#!/usr/bin/env bash
# Each layer includes only its own headers and those of the layers below it, always by the
# layer-prefixed path, so that a crossing shows in the code and fails here.
# Usage: layers_test.sh SOURCE_ROOT
set -euo pipefail
src=$1/src

# The reports are a stack of their own, each folder a layer: the layers above may include any of them.
photo_and_files="model reports/photo reports/files"
pdf_and_below="$photo_and_files reports/layout reports/pdf"
declare -A may_include=(
  [model]="model"
  [reports/photo]="model reports/photo"
  [reports/files]="model reports/files"
  [reports/layout]="$photo_and_files reports/layout"
  [reports/pdf]="$pdf_and_below"
  [reports/typology]="$pdf_and_below reports/typology"
  [reports/inventory]="$pdf_and_below reports/inventory"
  [reports/user_guide]="$pdf_and_below reports/user_guide"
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
    if [[ $header == reports/*/* ]]; then
      folder=${header#reports/}
      owner=reports/${folder%%/*}
    fi
    if [[ $header != */* ]]; then
      [[ $header =~ $generated ]] && continue
      echo "$file:$line: \"$header\" lacks its layer's folder"
    elif [[ " ${may_include[$layer]} " != *" $owner "* && ! ($owner == reports/* && " ${may_include[$layer]} " == *" reports "*) ]]; then
      echo "$file:$line: the $layer layer may not include \"$header\""
    else
      continue
    fi
    faults=$((faults + 1))
  done < <(grep -rnE '^\s*#\s*include\s+"' "$src/$layer" --include='*.h' --include='*.cpp' || true)
done

# A folder of sources that no layer names would be checked by nothing above.
while IFS= read -r folder; do
  folder=${folder#"$src/"}
  layer=$folder
  while [[ -z ${may_include[$layer]+known} && $layer == */* ]]; do layer=${layer%/*}; done
  if [[ -z ${may_include[$layer]+known} ]]; then
    echo "src/$folder: a folder of sources that is no layer"
    faults=$((faults + 1))
  fi
done < <(find "$src" -mindepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%h\n' | sort -u)
((faults == 0))
