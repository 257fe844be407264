# The files every installation of Ardix holds, relative to its prefix.
# Usage: source installed_files.sh; installed_files APP_ID
installed_files() {
  local app_id=$1 size
  printf '%s\n' \
    bin/ardix \
    bin/ardix-cli \
    share/ardix/Ardix_User_Information.pdf \
    share/ardix/translations/ardix_es.qm \
    "share/applications/$app_id.desktop" \
    "share/metainfo/$app_id.metainfo.xml" \
    "share/mime/packages/$app_id.xml" \
    "share/icons/hicolor/scalable/apps/$app_id.svg" \
    share/man/man1/ardix.1.gz \
    share/man/man1/ardix-cli.1.gz \
    share/bash-completion/completions/ardix-cli \
    share/doc/ardix/copyright \
    share/doc/ardix/changelog.gz
  for size in 16 32 48 64 128 256; do
    echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  done
}
