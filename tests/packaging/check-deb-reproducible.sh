#!/usr/bin/env bash
# Builds the game a second time from the same sources in another folder, packs it, and compares the
# .deb byte for byte with the one the tested build tree made. The second tree is kept between runs,
# so only what changed since is rebuilt; the cache options after the folders are the tested tree's.
set -euo pipefail
cmake=$1 cpack=$2 source=$3 tree=$4 out=$5
shift 5

mkdir -p "$tree"
first=("$out"/*.deb)
[ ${#first[@]} -eq 1 ] || { echo "expected one .deb in $out, found: ${first[*]}"; exit 1; }

"$cmake" -S "$source" -B "$tree" -DVELNOR_BUILD_TESTS=OFF -DVELNOR_BUILD_BENCH=OFF "$@" >"$tree.log" 2>&1 &&
  "$cmake" --build "$tree" -j "$(nproc)" >>"$tree.log" 2>&1 || { cat "$tree.log"; exit 1; }
rm -rf "$tree/deb"
"$cpack" --config "$tree/CPackConfig.cmake" -B "$tree/deb" >>"$tree.log" 2>&1 || { cat "$tree.log"; exit 1; }
second=("$tree"/deb/*.deb)

if cmp "${first[0]}" "${second[0]}"; then
  echo "two builds of the same sources gave the same .deb: $(sha256sum "${first[0]}" | cut -d' ' -f1)"
  exit 0
fi
# Show where they differ: the control fields, the file list with times, then each differing file.
echo "the .deb files differ: ${first[0]} and ${second[0]}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in 1 2; do
  deb=${first[0]}; [ $n = 1 ] || deb=${second[0]}
  dpkg-deb --info "$deb" >"$work/info$n"
  dpkg-deb --contents "$deb" >"$work/contents$n"
  dpkg-deb --raw-extract "$deb" "$work/root$n"
done
diff "$work/info1" "$work/info2" || true
diff "$work/contents1" "$work/contents2" || true
diff -r "$work/root1" "$work/root2" || true
exit 1
