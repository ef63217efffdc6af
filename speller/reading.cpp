// Reading a file once, whole and within a bound.
#include "reading.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace dict {

namespace {

#if defined(_WIN32)
int openToRead(const char* path) {
    return _open(path, _O_RDONLY | _O_BINARY);
}
int64_t readSome(int descriptor, char* into, size_t most) {
    return _read(descriptor, into, static_cast<unsigned>(most));
}
void closeDescriptor(int descriptor) {
    _close(descriptor);
}
// The size of the regular file open at descriptor, or 0 where it is none or not known.
size_t sizeOfFile(int descriptor) {
    struct _stat64 status = {};
    return _fstat64(descriptor, &status) == 0 && (status.st_mode & _S_IFREG) != 0
               ? static_cast<size_t>(status.st_size)
               : 0;
}
#else
int openToRead(const char* path) {
    return open(path, O_RDONLY | O_CLOEXEC);
}
int64_t readSome(int descriptor, char* into, size_t most) {
    return read(descriptor, into, most);
}
void closeDescriptor(int descriptor) {
    close(descriptor);
}
size_t sizeOfFile(int descriptor) {
    struct stat status = {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
               ? static_cast<size_t>(status.st_size)
               : 0;
}
#endif

// Whether the bytes read so far are still text, as far as the first megabyte tells; `checked`
// of them were looked at before.
bool stillText(const std::vector<char>& bytes, size_t* checked, bool* line_end_seen,
               ReadResult* result) {
    const size_t end = std::min(bytes.size(), TEXT_CHECKED_BYTES);
    if (*checked >= end) {
        return true;
    }
    const char* from = bytes.data() + *checked;
    const void* zero = std::memchr(from, '\0', end - *checked);
    if (zero != nullptr) {
        const char* at = static_cast<const char*>(zero);
        result->zero_byte_line = 1 + std::count(bytes.data(), at, '\n');
        return false;
    }
    *line_end_seen = *line_end_seen || std::memchr(from, '\n', end - *checked) != nullptr;
    *checked = end;
    if (!*line_end_seen && end == TEXT_CHECKED_BYTES) {
        result->zero_byte_line = 0;
        return false;
    }
    return true;
}

// Reads blocks from `next` until it gives none, within the bound and the text check.
template <typename Next>
ReadResult readBlocks(Next next, size_t most, bool check_text, std::vector<char>* bytes) {
    ReadResult result = {READ_DONE, 0, 0};
    bytes->clear();
    size_t checked = 0;
    bool line_end_seen = false;
    std::vector<char> block(size_t{1} << 16);
    for (;;) {
        const int64_t got = next(block.data(), block.size());
        if (got < 0) {
            result.status = READ_FAILED;
            result.error = errno;
            return result;
        }
        if (got == 0) {
            return result;
        }
        if (bytes->size() + static_cast<size_t>(got) > most) {
            result.status = READ_TOO_LARGE;
            return result;
        }
        bytes->insert(bytes->end(), block.data(), block.data() + got);
        if (check_text && !stillText(*bytes, &checked, &line_end_seen, &result)) {
            result.status = READ_NOT_TEXT;
            return result;
        }
    }
}

} // namespace

ReadResult readWholeFile(const char* path, size_t most, bool check_text, std::vector<char>* bytes) {
    const int descriptor = openToRead(path);
    if (descriptor < 0) {
        return {READ_CANNOT_OPEN, errno, 0};
    }
    // The room for a file of known size at once: growing a copy at a time would copy it twice.
    const size_t size = sizeOfFile(descriptor);
    if (size > 0 && size <= most) {
        bytes->reserve(size);
    }
    bool first = true;
    ReadResult result = readBlocks(
        [&](char* into, size_t size) -> int64_t {
            for (;;) {
                const int64_t got = readSome(descriptor, into, size);
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                first = got >= 0 ? false : first;
                return got;
            }
        },
        most, check_text, bytes);
    // A directory opens on some systems and fails at the first read: it cannot be opened as a
    // file of words.
    if (result.status == READ_FAILED && first) {
        result.status = READ_CANNOT_OPEN;
    }
    const int error = errno;
    closeDescriptor(descriptor);
    errno = error;
    return result;
}

ReadResult readWholeStream(std::FILE* file, size_t most, bool check_text,
                           std::vector<char>* bytes) {
    return readBlocks(
        [file](char* into, size_t size) -> int64_t {
            const size_t got = std::fread(into, 1, size, file);
            if (got == 0 && std::ferror(file) != 0) {
                return -1;
            }
            return static_cast<int64_t>(got);
        },
        most, check_text, bytes);
}

} // namespace dict
