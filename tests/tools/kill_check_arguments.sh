#!/bin/sh
# The kill harness refuses what it does not know: each argument list below
# must print the usage and end with status 2 before any run starts; --help
# prints the usage and ends with 0.
tool="$1"
failed=0
while IFS= read -r args; do
  out=$(eval "\"$tool\" $args" 2>&1)
  status=$?
  case "$out" in
    *"usage: prefs_kill_check"*) said=yes ;;
    *) said=no ;;
  esac
  if [ "$status" -ne 2 ] || [ "$said" != yes ]; then
    echo "prefs_kill_check $args: status $status, usage shown: $said"
    echo "$out" | head -3
    failed=1
  fi
done <<'LIST'
--run 1000
--runs
--runs 0
--runs 1x
--runs ' 5'
--max-ms -5
--seed 1 --bogus 2
--dir ''
stray
LIST
out=$("$tool" --help)
status=$?
case "$out" in
  *"usage: prefs_kill_check"*) ;;
  *) echo "--help shows no usage"; failed=1 ;;
esac
[ "$status" -eq 0 ] || { echo "--help: status $status"; failed=1; }
exit $failed
