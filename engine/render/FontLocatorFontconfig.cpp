/*
 * Asks fontconfig for the closest installed font to a family and weight, and accepts the answer
 * only if it really is that family.
 */
#include "engine/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <string_view>

#include "engine/core/Log.h"

namespace engine {

bool LocateFontFile(const char* family, bool bold, std::string& file, int& index) {
    if (!FcInit()) {
        Log::Error("font library: fontconfig could not be initialised");
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions have to be applied before FcFontMatch for the match to follow the user's
    // configuration.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match) {
        FcChar8* path = nullptr;
        FcChar8* got = nullptr;
        int found = 0;
        // FcFontMatch offers a nearest font even when the family is not installed, so the name is
        // compared. The weight is not: a family without a bold cut may answer with another one.
        FcPatternGetString(match, FC_FAMILY, 0, &got);
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && got &&
            std::string_view(reinterpret_cast<const char*>(got)) == family) {
            FcPatternGetInteger(match, FC_INDEX, 0, &found);
            // Copied here because path points into match, which is destroyed below.
            file = reinterpret_cast<const char*>(path);
            index = found;
        }
        FcPatternDestroy(match);
    }
    return !file.empty();
}

void PrepareFontsFor(const std::string&) {}  // every installed font is at hand

void ReleaseFontLocator() {
    FcFini();
}

}  // namespace engine
