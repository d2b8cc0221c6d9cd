#!/bin/sh
# The Debian packages as a host vendor meets them. They are made from this build tree, checked
# with lintian, unpacked into a temporary root (no root rights), and then:
#  - lintian reports no error and no warning on any of them;
#  - the library package holds the library by its soname and the help file under /usr/share, and
#    nothing a host does not need (no header, no tool, no Qt test library among its needs);
#  - the minimal host in the installed header's comment and the complete host of the hosting
#    guide are built with nothing but `pkg-config --cflags --libs ftbmodule` (and -fPIC, which
#    Qt asks of every program) and run against the installed library from a start screen the
#    module does not own, so each interview ends by itself: they must print that exit screen and
#    a successful release, which saved the return (kept as .BAK before); the guide's host runs
#    two interviews in one process;
#  - the installed ftb-host finds the installed library by itself, ftbfile prints its help, and
#    the manual pages read;
#  - no installed program or library carries an RPATH (a path of the build machine).
#
#   deb-install.sh CPACK CPACK_CONFIG CXX GUIDE
set -eu
cpack=$1
config=$2
cxx=$3
guide=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset FTB_KEY_SOURCE

"$cpack" -G DEB --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not make the packages"; }
package() {  # the one .deb of package $1
  set -- "$work"/out/"$1"_*.deb
  [ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single $1 package"
  echo "$1"
}
lib=$(package libftbmodule1)
dev=$(package libftbmodule-dev)
tools=$(package ftbmodule-tools)
[ "$(find "$work/out" -maxdepth 1 -name '*.deb' | wc -l)" -eq 3 ] || fail "cpack made other packages"
for deb in "$lib" "$dev" "$tools"; do
  echo "== $(basename "$deb")"
  dpkg-deb -c "$deb"
done

# lintian: errors and warnings fail; the informational tags are shown.
for deb in "$lib" "$dev" "$tools"; do
  lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian on $(basename "$deb")"; }
  echo "lintian $(basename "$deb"): $(grep -c '^[EW]:' "$work/lintian.log" || true) errors and warnings"
  grep '^I:' "$work/lintian.log" || true
done

depends=$(dpkg-deb -f "$lib" Depends)
for needed in libqt6widgets6 libssl3 libstdc++6; do
  case "$depends" in *"$needed"*) ;; *) fail "the library's Depends lacks $needed: $depends" ;; esac
done
case "$depends" in *libqt6test*) fail "the library needs Qt's test library: $depends" ;; esac
case "$(dpkg-deb -f "$dev" Depends)" in *"libftbmodule1 (= "*) ;; *) fail "the -dev package does not depend on the library" ;; esac
case "$(dpkg-deb -f "$tools" Depends)" in *"libftbmodule1 (= "*) ;; *) fail "the tools do not depend on the library" ;; esac
if dpkg-deb -c "$lib" | grep -E 'include/|bin/|\.pc$|libftbmodule\.so$'; then
  fail "the library package holds what only a build or a test needs"
fi

root=$work/root
for deb in "$lib" "$dev" "$tools"; do dpkg-deb -x "$deb" "$root"; done
pc=$(find "$root" -name ftbmodule.pc)
[ -n "$pc" ] || fail "the packages hold no ftbmodule.pc"
PKG_CONFIG_PATH=$(dirname "$pc")${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}
export PKG_CONFIG_PATH
unset PKG_CONFIG_SYSROOT_DIR
libdir=$(pkg-config --variable=libdir ftbmodule)
includedir=$(pkg-config --variable=includedir ftbmodule)
module=$(pkg-config --variable=module ftbmodule)
case "$(cd "$libdir" && pwd -P)" in "$(cd "$root" && pwd -P)"/*) ;;
  *) fail "pkg-config's libdir $libdir is not inside the unpacked root" ;; esac
[ -f "$module" ] || fail "no library at pkg-config's module path $module"
[ "$(basename "$module")" = libftbmodule.so.1 ] || fail "the module path is not the soname: $module"
readelf -d "$module" | grep -q 'SONAME.*\[libftbmodule\.so\.1\]' || fail "the library's soname"
[ -s "$root/usr/share/ftbmodule/FTB2002.HLP" ] || fail "no help file in /usr/share/ftbmodule"
if find "$libdir" -name '*.HLP' | grep .; then fail "a help file in the library folder"; fi

for file in "$root"/usr/bin/ftbfile "$root"/usr/bin/ftb-host; do
  [ -x "$file" ] || fail "$file is not an installed program"
done
for file in "$module" "$root"/usr/bin/ftbfile "$root"/usr/bin/ftb-host; do
  [ -f "$file" ] || fail "$file is not installed"
  if readelf -d "$file" | grep -E 'RPATH|RUNPATH'; then fail "$file carries an RPATH"; fi
done

build() {  # build SOURCE PROGRAM: as a vendor does, with pkg-config's flags
  # shellcheck disable=SC2046 # the flags are words
  "$cxx" -fPIC -Wall -Wextra -Werror -o "$2" "$1" $(pkg-config --cflags --libs ftbmodule) ||
    fail "$1 does not build with pkg-config's flags"
}
run=$work/run
mkdir "$run"
printf '876543210\n' >"$work/key"
"$root/usr/bin/ftbfile" new "$run/RETURN.TAX" --key-fd 3 3<"$work/key" || fail "installed ftbfile new"

# The minimal host: the code lines of the header's comment after "Minimal host", up to its end.
sed -n '/^ \* Minimal host/,/^ \*\//{/^ \* Minimal host/d;/^ \*\//d;s/^ \*//;p;}' \
  "$includedir/ftbmodule.h" >"$work/minimal.cpp"
