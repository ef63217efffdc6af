#!/usr/bin/env bash
# Runs eglot_test.el in a batch Emacs against the server given, with the README's own Eglot setup
# (read from the README, so that the two cannot part), in a scratch folder with a word list of
# its own; the test's status is Emacs's.
#   tests/emacs/run.sh DICTIONARY_LSP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '%s\n' the fox is quick a brown >"$scratch/list.txt"
printf 'Teh fox is quick.\nA brwn fox.\n' >"$scratch/letter.txt"
# The emacs-lisp block after the README's "Emacs (" line.
awk '/^Emacs \(/ { on = 1 } on && /^```emacs-lisp$/ { inside = 1; next } inside && /^```$/ { exit }
  inside { print }' "$here/../../README.md" >"$scratch/setup.el"
grep -q 'dictionary-lsp' "$scratch/setup.el" || { echo "no Eglot setup in the README"; exit 1; }
export HOME=$scratch XDG_DATA_HOME=$scratch
cd "$scratch"
timeout 120 emacs --batch -Q -l "$here/eglot_test.el" "$1" "$scratch/list.txt" \
  "$scratch/letter.txt" "$scratch/setup.el"
