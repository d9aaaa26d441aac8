#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Tessaro {

// A short message floating over the page instead of an error dialog; each lives until its own
// time-out.
class FloatText : public engine::Component {
public:
    // "UI/FloatText", the template every floating text is copied from.
    static inline const std::string m_sharedPrefab = "UI/FloatText";
    engine::Ref<engine::SceneObject> m_obj;  // the layout group holding the text
    engine::Ref<engine::Text> m_text;

    // A copy of the template in "Canvas/UIPages" at local position (0, posY, 0), showing msg in
    // color, destroyed timeout seconds later. None (logged) without the container or template.
    static FloatText* Show(const std::string& msg, engine::Color color, float timeout, float posY);

    static void RegisterComponent();

private:
    void Relayout();
};

}  // namespace Tessaro
