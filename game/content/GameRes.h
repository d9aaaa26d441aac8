#pragma once
// GameRes: the store of configuration tables. A table is one encoded message under
// "CsvBin/NAME" whose field 1 repeats its rows; loading it indexes the rows by their integer
// key and keeps them, by row type, for the life of the process. Because the store is keyed by
// the row type, loading a second table of the same row type replaces the first (the language
// text tables do this one after another).

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <google/protobuf/message.h>

#include "game/content/RowTable.h"
#include "game/foundation/core/QelSingleton.h"

namespace Tessaro {

// A process-wide singleton (QelSingleton): GameRes::Instance()->LoadData<...>(...).
class GameRes : public QelSingleton<GameRes> {
public:
    using AnyRowTable = RowTable<google::protobuf::Message>;

    // Once per process: opens the asset bundles, then Initlize(). Later calls do nothing.
    static void Init();
    // Brings up the localization (LocManager::Initlize).
    void Initlize();

    // Loads "CsvBin/" + strTablePath as a Table message whose rows are Row, keyed by the
    // integer field strKeyName. Answers false, with a log line, when the table is missing,
    // of the wrong kind or cannot be decoded; the store is then unchanged.
    template <typename Table, typename Row>
    bool LoadData(const std::string& strTablePath, const std::string& strKeyName = "mID",
                  bool mergeSameKey = false, bool fromBundle = false) {
        Table table;
        return LoadTable(table, Row::descriptor()->name(), strTablePath, strKeyName,
                         mergeSameKey, fromBundle);
    }

    // A copy of the stored rows of type Row (the rows themselves are shared), or none when no
    // table of that row type was loaded.
    template <typename Row>
    std::optional<RowTable<Row>> GetData() const {
        const AnyRowTable* stored = GetData(Row::descriptor()->name());
        if (!stored)
            return std::nullopt;
        RowTable<Row> copy;
        for (const auto& [key, row] : *stored)
            copy.Set(key, std::static_pointer_cast<const Row>(row));
        return copy;
    }

    // The stored rows of a row type by its name ("GomokuNpcItem"), or null.
    const AnyRowTable* GetData(const std::string& rowType) const;

    bool isInited = false;

private:
    bool LoadTable(google::protobuf::Message& table, const std::string& rowType,
                   const std::string& path, const std::string& keyName, bool mergeSameKey,
                   bool fromBundle);

    std::map<std::string, AnyRowTable> tables_;
};

}  // namespace Tessaro
