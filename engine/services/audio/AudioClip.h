#pragma once
// A sound found among the resources: its resource path ("Audio/dig") and the file it was
// found in. A plain value; the device that found it keeps whatever it decoded.

#include <filesystem>
#include <string>

namespace engine {

struct AudioClip {
    std::string path;
    std::filesystem::path file;
};

}  // namespace engine
