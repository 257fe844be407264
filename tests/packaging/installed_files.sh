# The packages of Ardix, and the files each installs relative to its prefix (the Python module's
# folder depends on the prefix, so it is looked for apart).
# Usage: source installed_files.sh; ardix_packages; installed_files APP_ID PACKAGE
ardix_packages() {
  printf '%s\n' ardix-cli ardix python3-ardix
}
installed_files() {
  local app_id=$1 package=$2 size
  case $package in
    ardix-cli)
      printf '%s\n' \
        bin/ardix-cli \
        share/man/man1/ardix-cli.1.gz \
        share/bash-completion/completions/ardix-cli \
        share/doc/ardix-cli/cli.md
      ;;
    ardix)
      printf '%s\n' \
        bin/ardix \
        share/ardix/Ardix_User_Information.pdf \
        share/ardix/translations/ardix_es.qm \
        "share/applications/$app_id.desktop" \
        "share/metainfo/$app_id.metainfo.xml" \
        "share/mime/packages/$app_id.xml" \
        "share/icons/hicolor/scalable/apps/$app_id.svg" \
        share/icons/hicolor/scalable/mimetypes/application-x-ardix-description.svg \
        share/man/man1/ardix.1.gz
      for size in 16 32 48 64 128 256; do
        echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
      done
      ;;
    python3-ardix) echo share/doc/python3-ardix/python.md ;;
  esac
  printf '%s\n' "share/doc/$package/copyright" "share/doc/$package/changelog.gz"
}
