// libFuzzer target: any bytes through the MS-NRBF reader, the record binding of every player
// record, the writer and the JSON form. Nothing may crash, hang or allocate without bound.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Log.h"
#include "engine/serial/NrbfJson.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/serial/Record.h"
#include "game/foundation/data/CalendarData.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/GameProgress.h"
#include "game/foundation/data/PlayerProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace nrbf = engine::nrbf;
    auto graph = nrbf::NrbfReader::Read(std::span<const std::uint8_t>(data, size));
    if (!graph)
        return 0;
    (void)nrbf::FromGraph<Tessaro::PlayerProfile>(*graph);
    (void)nrbf::FromGraph<Tessaro::CalendarData>(*graph);
    (void)nrbf::FromGraph<Tessaro::NpcStatusMap>(*graph);
    (void)nrbf::FromGraph<Tessaro::GameProgress>(*graph);
    auto bytes = nrbf::NrbfWriter::Write(*graph);
    if (!bytes.empty())
        (void)nrbf::NrbfReader::Read(bytes);
    if (auto json = nrbf::NrbfJson::ToJson(*graph))
        (void)nrbf::NrbfJson::FromJson(*json);
    return 0;
}
