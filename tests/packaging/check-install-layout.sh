#!/usr/bin/env bash
# Installs the build tree under a temporary root with the /usr prefix, as the .deb does, and with
# /usr/local, as a source install does: the game goes to games/ and bin/ respectively, and in both
# the menu entry's Exec finds it on the PATH that Debian gives users' sessions (/etc/login.defs).
set -euo pipefail
cmake=$1 tree=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
user_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs)
[ -n "$user_path" ] || user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
status=0

check() {
  local prefix=$1 expected=$2 root=$work/root${1//\//_}
  DESTDIR=$root "$cmake" --install "$tree" --prefix "$prefix" >"$work/log" 2>&1 || { cat "$work/log"; status=1; return; }
  if [ ! -x "$root$expected" ]; then
    echo "prefix $prefix: no executable $expected; installed:"; (cd "$root" && find . -type f | sort); status=1; return
  fi
  local found
  mapfile -t found < <(cd "$root" && find . -type f -name velnor | sed 's/^\.//')
  [ ${#found[@]} -eq 1 ] || { echo "prefix $prefix: the game was installed ${#found[@]} times: ${found[*]}"; status=1; }

  local desktop=$root$prefix/share/applications/velnor.desktop exec resolved= dir dirs
  exec=$(sed -n 's/^Exec=//p' "$desktop" | cut -d' ' -f1)
  case "$exec" in
    /*) [ -x "$root$exec" ] && resolved=$exec ;;
    *) IFS=: read -ra dirs <<<"$user_path"
       for dir in "${dirs[@]}"; do
         if [ -x "$root$dir/$exec" ]; then resolved=$dir/$exec; break; fi
       done ;;
  esac
  if [ "$resolved" != "$expected" ]; then
    echo "prefix $prefix: Exec=$exec finds '${resolved:-nothing}' on PATH $user_path, not $expected"; status=1
  else
    echo "prefix $prefix: $expected, found by the menu entry's Exec=$exec"
  fi
}

check /usr /usr/games/velnor
check /usr/local /usr/local/bin/velnor
exit $status
