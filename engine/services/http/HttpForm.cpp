/*
 * Builds form bodies, screens addresses by their scheme and manages the client's abandoned flag,
 * created false on construction and set by the destructor for a post still under way.
 */
#include "engine/services/http/HttpForm.h"

#include <cctype>

namespace engine {

namespace http_detail {

bool IsHttpAddress(std::string_view url) {
    // Only url is lowered, so p must be given in lower case.
    auto starts = [&](std::string_view p) {
        if (url.size() < p.size())
            return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i])
                return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace http_detail

HttpClient::HttpClient() : HttpClient(Timeouts{}) {}

HttpClient::HttpClient(Timeouts timeouts)
    : timeouts_(timeouts), abandoned_(std::make_shared<std::atomic<bool>>(false)) {}

HttpClient::~HttpClient() {
    // The flag is shared, so a running post can still read it afterwards.
    abandoned_->store(true);
}

std::string HttpClient::EncodeForm(const std::vector<FormField>& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    auto encode = [](std::string& out, const std::string& s) {
        for (unsigned char c : s) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                out.push_back(static_cast<char>(c));
            } else {
                out.push_back('%');
                // The high four bits, then the low four: é is the UTF-8 bytes C3 A9 and becomes
                // %C3%A9; a space becomes %20, not '+'.
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 15]);
            }
        }
    };
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out.push_back('&');
        encode(out, fields[i].name);
        out.push_back('=');
        encode(out, fields[i].value);
    }
    return out;
}

}  // namespace engine
