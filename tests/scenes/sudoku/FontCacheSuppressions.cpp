// The font library keeps its fonts, shaping faces and the font configuration for the life of
// the process (engine/render/FontLibrary.cpp), so the leak checker of the sanitizer run sees
// them still allocated at exit. These are the only allocations it is told to overlook.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libfreetype.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:libSDL2_ttf-2.0.so\n";
}
