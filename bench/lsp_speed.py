#!/usr/bin/env python3
"""dictionary-lsp timed as an editor meets it, over the 970,943-line concatenation of
american-english-huge, -large, words and british-english-huge (given as four lists): the
diagnostics of a 10,000-line document after didOpen and after a one-character edit, for prose
(the licence texts of /usr/share/common-licenses, repeated) and for a source file (this
project's C++ sources, repeated); then a burst of 1,000 edits, answered once for the last text.

  bench/lsp_speed.py [SERVER]     (default build/default/bin/dictionary-lsp)
"""
import glob
import json
import os
import subprocess
import sys
import time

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
    for k in range(5):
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
          f"didOpen {open_time * 1000:7.1f} ms; a one-character edit {edits[2] * 1000:5.1f} ms "
          f"(median of 5, slowest {edits[-1] * 1000:.1f} ms)")


def main():
    server = sys.argv[1] if len(sys.argv) > 1 else "build/default/bin/dictionary-lsp"
    client = Client(server)
    start = time.perf_counter()
    client.send({"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"capabilities": {}}})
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


main()
