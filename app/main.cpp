#include "engine/core/Log.h"

int main(int argc, char** argv) {
    engine::Log::Info("Tessaro: no screen is playable yet");
    return 0;
}
