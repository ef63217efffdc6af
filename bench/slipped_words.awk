# Misspellings and text made from a word list by a seeded generator, so that every run reads the
# same bytes: each misspelling is a word of the list of four letters or more with one typing
# slip (two letters swapped, a letter left out or doubled, a neighbouring key on QWERTY), and
# the text is such words in lines of twelve, one in twenty slipped.
#   awk -v make=misspellings -v count=N -f bench/slipped_words.awk LIST   N misspellings
#   awk -v make=text -v bytes=B -f bench/slipped_words.awk LIST           lines up to B bytes
#   awk -v make=text -v lines=L -f bench/slipped_words.awk LIST           L lines
BEGIN { srand(20261224); rows = "qwertyuiop asdfghjkl zxcvbnm" }
# A letter's neighbour: the key beside it in its row.
function neighbour(c,   i, r) {
  i = index(rows, c)
  r = substr(rows, i + 1, 1)
  return (r == " " || r == "") ? substr(rows, i - 1, 1) : r
}
function slipped(w,   n, k, kind) {
  n = length(w); k = 1 + int(rand() * n); kind = int(rand() * 4)
  if (kind == 0 && n > 1 && k < n) return substr(w, 1, k - 1) substr(w, k + 1, 1) substr(w, k, 1) substr(w, k + 2)
  if (kind == 1 && n > 2) return substr(w, 1, k - 1) substr(w, k + 1)
  if (kind == 2) return substr(w, 1, k) substr(w, k)
  return substr(w, 1, k - 1) neighbour(substr(w, k, 1)) substr(w, k + 1)
}
/^[a-z]+$/ && length($0) > 3 { words[count_of_words++] = $0 }
END {
  if (make == "misspellings") {
    for (q = 0; q < count; ++q) print slipped(words[int(rand() * count_of_words)])
    exit
  }
  made = 0
  while ((bytes > 0 && written < bytes) || (lines > 0 && made < lines)) {
    line = ""
    for (k = 0; k < 12; ++k) {
      w = words[int(rand() * count_of_words)]
      if (rand() < 0.05) w = slipped(w)
      line = line (k ? " " : "") w
    }
    print line; written += length(line) + 1; ++made
  }
}
