#!/usr/bin/env bash
# How `lindram configure` saves a configuration, through the real program: a symbolic link stays
# a link and the file it leads to gets the text, a file the user may not write is refused with
# the reason, a new file has 0666 less the umask, and TERM, INT or HUP at any moment of a run
# that saves again and again leaves the configuration and the driver's working file whole (the
# old or the new text) and no temporary file of either behind.
set -euo pipefail
program="$1"
release="$2"
unset TARVO_ENGINE_FAIL
# shellcheck source=tests/host/cli_test_lib.sh
source "$(dirname "$0")/cli_test_lib.sh"
export LINDRAM_DRIVE_C="$work/c"

# configure <configuration> <script> <expected exit> <description> [command prefix...]
configure() {
  local config="$1" script="$2" expected="$3" what="$4"
  shift 4
  local status=0
  timeout 60 "$@" "$program" configure "$config" --script "$script" >"$work/out" 2>"$work/err" ||
    status=$?
  if ((status == expected)); then pass; else
    fail "$what: exit $status, not $expected"
    cat "$work/out" "$work/err"
  fi
}
# Here what the program says is looked for in its standard output as well.
says() {  # text, description
  if grep -qF -- "$1" "$work/out" "$work/err"; then pass; else
    fail "$2: no '$1' in the output:"
    cat "$work/out" "$work/err"
  fi
}
mode_of() { stat -c %a "$1"; }

printf 'choose 1012 0\nclick 1\n' >gamma0.txt
printf 'choose 1012 1\nclick 1\n' >gamma1.txt

# The texts a save can leave: the configuration and the working file with gamma 0 and with 1.
configure plain.cfg gamma0.txt 0 "gamma 0"
cp plain.cfg config0
configure plain.cfg gamma1.txt 0 "gamma 1"
cp plain.cfg config1
working_file=""
if ((release >= 12)); then
  working_file=$(find "$work/c" -name tarvo42R63R.px_)
  cp "$working_file" working1
  configure plain.cfg gamma0.txt 0 "gamma 0 again"
  cp "$working_file" working0
fi

# Where the configuration is, and its permissions.
mkdir shared own
cp config1 shared/plotter.cfg
chmod 640 shared/plotter.cfg
ln -s ../shared/plotter.cfg own/link.cfg
ln -s "$work/own/link.cfg" own/link2.cfg
ln -s ../shared/later.cfg own/dangling.cfg
for link in own/link.cfg own/link2.cfg; do
  cp config1 shared/plotter.cfg
  configure "$link" gamma0.txt 0 "saved through $link"
  if [[ -L "$link" ]]; then pass; else fail "$link is no longer a link"; fi
  same shared/plotter.cfg config0 "the file $link leads to"
  if [[ "$(mode_of shared/plotter.cfg)" == 640 ]]; then pass; else
    fail "the file $link leads to has mode $(mode_of shared/plotter.cfg), not 640"
  fi
done
configure own/dangling.cfg gamma0.txt 0 "a link to no file yet"
if [[ -L own/dangling.cfg ]]; then pass; else fail "the link to no file yet was replaced"; fi
same shared/later.cfg config0 "the file the link named"
for mask in 022 077 027; do
  rm -f "new$mask.cfg"
  umask "$mask"
  configure "new$mask.cfg" gamma0.txt 0 "a new file under umask $mask"
  umask 022
  expected=$(printf '%o' $((0666 & ~8#$mask)))
  if [[ "$(mode_of "new$mask.cfg")" == "$expected" ]]; then pass; else
    fail "a new file under umask $mask has mode $(mode_of "new$mask.cfg"), not $expected"
  fi
done
if [[ -z "$(find "$work" -name '.*.cfg.*')" ]]; then pass; else
  fail "temporary files left: $(find "$work" -name '.*.cfg.*')"
fi

# A file this user may not write: root may write any (the system says so), so another user
# tries where the test runs as root.
mkdir -m 777 readonly
cp config1 readonly/plotter.cfg
chmod 444 readonly/plotter.cfg
as_user=()
if (($(id -u) == 0)); then
  if command -v setpriv >/dev/null &&
    setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$program"; then
    chmod 755 "$work"
    chown 65534:65534 readonly/plotter.cfg
    mkdir -m 777 "$work/c-nobody"
    as_user=(env "LINDRAM_DRIVE_C=$work/c-nobody" setpriv --reuid=65534 --regid=65534 --clear-groups)
  else
    as_user=(skip)
  fi
fi
if [[ "${as_user[*]-}" == skip ]]; then
  echo "skipped: the read-only configuration (no other user to run as)"
else
  configure readonly/plotter.cfg gamma0.txt 1 "a read-only configuration" "${as_user[@]}"
  says "readonly/plotter.cfg: cannot write: Permission denied" "a read-only configuration"
  same readonly/plotter.cfg config1 "the read-only configuration"
fi

# Stops at random moments of runs that save again and again, five at a time on files of their
# own (and one working file), each after 0.15 to 0.65 s, past the start-up, into the saves.
{
  for ((i = 0; i < 40; ++i)); do
    printf 'choose 1012 0\nclick 1\nreopen\nchoose 1012 1\nclick 1\nreopen\n'
  done
} >many.txt
# A job started in the background of a script ignores INT unless told otherwise.
default_int=()
signals=(TERM HUP)
if env --default-signal=INT true 2>/dev/null; then
  default_int=(env --default-signal=INT)
  signals=(TERM INT HUP)
fi
# (The shell's notes of the runs that a signal ended go nowhere.)
for ((round = 0; round < 6; ++round)); do
  pids=()
  for ((k = 0; k < 5; ++k)); do
    cp config1 "killed$k.cfg"
    "${default_int[@]}" "$program" configure "killed$k.cfg" --script many.txt >/dev/null 2>&1 &
    pids+=($!)
  done
  for ((k = 0; k < 5; ++k)); do
    signal=${signals[(round * 5 + k) % ${#signals[@]}]}
    (
      sleep "0.$((15 + RANDOM % 50))"
      kill -s "$signal" "${pids[k]}" 2>/dev/null || true
    ) &
  done
  for ((k = 0; k < 5; ++k)); do
    status=0
    { wait "${pids[k]}"; } 2>/dev/null || status=$?
    case "$status" in
      0 | 129 | 130 | 143) pass ;;
      *) fail "round $round, run $k: exit $status" ;;
    esac
    if cmp -s "killed$k.cfg" config0 || cmp -s "killed$k.cfg" config1; then pass; else
      fail "round $round, run $k: the configuration is neither the old nor the new text"
    fi
  done
  wait
  left=$(find "$work" -maxdepth 1 -name '.killed*.cfg.*')
  if [[ -n "$working_file" ]]; then
    left+=" $(find "$(dirname "$working_file")" -name 'tarvo42R63R.px_.*.new')"
    if cmp -s "$working_file" working0 || cmp -s "$working_file" working1; then pass; else
      fail "round $round: the working file is neither the old nor the new text"
    fi
  fi
  if [[ -z "${left// /}" ]]; then pass; else
    fail "round $round: left behind: $left"
    rm -f $left
  fi
done 2>/dev/null

summary
