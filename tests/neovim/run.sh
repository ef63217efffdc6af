#!/usr/bin/env bash
# Runs spelling_test.lua in a headless Neovim against the server given, in a scratch folder with
# a small word list of its own; the test's status is Neovim's.
#   tests/neovim/run.sh DICTIONARY_LSP
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '%s\n' the fox is quick a brown >"$scratch/list.txt"
export DICTIONARY_LSP=$1 DICTIONARY_LIST=$scratch/list.txt DICTIONARY_SCRATCH=$scratch
export XDG_CONFIG_HOME=$scratch XDG_DATA_HOME=$scratch XDG_STATE_HOME=$scratch
timeout 120 nvim --headless -u NONE -i NONE -c "luafile $(dirname "$0")/spelling_test.lua"
