#!/usr/bin/env bash
# Runs spelling_test.lua in a headless Neovim against the server given, with the README's own
# Neovim setup as its init.lua (read from the README, so that the two cannot part), in a
# scratch folder with a small word list of its own in place of the README's list; the test's
# status is Neovim's.
#   tests/neovim/run.sh DICTIONARY_LSP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '%s\n' the fox is quick a brown >"$scratch/list.txt"
# The lua block after the README's "Neovim (" line.
awk '/^Neovim \(/ { on = 1 } on && /^```lua$/ { inside = 1; next } inside && /^```$/ { exit }
  inside { print }' "$here/../../README.md" |
  sed "s|/usr/share/dict/american-english|$scratch/list.txt|" >"$scratch/init.lua"
grep -q 'dictionary-lsp' "$scratch/init.lua" || { echo "no Neovim setup in the README"; exit 1; }
mkdir -p "$scratch/bin"
ln -s "$1" "$scratch/bin/dictionary-lsp"
export PATH=$scratch/bin:$PATH DICTIONARY_SCRATCH=$scratch
export XDG_CONFIG_HOME=$scratch XDG_DATA_HOME=$scratch XDG_STATE_HOME=$scratch
timeout 120 nvim --headless -u "$scratch/init.lua" -i NONE -c "luafile $here/spelling_test.lua"
