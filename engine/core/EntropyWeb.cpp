// The WebAssembly build only: emscripten 3.1.6's libc++ seeds std::random_device through
// getrandom(), which its libc does not provide; getentropy() (the browser's
// crypto.getRandomValues) does the work, 256 bytes at a time.
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int /*flags*/) {
    auto* out = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < length) {
        const size_t chunk = std::min<size_t>(256, length - done);
        if (getentropy(out + done, chunk) != 0)
            return done > 0 ? static_cast<ssize_t>(done) : -1;
        done += chunk;
    }
    return static_cast<ssize_t>(done);
}
