#pragma once
// The logic hint on the Minesweeper board: when the player asks for a hint, besides the mine
// the controller marks, the cell logic proves next is framed (green when safe, red when a
// mine), the numbers that prove it are highlighted, and a sentence under or over the board
// says why, in the player's language. When logic proves nothing, the sentence says so and the
// controller's mine is the only mark. The marks go away at the next action on the board or
// the next game.
//
// A component beside MineGrid (same object); it reads the controller's board and never
// changes it. The sentence panel is made from "UI/MineLogicHint" under the page's safe area.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/core/Subscriptions.h"
#include "game/minesweeper/model/MineLogicHint.h"

namespace engine {
class Text;
}

namespace Tessaro {

class MineGrid;

class MineLogicHintView : public engine::Component {
public:
    // The hint shown now, if any.
    const std::optional<MineLogicHint>& Shown() const { return m_hint; }
    // The sentence shown now ("" when none).
    const std::string& Sentence() const { return m_sentence; }
    // The text key of the sentence for a hint (or for none).
    static int SentenceKey(const std::optional<MineLogicHint>& hint);

    void On_ShowHint();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    static void RegisterComponent();

private:
    void Clear();
    void Mark(int x, int y, engine::Color color, float inset, int order);
    void ShowSentence();

    MineGrid* m_grid = nullptr;
    std::optional<MineLogicHint> m_hint;
    std::string m_sentence;
    bool m_showing = false;
    int m_stepsAtHint = 0;
    std::vector<engine::Ref<engine::SceneObject>> m_marks;
    engine::Ref<engine::SceneObject> m_panel;
    Subscriptions m_events;  // the listeners added while enabled
};

}  // namespace Tessaro
