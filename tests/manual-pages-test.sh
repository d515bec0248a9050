#!/usr/bin/env bash
# The manual pages as built: each one formats without a complaint from
# groff, has the NAME line that man's index (mandb) reads, and the pages of
# prepocet-batch in both languages list exactly the options that the
# program's --help lists, so that an option added to the program and not to
# the Czech page, or left in the page after leaving the program, fails here.
# Usage: manual-pages-test.sh MAN_FOLDER PREPOCET_BATCH
# MAN_FOLDER holds man1/ and cs/man1/, as share/man does.
set -euo pipefail

pages=$1
batch=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# The page as a terminal shows it, lines not broken before 200 columns.
render() {
    MANWIDTH=200 LC_ALL=C.UTF-8 man --warnings=w -E UTF-8 -l "$1"
}

for page in man1/Prepocet.1.gz man1/prepocet-batch.1.gz cs/man1/Prepocet.1.gz \
    cs/man1/prepocet-batch.1.gz; do
    file=$pages/$page
    [ -f "$file" ] || fail "no manual page $page"
    gzip -t "$file" || fail "$page is not a whole gzip file"
    render "$file" >"$scratch/page.txt" 2>"$scratch/warnings.txt" || fail "man could not format $page"
    [ ! -s "$scratch/warnings.txt" ] || fail "$page: groff says: $(cat "$scratch/warnings.txt")"
    # mandb files a page under the name and summary of its NAME line.
    name=$(basename "$page" .1.gz)
    whatis=$(lexgrog "$file") || fail "man's index finds no NAME line in $page"
    [[ "$whatis" == *": \"$name - "?* ]] || fail "$page is indexed as $whatis, not as $name"
done

# The options of each line of an option list, as "-i --inverse" or
# "--method": from --help the lines under "Options:" that start with a dash
# after at most ten blanks, from a page the lines of its option section that
# start with a dash after the page's indent.
options_of_help() {
    sed -n '/^Options:$/,/^[^ ]/p' |
        sed -En 's/^ {1,10}(-[A-Za-z0-9], )?(--[a-z0-9-]+).*/\1\2/p' | tr -d ',' | sort
}
options_of_page() {
    local section=$1
    sed -n "/^$section\$/,/^[^ ]/p" |
        sed -En 's/^ {7}(-[A-Za-z0-9], )?(--[a-z0-9-]+).*/\1\2/p' | tr -d ',' | sort
}
"$batch" --help | options_of_help >"$scratch/help-options.txt"
[ "$(wc -l <"$scratch/help-options.txt")" -ge 5 ] ||
    fail "found only these options in --help: $(cat "$scratch/help-options.txt")"
render "$pages/man1/prepocet-batch.1.gz" | options_of_page OPTIONS >"$scratch/en-options.txt"
render "$pages/cs/man1/prepocet-batch.1.gz" | options_of_page VOLBY >"$scratch/cs-options.txt"
for language in en cs; do
    if ! diff -u --label "prepocet-batch --help" --label "the $language page" \
        "$scratch/help-options.txt" "$scratch/$language-options.txt" >&2; then
        fail "the options of prepocet-batch's $language manual page differ from its --help"
    fi
done
# Both pages of prepocet-batch name every method, keep S-JTSK [JTSK03]
# as it is written (Markdown would make a link of it, shown as <...>), and
# break no word at a line's end: not S-JTSK, not a file name. The English
# one is help2man's reading of --help: its tagged paragraphs' terms are
# options, forms of --axes and words, never an example of an angle or a
# column name; its headings are --help's; the exit status stands apart.
# The Czech one does not say that the program speaks only English.
for language in en cs; do
    if [ "$language" = en ]; then page=man1/prepocet-batch.1.gz; else page=cs/man1/prepocet-batch.1.gz; fi
    render "$pages/$page" >"$scratch/page.txt"
    for method in helmert cuzk jtsk03 gku; do
        grep -qw -- "$method" "$scratch/page.txt" || fail "$page does not name the method $method"
    done
    grep -qF 'S-JTSK [JTSK03]' "$scratch/page.txt" || fail "$page does not write S-JTSK [JTSK03]"
    if grep -nE '<[^<>]*:[^<>]*>' "$scratch/page.txt" >&2; then fail "$page shows a link"; fi
    if grep -nE '[[:alpha:]][-‐]$' "$scratch/page.txt" >&2; then fail "$page breaks a word"; fi
done
gzip -dc "$pages/man1/prepocet-batch.1.gz" >"$scratch/en.1"
if awk '/^\.TP/ { getline; print }' "$scratch/en.1" | grep -E '[0-9][.°]|_m\b' >&2; then
    fail "the English page of prepocet-batch takes an example or a column name for a term"
fi
"$batch" --help | sed -n 's/^\([^ ].*\):$/\1/p' | sort >"$scratch/help-headings.txt"
sed -n 's/^\.SS "\(.*\):"$/\1/p' "$scratch/en.1" | sort >"$scratch/en-headings.txt"
comm -13 "$scratch/help-headings.txt" "$scratch/en-headings.txt" >"$scratch/extra-headings.txt"
[ ! -s "$scratch/extra-headings.txt" ] ||
    fail "the English page of prepocet-batch has headings that --help has not: $(cat "$scratch/extra-headings.txt")"
render "$pages/man1/prepocet-batch.1.gz" | grep -qE '^ {0,7}Exit status' ||
    fail "the English page of prepocet-batch runs the exit status into a paragraph"
render "$pages/cs/man1/prepocet-batch.1.gz" >"$scratch/cs-page.txt"
if grep -niE 'zatím anglick|\(anglicky\)|dvě metody|two methods' "$scratch/cs-page.txt" >&2; then
    fail "the Czech page of prepocet-batch says what the program no longer is"
fi
if render "$pages/man1/prepocet-batch.1.gz" | grep -niE 'two methods' >&2; then
    fail "the English page of prepocet-batch says it has two methods"
fi

echo "4 manual pages format cleanly and are indexed; prepocet-batch's list" \
    "$(wc -l <"$scratch/help-options.txt") options in both languages, as --help does," \
    "and its 4 methods, without link or hyphenation artefacts."
