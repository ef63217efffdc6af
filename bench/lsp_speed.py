#!/usr/bin/env python3
"""dictionary-lsp timed as an editor meets it, over the 970,943-line concatenation of
american-english-huge, -large, words and british-english-huge (given as four lists): the
diagnostics of a 10,000-line document after didOpen and after a one-character edit, for prose
(the licence texts of /usr/share/common-licenses, repeated) and for a source file (this
project's C++ sources, repeated); a burst of 1,000 edits, answered once for the last text; a
line of 1 MB, in UTF-16 positions; a code action on a small document while a 10,000-line German
text (words of /usr/share/dict/ngerman) is checked; "add word" with twenty 10,000-line documents
open; and the server's memory then.

  bench/lsp_speed.py [SERVER] [--large] [--all-problems]
      SERVER defaults to build/default/bin/dictionary-lsp; --large: the long line, the German
      text and the twenty only; --all-problems: with maxProblems 0, every diagnostic published
"""
import glob
import json
import os
import subprocess
import sys
import time

# --all-problems: every diagnostic published (maxProblems 0), not the first thousand.
OPTIONS = {"maxProblems": 0} if "--all-problems" in sys.argv else {}
LISTS = ["/usr/share/dict/" + n for n in
         ("american-english-huge", "american-english-large", "words", "british-english-huge")]


class Client:
    def __init__(self, server):
        self.process = subprocess.Popen([server, "-p", "/tmp/lsp-bench-personal.txt"] + LISTS,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)

    def send(self, message):
        body = json.dumps(message).encode()
        self.process.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.process.stdin.flush()

    def receive(self):
        length = 0
        while True:
            line = self.process.stdout.readline()
            if line in (b"\r\n", b""):
                break
            if line.lower().startswith(b"content-length:"):
                length = int(line.split(b":")[1])
        return json.loads(self.process.stdout.read(length))

    def until(self, wanted):
        while True:
            message = self.receive()
            if wanted(message):
                return message


def published(uri):
    return lambda m: m.get("method") == "textDocument/publishDiagnostics" and \
        m["params"]["uri"] == uri


def document(paths, lines_wanted):
    lines = []
    while len(lines) < lines_wanted:
        for path in paths:
            with open(path, encoding="utf-8", errors="replace") as f:
                lines.extend(f.read().splitlines())
    return "\n".join(lines[:lines_wanted]) + "\n"


def measure(client, uri, language, text, version):
    start = time.perf_counter()
    client.send({"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": {
        "textDocument": {"uri": uri, "languageId": language, "version": version, "text": text}}})
    opened = client.until(published(uri))
    open_time = time.perf_counter() - start
    edits = []
    for k in range(40):
        start = time.perf_counter()
        client.send({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {
            "textDocument": {"uri": uri, "version": version + 1 + k},
            "contentChanges": [{"range": {"start": {"line": 5000, "character": 0},
                                          "end": {"line": 5000, "character": 0}},
                                "text": "x"}]}})
        client.until(published(uri))
        edits.append(time.perf_counter() - start)
    edits.sort()
    print(f"{language:9} 10,000 lines, {len(opened['params']['diagnostics']):5} diagnostics: "
          f"didOpen {open_time * 1000:7.1f} ms; a one-character edit, of 40: median "
          f"{edits[19] * 1000:5.1f} ms, p95 {edits[37] * 1000:5.1f} ms, slowest "
          f"{edits[-1] * 1000:.1f} ms")


def words_of(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return [w for w in f.read().split() if "'" not in w]


def long_line(seed_words):
    """About 1 MB of one line: words of the list, one in six with two letters swapped, and
    now and then one outside the Basic Multilingual Plane, so that UTF-16 and bytes differ."""
    import random
    rng = random.Random(7)
    parts = []
    size = 0
    while size < 1 << 20:
        word = rng.choice(seed_words)
        if len(word) > 3 and rng.random() < 1 / 6:
            k = rng.randrange(len(word) - 1)
            word = word[:k] + word[k + 1] + word[k] + word[k + 2:]
        if rng.random() < 0.02:
            word += " \U0001F600"
        parts.append(word)
        size += len(word.encode()) + 1
    return " ".join(parts)


def rss_of(process):
    with open(f"/proc/{process.pid}/status") as f:
        fields = dict(line.split(":", 1) for line in f)
    return int(fields["VmRSS"].split()[0]) // 1024, int(fields["VmHWM"].split()[0]) // 1024


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
    server = arguments[0] if arguments else "build/default/bin/dictionary-lsp"
    if "--large" in sys.argv:
        measure_large(server)
        return
    client = Client(server)
    start = time.perf_counter()
    client.send({"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"capabilities": {},
                 "initializationOptions": OPTIONS}})
    client.until(lambda m: m.get("id") == 1)
    print(f"initialize, the four lists loaded: {(time.perf_counter() - start) * 1000:.0f} ms")
    client.send({"jsonrpc": "2.0", "method": "initialized", "params": {}})
    prose = document(sorted(glob.glob("/usr/share/common-licenses/*-*")), 10000)
    source = document(sorted(glob.glob("lookup/*.cpp") + glob.glob("query/*.cpp")), 10000)
    measure(client, "file:///prose.txt", "plaintext", prose, 1)
    measure(client, "file:///source.cpp", "cpp", source, 1)
    # A burst: 1,000 edits written at once; the server answers with the last text's diagnostics.
    start = time.perf_counter()
    for k in range(1000):
        client.send({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {
            "textDocument": {"uri": "file:///prose.txt", "version": 100 + k},
            "contentChanges": [{"range": {"start": {"line": k, "character": 0},
                                          "end": {"line": k, "character": 0}},
                                "text": "teh "}]}})
    client.send({"jsonrpc": "2.0", "id": 2, "method": "shutdown"})
    publishes = 0
    last = None
    while True:
        message = client.receive()
        if message.get("id") == 2:
            break
        if published("file:///prose.txt")(message):
            publishes += 1
            last = message
    print(f"a burst of 1,000 edits: {publishes} publications, the last for version "
          f"{last['params']['version']}, {(time.perf_counter() - start) * 1000:.0f} ms in all")
    client.send({"jsonrpc": "2.0", "method": "exit"})
    client.process.wait()
    os.remove("/tmp/lsp-bench-personal.txt")
    measure_large(server)


