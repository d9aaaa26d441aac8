#pragma once
// What every HttpClient transport shares: the form encoding, the address check and the
// client's life (HttpClient.cpp posts through libcurl on a worker thread, HttpClientFetch.cpp
// through the browser's fetch).

#include <string_view>

#include "engine/services/http/HttpClient.h"

namespace engine::http_detail {

// http:// or https://, in any letter case.
bool IsHttpAddress(std::string_view url);

}  // namespace engine::http_detail
