/*
 * Replaces the global resource loader with a lookup in a map for as long as the object lives, and
 * puts the previous loader back on destruction. Paths that were not stored count as missing.
 */
#pragma once
// In-memory resources for the content tests: tables and texts by resource path.

#include <map>
#include <string>

#include "game/content/ContentResources.h"

namespace content_testing {

class FakeResources {
public:
    FakeResources() {
        // The installed lambda holds a pointer to this object, so the object must stay at its
        // address; copying is therefore deleted below.
        previous_ = Tessaro::ContentResources::SetLoader(
            [this](const std::string& path) -> std::optional<Tessaro::ContentResource> {
                auto it = files_.find(path);
                if (it == files_.end())
                    return std::nullopt;
                return it->second;
            });
    }
    ~FakeResources() { Tessaro::ContentResources::SetLoader(std::move(previous_)); }
    FakeResources(const FakeResources&) = delete;
    FakeResources& operator=(const FakeResources&) = delete;

    template <typename Message>
    void PutTable(const std::string& name, const Message& table) {
        // Adds the folder that table names lack, whereas the other methods take the full path.
        files_["CsvBin/" + name] = {true, table.SerializeAsString()};
    }
    void PutBytes(const std::string& path, std::string bytes) { files_[path] = {true, bytes}; }
    void PutPicture(const std::string& path) { files_[path] = {false, "\x89PNG"}; }
    void Remove(const std::string& path) { files_.erase(path); }

private:
    Tessaro::ContentResources::Loader previous_;
    std::map<std::string, Tessaro::ContentResource> files_;
};

}  // namespace content_testing
