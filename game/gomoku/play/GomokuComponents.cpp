/*
 * Passes one call on to the RegisterComponent of each component class the Gomoku screen uses,
 * including the shared ZoomDrag, so a caller needs none of their headers.
 */
#include "game/gomoku/play/GomokuComponents.h"

#include "game/board/ZoomDrag.h"
#include "game/gomoku/play/GomokuGrid.h"
#include "game/gomoku/play/GomokuPage.h"
#include "game/gomoku/play/NpcDetailDialog.h"
#include "game/gomoku/play/NpcListDialog.h"
#include "game/gomoku/play/NpcListItem.h"

namespace Tessaro {

void GomokuComponents::Register() {
    ZoomDrag::RegisterComponent();
    GomokuGrid::RegisterComponent();
    GomokuPage::RegisterComponent();
    NpcListItem::RegisterComponent();
    NpcListDialog::RegisterComponent();
    NpcDetailDialog::RegisterComponent();
}

}  // namespace Tessaro