grep -q 'int main' "$work/minimal.cpp" || fail "no minimal host in the installed header"
build "$work/minimal.cpp" "$work/minimal"
cp "$run/RETURN.TAX" "$work/made.TAX"
output=$(cd "$run" && LD_LIBRARY_PATH=$libdir "$work/minimal" 8001) ||
  fail "the minimal host failed: $output"
echo "minimal host: $output"
[ "$output" = "exit screen 8001, saved 1" ] || fail "the minimal host printed: $output"
cmp -s "$run/RETURN.BAK" "$work/made.TAX" || fail "the release kept no .BAK of the return it saved"

# The complete host of the guide: two interviews in one process, then one on a missing return.
sh "$(dirname "$0")/../tools/guide-code.sh" "$guide" cpp >"$work/host.cpp"
grep -q 'int main' "$work/host.cpp" || fail "no complete host in $guide"
build "$work/host.cpp" "$work/host"
output=$(LD_LIBRARY_PATH=$libdir "$work/host" "$run/RETURN.TAX" 8001 8001 <"$work/key") ||
  fail "the guide's host failed: $output"
echo "guide's host: $output"
[ "$output" = "interview 1: left at screen 8001, saved
interview 2: left at screen 8001, saved" ] || fail "the guide's host printed: $output"
"$root/usr/bin/ftbfile" dump "$run/RETURN.TAX" --key - <"$work/key" >/dev/null ||
  fail "the saved return does not read"
set +e
output=$(LD_LIBRARY_PATH=$libdir "$work/host" "$run/MISSING.TAX" 8001 <"$work/key")
code=$?
set -e
echo "guide's host on a missing return: $output"
[ "$code" -eq 1 ] || fail "the guide's host exited $code on a missing return"
case "$output" in "interview 1: not run: Cannot open file \"$run/MISSING.TAX\"."*) ;;
  *) fail "the guide's host did not report the start-up error: $output" ;; esac
[ ! -e "$run/MISSING.TAX" ] || fail "a return was written for the missing one"

output=$("$root/usr/bin/ftb-host" --file "$run/HOST.TAX" --screen 8001 --key-fd 3 3<"$work/key") ||
  fail "installed ftb-host failed: $output"
echo "ftb-host: $output"
case "$output" in *"exit screen 8001, saved OK"*) ;; *) fail "ftb-host printed: $output" ;; esac

"$root/usr/bin/ftbfile" --help | grep -q '^Usage: ftbfile' || fail "ftbfile --help"

for tool in ftbfile ftb-host; do
  page=$root/usr/share/man/man1/$tool.1.gz
  gzip -dc "$page" | grep -q '^\.TH' || fail "$page is not a troff manual page"
  if command -v man >/dev/null 2>&1; then
    MANPAGER=cat PAGER=cat man -l "$page" 2>/dev/null | grep -q -- "--help" ||
      fail "man -l $page shows no options"
  fi
done
for tool in ftbfile ftb-host; do
  gzip -dc "$root/usr/share/man/man1/$tool.1.gz" | grep -q 'process list' ||
    fail "$tool's manual page does not warn about a key source on the command line"
done
echo "package: all checks passed"
