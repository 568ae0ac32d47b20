#!/usr/bin/env bash
# scripts/setup.sh with every package missing, run as a user without root: without sudo it must
# print the install line to run as root and fail; with sudo, apt-get must get a non-interactive
# front end through sudo. Commands are faked on a private PATH; nothing is installed.
set -u
setup="$1/scripts/setup.sh"
bash_bin="$(command -v bash)"
# Without its own folder the script would plant its fakes at the root of the system's: stop.
work="$(mktemp -d)" && [ -d "$work" ] || { echo "FAIL: no temporary folder (is TMPDIR a folder?)"; exit 1; }
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in dirname grep cat env; do ln -s "$(command -v $tool)" "$work/bin/$tool"; done
printf '#!%s\nexit 1\n' "$bash_bin" > "$work/bin/dpkg-query"        # nothing installed
printf '#!%s\necho 1000\n' "$bash_bin" > "$work/bin/id"              # not root
chmod +x "$work/bin/"*
fail=0

out="$(PATH="$work/bin" "$bash_bin" "$setup" "$work/build" 2>&1)"; status=$?
[ "$status" -ne 0 ] || { echo "FAIL: exit status 0 without sudo"; fail=1; }
grep -q "^  apt-get update && apt-get install -y --no-install-recommends cmake ninja-build g++ " \
    <<<"$out" || { echo "FAIL: no install line without sudo:"; echo "$out"; fail=1; }
grep -qi "command not found" <<<"$out" && { echo "FAIL: $out"; fail=1; }

# A sudo that records how it was called and refuses, so the script stops there.
printf '#!%s\necho "$*" >> "%s/sudo.log"\nexit 1\n' "$bash_bin" "$work" > "$work/bin/sudo"
chmod +x "$work/bin/sudo"
PATH="$work/bin" "$bash_bin" "$setup" "$work/build" > /dev/null 2>&1 && { echo "FAIL: sudo refused yet exit 0"; fail=1; }
grep -q "^env DEBIAN_FRONTEND=noninteractive apt-get update" "$work/sudo.log" 2>/dev/null \
    || { echo "FAIL: sudo called as: $(cat "$work/sudo.log" 2>/dev/null)"; fail=1; }

[ "$fail" -eq 0 ] && echo "setup.sh: install line without sudo, non-interactive apt-get through sudo"
exit "$fail"
