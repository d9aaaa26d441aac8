/*
 * Makes random identifiers and checks their spelling. New fills 16 bytes from the kernel, trying
 * getrandom first and the device file second, and hands them to Format, which sets the fixed bits
 * and writes the text. Both fill helpers loop until the whole buffer is filled, since one call may
 * return fewer bytes than asked.
 */
#include "game/foundation/settings/RandomIdentifier.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/Log.h"

namespace Tessaro {
namespace {

bool FillFromGetrandom(std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::getrandom(data, size, 0);
        if (n < 0) {
            // A signal interrupted the call before any bytes came; data and size are unchanged, so
            // the same request is repeated.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FillFromUrandom(std::uint8_t* data, std::size_t size) {
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = true;
    while (size > 0) {
        ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file counts as failure too; without that, a read returning 0 would loop forever.
        // The break still reaches the close below.
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    ::close(fd);
    return ok;
}

}  // namespace

std::optional<std::string> RandomIdentifier::New() {
    std::array<std::uint8_t, 16> bytes{};
    // The second source starts again at the first byte, overwriting anything a failed first
    // attempt left.
    if (!FillFromGetrandom(bytes.data(), bytes.size()) &&
        !FillFromUrandom(bytes.data(), bytes.size())) {
        engine::Log::Error("random identifier: the system gives no random bytes");
        return std::nullopt;
    }
    return Format(bytes);
}

std::string RandomIdentifier::Format(std::array<std::uint8_t, 16> bytes) {
    // The high half becomes 4 and the low half stays random: 0xe7 becomes 0x47.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    // Only the top two bits are fixed, so this byte's first digit is 8, 9, a or b: 0xff becomes
    // 0xbf.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Two digits per byte put the hyphens at text positions 8, 13, 18 and 23, the ones
        // IsWellFormed expects.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0x0f];
    }
    return id;
}

bool RandomIdentifier::IsWellFormed(std::string_view id) {
    if (id.size() != 36)
        return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        char c = id[i];
        bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // Upper-case digits are refused, and the version and variant digits are not checked.
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

}  // namespace Tessaro
