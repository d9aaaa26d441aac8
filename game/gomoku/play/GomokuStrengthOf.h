#pragma once
// The computer player's strength of an opponent row: its look-ahead columns, or for a row
// without them (no mWidth) the strength of its mSkill.

#include "game/gomoku/model/GomokuPlayer.h"
#include "proto/GomokuNpc.pb.h"

namespace Tessaro {

inline GomokuStrength GomokuStrengthOf(const GomokuNpcItem& npc) {
    if (npc.mwidth() <= 0)
        return GomokuStrength::FromSkill(npc.mskill());
    GomokuStrength s;
    s.depth = npc.mdepth();
    s.width = npc.mwidth();
    s.nodes = npc.mnodes();
    s.vcfNodes = npc.mvcfnodes();
    s.vctNodes = npc.mvctnodes();
    s.missFour = npc.mmissfour();
    s.missThree = npc.mmissthree();
    s.attack = npc.mattack();
    s.spread = npc.mspread();
    return s;
}

}  // namespace Tessaro
