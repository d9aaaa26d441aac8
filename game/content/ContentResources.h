#pragma once
// Where the content finds its resources: "CsvBin/NAME" (encoded tables) and "TextFile/NAME"
// (puzzle texts), shipped with the application. The game reads them through the engine's
// resources; a test may put a loader of its own in their place.

#include <functional>
#include <optional>
#include <string>

namespace Tessaro {

struct ContentResource {
    // True for a data resource (raw bytes or text); false for a resource of another kind
    // (a picture or a sound) found under the same path.
    bool isBytes = true;
    std::string bytes;
};

class ContentResources {
public:
    using Loader = std::function<std::optional<ContentResource>(const std::string& path)>;

    // The resource at `path`, or none when there is no such resource.
    static std::optional<ContentResource> Load(const std::string& path);

    // Replaces the loader; an empty loader restores the engine's resources. Returns the
    // previous one.
    static Loader SetLoader(Loader loader);
};

}  // namespace Tessaro
