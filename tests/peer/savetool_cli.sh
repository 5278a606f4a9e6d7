#!/usr/bin/env bash
# savetool's command line: new -> dump -> write gives the same file back;
# a bad file or bad JSON is refused with exit 1 and the reason.
set -euo pipefail
tool=$1
dir=$2
shared_text_save=$3
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir"

fail() { echo "FAIL: $*" >&2; exit 1; }

"$tool" new a.save
"$tool" dump a.save > a.json
grep -q '"gold": 500' a.json || fail "new record has no 500 gold"
grep -q '"stepList"' a.json && fail "a new record has no rooms"
"$tool" write a.json b.save
cmp a.save b.save || fail "dump then write changed the file"

printf 'not a save' > bad.save
set +e
"$tool" dump bad.save > out.txt 2> err.txt
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "dump of a bad file exited $rc"
grep -q "not an NRBF stream" err.txt || fail "no reason given: $(cat err.txt)"
[ -s out.txt ] && fail "dump of a bad file printed a record"

sed 's/"gold": 500/"gold": "lots"/' a.json > wrong.json
set +e
"$tool" write wrong.json c.save 2> err.txt
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "write of bad JSON exited $rc"
grep -q "walletData.gold" err.txt || fail "the bad member is not named: $(cat err.txt)"
[ -e c.save ] && fail "a file was written from bad JSON"
# JSON nested far deeper than a save is refused before it is parsed.
{ head -c 200000 /dev/zero | tr '\0' '['; head -c 200000 /dev/zero | tr '\0' ']'; } > deep.json
set +e
"$tool" write deep.json d.save 2> err.txt
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "write of deeply nested JSON exited $rc"
grep -q "nested deeper than 64" err.txt || fail "no reason given for deep JSON: $(cat err.txt)"
[ -e d.save ] && fail "a file was written from deep JSON"

# A small file that would copy one long text thousands of times is refused.
"$tool" dump "$shared_text_save" > /dev/null 2> err.txt && fail "dump accepted the shared-text save"
grep -q "bytes of memory" err.txt || fail "no reason given for the shared-text save: $(cat err.txt)"
echo "savetool command line OK"
