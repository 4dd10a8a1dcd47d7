#!/bin/sh
# Fails when a translatable text of the sources has no text in the catalogue
# (a new or changed English text that nobody translated yet), listing them.
# Usage: check_catalogue.sh LUPDATE SOURCE_DIR CATALOGUE.ts
set -eu
lupdate=$1
source_dir=$2
catalogue=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$catalogue" "$work/check.ts"
"$lupdate" -silent -no-obsolete -locations none -extensions cpp,qml \
  "$source_dir/qml" "$source_dir/src" -ts "$work/check.ts" >"$work/lupdate.log" 2>&1 || {
  cat "$work/lupdate.log"
  exit 1
}
missing=$(grep -c 'type="unfinished"' "$work/check.ts" || true)
if [ "$missing" -ne 0 ]; then
  echo "$missing text(s) without a translation in $(basename "$catalogue"):"
  grep -B1 'type="unfinished"' "$work/check.ts" | grep '<source>' | sed 's/^ */  /'
  echo "Run: cmake --build --preset default --target update_translations, then translate them."
  exit 1
fi
echo "every text of the sources has a translation in $(basename "$catalogue")"
