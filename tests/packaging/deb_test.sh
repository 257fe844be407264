#!/usr/bin/env bash
# Makes the Debian packages from the build and inspects each: its control fields, its files, its
# debug symbols apart; then runs ardix-cli from its own package unpacked alone (nothing is
# installed on the machine).
# Usage: deb_test.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/check.sh"
source "$here/installed_files.sh"
build=$1 app_id=$2 version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
arch=$(dpkg --print-architecture)
deb_of() { echo "$work/${1}_${version}_$arch.deb"; }

# The package names of a control field, one a line, without their versions.
package_names() {
  dpkg-deb -f "$(deb_of "$1")" "$2" | sed 's/ *([^)]*)//g; s/, */\n/g'
}
# Package, control field, the names it must hold (libhpdf's and libpango's bear their library
# versions, so names are matched at their start).
field_cases=(
  "ardix-cli|Depends|libc6 libstdc++6 libqt6core6 libhpdf libjpeg62-turbo libpango libcairo2"
  "ardix-cli|Recommends|fonts-liberation2 fonts-dejavu-core fonts-noto-core fonts-noto-cjk fonts-wqy-microhei"
  "ardix|Depends|libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6"
  "ardix|Recommends|ardix-cli xdg-utils fonts-crosextra-carlito fonts-wine fonts-liberation2 qt6-translations-l10n"
  "python3-ardix|Depends|python3 libc6 libstdc++6"
  "python3-ardix|Suggests|python3-pandas python3-dask"
)
for case in "${field_cases[@]}"; do
  IFS='|' read -r package field wanted <<<"$case"
  [ -f "$(deb_of "$package")" ] || { fail "no package $package among: $(ls "$work")"; continue; }
  names=$(package_names "$package" "$field")
  for name in $wanted; do
    grep -q "^$name" <<<"$names" || fail "$package: $field names no $name: $names"
  done
done
# The command-line program needs nothing of the window program, nor of a window system.
for name in ardix libqt6widgets6 libqt6svg6 libqt6gui6; do
  ! grep -qx "$name" <<<"$(package_names ardix-cli Depends)" || fail "ardix-cli depends on $name"
done
# The module is built for one python3: the one it names.
python=$(/usr/bin/python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')
grep -qF "python3 (>= $python~)" <<<"$(dpkg-deb -f "$(deb_of python3-ardix)" Depends)" ||
  fail "python3-ardix does not depend on python3 $python: $(dpkg-deb -f "$(deb_of python3-ardix)" Depends)"

for package in $(ardix_packages); do
  deb=$(deb_of "$package")
  [ -f "$deb" ] || continue
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$package: version $(dpkg-deb -f "$deb" Version)"
  contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
  while read -r file; do
    grep -qxF "./usr/$file" <<<"$contents" || fail "$package: not in the package: /usr/$file"
  done < <(installed_files "$app_id" "$package")
  # Its debug symbols are in a package of their own, by build id.
  symbols=$work/$package-dbgsym_${version}_$arch.ddeb
  [ -f "$symbols" ] || { fail "no debug symbols package for $package among: $(ls "$work")"; continue; }
  grep -q '/usr/lib/debug/\.build-id/.*\.debug$' <<<"$(dpkg-deb -c "$symbols")" || fail "$package-dbgsym holds no symbols"
done
grep -qE '/usr/lib/python3[^/]*/dist-packages/ardix/_ardix\..*\.so$' <<<"$(dpkg-deb -c "$(deb_of python3-ardix)")" ||
  fail "python3-ardix holds no extension module"

# ardix-cli from its own package, stripped, runs without the others.
dpkg-deb -x "$(deb_of ardix-cli)" "$work/root"
cli=$work/root/usr/bin/ardix-cli
[ "$("$cli" --version)" = "ardix-cli $version" ] || fail "the packaged ardix-cli --version"
[ "$(echo 'DX/CR//DY/CR///////////' | "$cli" check -)" = "1: ok" ] || fail "the packaged ardix-cli check"
! grep -q '\.debug_info' <<<"$(readelf -S "$cli")" || fail "the packaged ardix-cli keeps its debug information"

finish
