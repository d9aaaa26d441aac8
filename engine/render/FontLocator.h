#pragma once
// Where the font library finds the file of a font family: fontconfig on the desktop
// (FontLocatorFontconfig.cpp), the fonts bundled with the page in the browser
// (FontLocatorBundled.cpp).

#include <string>

namespace engine {

// Fills file (and the face index inside a collection) for the family in the weight asked
// for; false, leaving both untouched, when it is not there.
bool LocateFontFile(const char* family, bool bold, std::string& file, int& index);
// A language is about to be shown: a locator whose fonts arrive on demand (the browser's)
// starts getting the faces it needs; the font library reloads once they are there.
void PrepareFontsFor(const std::string& languageTag);
// Frees what the locator holds (at process exit).
void ReleaseFontLocator();

}  // namespace engine