def open_document(client, uri, text, language="plaintext"):
    client.send({"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": {
        "textDocument": {"uri": uri, "languageId": language, "version": 1, "text": text}}})


def measure_large(server):
    client = Client(server)
    client.send({"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"capabilities": {},
                 "initializationOptions": OPTIONS}})
    client.until(lambda m: m.get("id") == 1)
    client.send({"jsonrpc": "2.0", "method": "initialized", "params": {}})
    line = long_line(words_of("/usr/share/dict/american-english-large"))
    start = time.perf_counter()
    open_document(client, "file:///long-line.txt", line)
    found = client.until(published("file:///long-line.txt"))
    print(f"one line of {len(line.encode()):,} bytes, {len(found['params']['diagnostics']):,} "
          f"unknown words, UTF-16: first diagnostics {time.perf_counter() - start:.2f} s")
    start = time.perf_counter()
    client.send({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {
        "textDocument": {"uri": "file:///long-line.txt", "version": 2},
        "contentChanges": [{"range": {"start": {"line": 0, "character": 10},
                                      "end": {"line": 0, "character": 10}}, "text": "x"}]}})
    client.until(published("file:///long-line.txt"))
    print(f"  a one-character edit in it: {time.perf_counter() - start:.2f} s")

    small = "A small note with a wrod in it.\n"
    open_document(client, "file:///small.txt", small)
    client.until(published("file:///small.txt"))
    import random
    rng = random.Random(3)
    german_words = words_of("/usr/share/dict/ngerman")
    german = "\n".join(" ".join(rng.choice(german_words) for _ in range(10))
                       for _ in range(10000)) + "\n"
    opened = time.perf_counter()
    open_document(client, "file:///german.txt", german)
    time.sleep(0.05)  # the check under way, as when the cursor moves on
    start = time.perf_counter()
    client.send({"jsonrpc": "2.0", "id": 2, "method": "textDocument/codeAction", "params": {
        "textDocument": {"uri": "file:///small.txt"},
        "range": {"start": {"line": 0, "character": 20}, "end": {"line": 0, "character": 24}},
        "context": {"diagnostics": []}}})
    answered = None
    german_published = False
    while answered is None or not german_published:  # in whichever order they come
        message = client.receive()
        if message.get("id") == 2:
            answered = time.perf_counter() - start
        german_published = german_published or published("file:///german.txt")(message)
    print(f"a code action on a small document, sent 50 ms into the check of 10,000 German lines: "
          f"answered in {answered * 1000:.0f} ms; the German text published "
          f"{(time.perf_counter() - opened) * 1000:.0f} ms after its didOpen")

    prose = document(sorted(glob.glob("/usr/share/common-licenses/*-*")), 10000)
    for k in range(20):
        open_document(client, f"file:///prose-{k}.txt",
                      prose.replace("the", f"the zorbl{chr(ord('a') + k)}", 1))
        client.until(published(f"file:///prose-{k}.txt"))
    last = "file:///prose-19.txt"
    client.send({"jsonrpc": "2.0", "id": 3, "method": "textDocument/codeAction", "params": {
        "textDocument": {"uri": last},
        "range": {"start": {"line": 0, "character": 0}, "end": {"line": 0, "character": 0}},
        "context": {"diagnostics": []}}})
    client.until(lambda m: m.get("id") == 3)
    start = time.perf_counter()
    client.send({"jsonrpc": "2.0", "id": 4, "method": "workspace/executeCommand", "params": {
        "command": "dictionary.addWord", "arguments": ["zorblt"]}})
    # Then shutdown, which each server answers once it has published what the word changed.
    client.send({"jsonrpc": "2.0", "id": 5, "method": "shutdown"})
    visible = None
    republished = 0
    while True:
        message = client.receive()
        if message.get("id") == 5:
            break
        if message.get("method") == "textDocument/publishDiagnostics":
            republished += 1
            if message["params"]["uri"] == last and visible is None:
                visible = time.perf_counter() - start
    print(f"\"add word\" with twenty 10,000-line documents open (and the three above): the one in "
          f"view republished after {visible * 1000:.0f} ms; {republished} republished, all "
          f"after {(time.perf_counter() - start) * 1000:.0f} ms")
    rss, peak = rss_of(client.process)
    print(f"memory with twenty-three documents open: {rss} MB (peak {peak} MB)")
    client.send({"jsonrpc": "2.0", "method": "exit"})
    client.process.wait()
    os.remove("/tmp/lsp-bench-personal.txt")


main()
