// Reading what users hand the speller: a file or a stream read once, whole, within a bound, so
// that a pipe, a FIFO or a list that grows while it is read are read like any file, and a
// device that never ends (/dev/zero) is refused instead of filling memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace dict {

enum ReadStatus : int32_t {
    READ_DONE,
    READ_CANNOT_OPEN, // error says why; a directory is one
    READ_FAILED,      // a read failed: error says why
    READ_TOO_LARGE,   // more bytes than the bound
    READ_NOT_TEXT,    // a zero byte, or no line end, in the first megabyte
};

// The bytes of text files: at most this many bytes are read of a word list, a personal list and a
// commonness file.
constexpr size_t MOST_LIST_BYTES = size_t{256} << 20;
constexpr size_t MOST_PERSONAL_BYTES = size_t{64} << 20;
constexpr size_t MOST_COMMONNESS_BYTES = size_t{64} << 20;

// The first megabyte of a text file holds no zero byte and a line end at least.
constexpr size_t TEXT_CHECKED_BYTES = size_t{1} << 20;

struct ReadResult {
    int32_t status;         // ReadStatus
    int error;              // errno of a failure to open or read
    int64_t zero_byte_line; // READ_NOT_TEXT: the line of the first zero byte, from 1; 0 when the
                            // first megabyte holds no line end
};

// Reads the file at path whole into bytes (replacing what they held), at most `most` bytes; the
// text check is made only where check_text is set. Read by the system's calls, not a C stream,
// so that a thread may read while another ends the process.
ReadResult readWholeFile(const char* path, size_t most, bool check_text, std::vector<char>* bytes);

// The same from a stream open for reading in binary mode, read to its end.
ReadResult readWholeStream(std::FILE* file, size_t most, bool check_text, std::vector<char>* bytes);

} // namespace dict
