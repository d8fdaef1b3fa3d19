#!/usr/bin/env bash
# Checks the .deb's control fields and that it holds exactly the game, its menu entry, icons,
# AppStream entry, manual page, README, copyright and changelog, where a Debian system looks for them.
set -euo pipefail
out=$1 version=$2 appstream_id=$3

debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one .deb in $out, found: ${debs[*]}"; exit 1; }
deb=${debs[0]}
status=0

field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
  local got; got=$(field "$1")
  if [ "$got" != "$2" ]; then echo "$1: expected '$2', got '$got'"; status=1; fi
}
expect_field Package velnor
expect_field Version "$version"
expect_field Section games
expect_field Architecture "$(dpkg --print-architecture)"
expect_field Maintainer "Tarvel <tarvel@velnor.example>"
expect_field Recommends qt6-wayland

# dpkg-shlibdeps must have found the libraries the executable links; those loaded on demand and Qt's Russian texts are named.
depends=$(field Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6charts6 libsqlite3-0 libfontconfig1 qt6-translations-l10n; do
  case "$depends" in
    *"$lib "*|*"$lib,"*|*"$lib") ;;
    *) echo "Depends lacks $lib: $depends"; status=1 ;;
  esac
done

expected=$(sort <<LIST
./usr/games/velnor
./usr/share/applications/velnor.desktop
./usr/share/doc/velnor/README.md
./usr/share/doc/velnor/changelog.gz
./usr/share/doc/velnor/copyright
./usr/share/icons/hicolor/256x256/apps/velnor.png
./usr/share/icons/hicolor/48x48/apps/velnor.png
./usr/share/icons/hicolor/scalable/apps/velnor.svg
./usr/share/man/man6/velnor.6.gz
./usr/share/metainfo/$appstream_id.metainfo.xml
LIST
)
# The statistics and sound modules: in the game's private folder under usr/lib (with or
# without the multiarch folder, as the install prefix gives it), where the game looks from usr/bin.
for name in statistics sound; do
  module=$(dpkg-deb --contents "$deb" | awk -v name="$name" '$6 ~ "^\\./usr/lib/([^/]+/)?velnor/plugins/velnor-" name "\\.so$" { print $1, $6 }')
  case "$module" in
    "-rw-r--r-- "*) ;;
    "") echo "the $name module is not in usr/lib/…/velnor/"; status=1 ;;
    *) echo "the $name module is installed as: $module"; status=1 ;;
  esac
done

# Regular files only (the mode column starts with "-"); the path is the sixth column.
actual=$(dpkg-deb --contents "$deb" | awk '$1 ~ /^-/ { print $6 }' | grep -v -E '/velnor-(statistics|sound)\.so$' | sort)
if [ "$actual" != "$expected" ]; then
  echo "files in $deb differ from the expected list:"
  diff <(echo "$expected") <(echo "$actual") || true
  status=1
fi

modes=$(dpkg-deb --contents "$deb" | awk '$6 == "./usr/games/velnor" { print $1 }')
[ "$modes" = "-rwxr-xr-x" ] || { echo "usr/games/velnor has mode $modes"; status=1; }

# The packaged changelog's latest entry is this version's.
logged=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/velnor/changelog.gz | gzip -dc |
         dpkg-parsechangelog -l - -S Version)
[ "$logged" = "$version" ] || { echo "changelog.gz's latest entry is for version '$logged', not $version"; status=1; }

# The theme finds an icon by its folder's size, so each PNG must really be that size.
for size in 48 256; do
  kind=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/icons/hicolor/${size}x${size}/apps/velnor.png" | file -b -)
  case "$kind" in
    "PNG image data, $size x $size,"*) ;;
    *) echo "the ${size}x${size} icon is: $kind"; status=1 ;;
  esac
done

exit $status
