#pragma once
// The golden MS-NRBF files written by .NET's BinaryFormatter, with their manifests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nrbf_test {

std::filesystem::path GoldenDir();
// Every golden file, as a path relative to GoldenDir() ("golden/profile_new.dat").
std::vector<std::string> GoldenFiles();
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
nlohmann::json Manifest(const std::string& relative);
std::vector<std::uint8_t> Golden(const std::string& relative);

}  // namespace nrbf_test
