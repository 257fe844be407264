#!/usr/bin/env bash
# Ardix against a ReportLab peer (reportlab_rows.py beside this script), each
# writing a one-page report for every row of the same inventory on one core:
# ROWS rows of Greek, of Chinese and of Arabic texts, the two programs started
# alternately ROUNDS times. Prints the medians of processor time (user and
# system, which a busy machine does not stretch) and of wall time per row,
# and Ardix's time over the peer's; the goal is a ratio of at most 1 in every
# script.
# Usage: bench/peer/compare.sh ARDIX_CLI [ROWS] [ROUNDS]
set -euo pipefail
(($# >= 1)) || { sed -n 's/^# Usage: /Usage: /p' "$0" >&2; exit 2; }
cli=$1 rows=${2:-200} rounds=${3:-5}
peer=$(dirname "$0")/reportlab_rows.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

taxonomy='DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1985/HAPP:4///////FC/'
declare -A title authors summary
title[greek]='Φέρουσα τοιχοποιία από οπτόπλινθους'
authors[greek]='Ομάδα αυτοψίας Αθηνών'
summary[greek]='Τετραώροφο κτίριο κατοικιών από οπλισμένο σκυρόδεμα, χυτό επί τόπου, με πλαίσια και πλάκες. Χτίστηκε το 1985 σε αστική περιοχή και έχει ισόγειο καταστημάτων. Οι τοιχοπληρώσεις είναι από οπτόπλινθους και η στέγη είναι επίπεδη.'
title[cjk]='北京的钢筋混凝土住宅楼'
authors[cjk]='北京市建筑调查组'
summary[cjk]='四层现浇钢筋混凝土框架住宅，建于一九八五年，位于城市居住区，底层为商铺。填充墙为烧结砖，楼板为现浇混凝土，屋面为平屋顶。结构延性良好，未见明显裂缝。'
title[arabic]='مبنى سكني من الخرسانة المسلحة'
authors[arabic]='فريق المسح الميداني في عمان'
summary[arabic]='مبنى سكني من أربعة طوابق من الخرسانة المسلحة المصبوبة في الموقع، بإطارات وبلاطات. بني عام ١٩٨٥ في منطقة حضرية وفي طابقه الأرضي محلات تجارية. جدران الملء من الطوب والسقف مستو.'

for script in greek cjk arabic; do
  {
    echo 'taxonomy,title,authors,summary'
    for ((row = 1; row <= rows; row++)); do
      echo "\"$taxonomy\",\"${title[$script]} $row\",\"${authors[$script]}\",\"${summary[$script]}\""
    done
  } >"$work/$script.csv"
done

# Prints "processor_seconds wall_seconds" of one run of the command.
timed() {
  /usr/bin/time -f '%U %S %e' -o "$work/time" "$@" >/dev/null 2>&1
  awk '{ print $1 + $2, $3 }' "$work/time"
}

samples=$work/samples
for ((round = 0; round < rounds; round++)); do
  for script in greek cjk arabic; do
    rm -rf "$work/out"
    echo "ardix $script $(timed "$cli" batch --jobs 1 "$work/$script.csv" "$work/out")" >>"$samples"
    rm -rf "$work/out"
    echo "peer $script $(timed /usr/bin/python3 "$peer" "$work/$script.csv" "$work/out")" >>"$samples"
  done
done

median() { awk -v who="$1" -v s="$2" -v f="$3" '$1 == who && $2 == s { print $f }' "$samples" |
  sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf '%d rows a run, medians of %d runs, ms per row (processor / wall):\n' "$rows" "$rounds"
printf '  %-7s %17s %17s %15s\n' script ardix peer 'ardix / peer'
for script in greek cjk arabic; do
  awk -v s="$script" -v n="$rows" -v ac="$(median ardix "$script" 3)" -v aw="$(median ardix "$script" 4)" \
    -v pc="$(median peer "$script" 3)" -v pw="$(median peer "$script" 4)" 'BEGIN {
    printf "  %-7s %7.2f / %7.2f %7.2f / %7.2f %6.2f / %6.2f\n", s, 1000 * ac / n, 1000 * aw / n,
      1000 * pc / n, 1000 * pw / n, ac / pc, aw / pw
  }'
done
