#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop expects:
# both programs, the desktop entry and the AppStream metainfo (validated),
# the icons and the man pages; with --deb also builds the Debian package and
# checks it holds the same files.
# Usage: check_install.sh BUILD_DIR [--deb]
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/usr" >/dev/null
id=example.vantor.Setup
expected=(
  usr/bin/vantor-setup
  usr/bin/vantorctl
  usr/share/applications/$id.desktop
  usr/share/metainfo/$id.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/icons/hicolor/48x48/apps/$id.png
  usr/share/icons/hicolor/256x256/apps/$id.png
  usr/share/man/man1/vantor-setup.1
  usr/share/man/man1/vantorctl.1
  usr/share/vantor-setup/guide/index.html
  usr/share/vantor-setup/guide/guide.css
  usr/share/vantor-setup/guide/en/index.html
  usr/share/vantor-setup/guide/de/index.html
  usr/share/vantor-setup/guide/en/images/test-pad.png
  usr/share/vantor-setup/guide/de/images/test-pad.png
)
for f in "${expected[@]}"; do
  [ -s "$scratch/$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
desktop-file-validate "$scratch/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$scratch/usr/share/metainfo/$id.metainfo.xml"
grep -q "Vantor Setup" "$scratch/usr/share/man/man1/vantorctl.1"
# The guide's folder holds the guide only (no build files).
[ -z "$(find "$scratch/usr/share/vantor-setup/guide" -name '*.cmake' -o -name CMakeFiles -o -name .rendered)" ] ||
  { echo "build files installed with the guide" >&2; exit 1; }
# The desktop entry and the man pages lead to the installed guide.
grep -q "^Exec=vantor-setup --guide\$" "$scratch/usr/share/applications/$id.desktop"
for page in vantor-setup vantorctl; do
  grep -q "share/vantor-setup/guide/index.html" "$scratch/usr/share/man/man1/$page.1"
done

if [ "${2:-}" = "--deb" ]; then
  (cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
  deb="$(ls "$scratch"/*.deb)"
  contents="$(dpkg-deb -c "$deb")"
  for f in "${expected[@]}"; do
    grep -q "\./$f\$" <<<"$contents" || { echo "missing in the package: $f" >&2; exit 1; }
  done
  depends="$(dpkg-deb -f "$deb" Depends)"
  for d in libqt6quick6 qml6-module-qtquick-controls libqt6svg6 qt6-translations-l10n; do
    grep -q "$d" <<<"$depends" || { echo "the package does not depend on $d: $depends" >&2; exit 1; }
  done
fi
echo "install check passed"
