/*
 * Forwards a button click to the audio manager, and does nothing when there is none.
 */
#include "game/foundation/ui/UISound.h"

#include "game/foundation/settings/AudioManager.h"

namespace Tessaro {

void UISound::Click() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Click();
}

}  // namespace Tessaro
