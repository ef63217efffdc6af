#!/usr/bin/env python3
"""The speller from Python, through ctypes and the C API alone: no mangled name, no C++.

    python3 speller.py LIBRARY LIST WORD...

LIBRARY is libdictionary.so.1 (its path, or its name where the loader finds it)."""
import ctypes
import sys


class Span(ctypes.Structure):
    _fields_ = [("begin", ctypes.c_size_t), ("end", ctypes.c_size_t),
                ("line", ctypes.c_int32), ("column", ctypes.c_int32),
                ("kind", ctypes.c_int32)]


def bind(path):
    lib = ctypes.CDLL(path)
    handle = ctypes.c_void_p
    signatures = {
        "dictionary_version": ([], ctypes.c_char_p),
        "dictionary_speller_create": ([], handle),
        "dictionary_speller_free": ([handle], None),
        "dictionary_speller_message": ([handle], ctypes.c_char_p),
        "dictionary_speller_load_list": ([handle, ctypes.c_char_p], ctypes.c_int32),
        "dictionary_speller_check": ([handle, ctypes.c_char_p, ctypes.c_size_t], ctypes.c_int32),
        "dictionary_speller_suggest": ([handle, ctypes.c_char_p, ctypes.c_size_t,
                                        ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int32],
                                       ctypes.c_int32),
        "dictionary_speller_check_text": ([handle, ctypes.c_char_p, ctypes.c_size_t,
                                           ctypes.POINTER(Span), ctypes.c_size_t],
                                          ctypes.c_int32),
        "dictionary_speller_add_word": ([handle, ctypes.c_char_p, ctypes.c_size_t],
                                        ctypes.c_int32),
    }
    for name, (arguments, result) in signatures.items():
        function = getattr(lib, name)
        function.argtypes = arguments
        function.restype = result
    return lib


def suggest(lib, speller, word):
    raw = word.encode()
    buffer = ctypes.create_string_buffer(310)
    count = lib.dictionary_speller_suggest(speller, raw, len(raw), buffer, len(buffer), 3)
    return [s.decode() for s in buffer.raw.split(b"\0")[:max(count, 0)]]


def main():
    lib = bind(sys.argv[1])
    print("library", lib.dictionary_version().decode())
    speller = lib.dictionary_speller_create()
    if lib.dictionary_speller_load_list(speller, sys.argv[2].encode()) != 0:
        print("cannot load:", lib.dictionary_speller_message(speller).decode(), file=sys.stderr)
        return 2
    for word in sys.argv[3:]:
        raw = word.encode()
        if lib.dictionary_speller_check(speller, raw, len(raw)) == 1:
            print(f"{word}: known")
        else:
            print(f"{word}: unknown; {', '.join(suggest(lib, speller, word))}")
    text = "teh dog sat on teh".encode()
    spans = (Span * 8)()
    found = lib.dictionary_speller_check_text(speller, text, len(text), spans, 8)
    for span in spans[:min(found, 8)]:
        print(f"span {span.line}:{span.column} {text[span.begin:span.end].decode()}")
    lib.dictionary_speller_add_word(speller, b"teh", 3)
    print("teh after adding:", "known" if lib.dictionary_speller_check(speller, b"teh", 3) == 1
          else "unknown")
    lib.dictionary_speller_free(speller)
    return 0


if __name__ == "__main__":
    sys.exit(main())
