/*
 * Loads protobuf tables and stores their rows by row type and integer id. Init opens the asset
 * bundles and sets up localization once. LoadTable fetches the bytes, checks them against the
 * expected row type through reflection, and publishes the rows only at the end. GetData then looks
 * a table up by row type name.
 */
#include "game/content/GameRes.h"

#include <fmt/format.h>
#include <google/protobuf/descriptor.h>

#include "engine/core/Log.h"
#include "game/content/AssetBundleMgr.h"
#include "game/content/ContentResources.h"
#include "game/content/LocManager.h"

namespace Tessaro {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

void GameRes::Init() {
    // Without an instance nothing is marked as done, so a later call can still initialize.
    GameRes* self = Instance();
    if (!self || self->isInited)
        return;
    AssetBundleMgr::InitlizeAssetBundle();
    self->Initlize();
    self->isInited = true;
}

void GameRes::Initlize() {
    if (LocManager* loc = LocManager::Instance())
        loc->Initlize();
}

// Returns a pointer into the store, not a copy, or null for a row type that was not loaded.
const GameRes::AnyRowTable* GameRes::GetData(const std::string& rowType) const {
    auto it = tables_.find(rowType);
    return it == tables_.end() ? nullptr : &it->second;
}

bool GameRes::LoadTable(Message& table, const std::string& rowType, const std::string& path,
                        const std::string& keyName, bool mergeSameKey, bool fromBundle) {
    std::optional<ContentResource> res;
    if (fromBundle) {
        if (auto bytes = AssetBundleMgr::GetAssetObject(AssetBundleMgr::kTable, path))
            res = ContentResource{true, std::move(*bytes)};
    } else {
        // Only resources get the "CsvBin/" prefix; a bundle asset is looked up by the bare path.
        res = ContentResources::Load("CsvBin/" + path);
    }
    if (!res) {
        engine::Log::Error(path + " is not exist !!!");
        return false;
    }
    if (!res->isBytes) {
        engine::Log::Warning("LoadData " + path + " Error !!!  Please Check FileName!!!");
        return false;
    }

    // A damaged table is refused whole: nothing of it reaches the store.
    const FieldDescriptor* list = table.GetDescriptor()->FindFieldByNumber(1);
    // The table message must hold its rows in field number 1, as a repeated message whose short
    // name equals rowType. Checking this before parsing catches a mismatched table and row type.
    if (!list || !list->is_repeated() || list->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE ||
        list->message_type()->name() != rowType) {
        engine::Log::Error(fmt::format("LoadData {}: {} is not a table of {}", path,
                                       table.GetDescriptor()->name(), rowType));
        return false;
    }
    if (!table.ParseFromString(res->bytes)) {
        engine::Log::Error(fmt::format("LoadData {}: the table cannot be decoded", path));
        return false;
    }
    // The key field is found by name at run time, so renaming it in the schema makes the load fail
    // here.
    const FieldDescriptor* key = list->message_type()->FindFieldByName(keyName);
    if (!key || key->is_repeated() ||
        (key->cpp_type() != FieldDescriptor::CPPTYPE_INT32 &&
         key->cpp_type() != FieldDescriptor::CPPTYPE_UINT32 &&
         key->cpp_type() != FieldDescriptor::CPPTYPE_INT64)) {
        engine::Log::Error(
            fmt::format("LoadData {}: {} has no integer key field {}", path, rowType, keyName));
        return false;
    }

    auto found = tables_.find(rowType);
    // Rows are gathered in a local table. When merging, it starts as a copy of the stored one;
    // otherwise the new rows replace the old table entirely.
    AnyRowTable rows;
    if (mergeSameKey && found != tables_.end())
        rows = found->second;

    const auto* refl = table.GetReflection();
    const int count = refl->FieldSize(table, list);
    for (int i = 0; i < count; ++i) {
        const Message& row = refl->GetRepeatedMessage(table, list, i);
        const auto* rowRefl = row.GetReflection();
        int id = 0;
        switch (key->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                id = rowRefl->GetInt32(row, key);
                break;
            case FieldDescriptor::CPPTYPE_UINT32:
                id = static_cast<int>(rowRefl->GetUInt32(row, key));
                break;
            default:
                // Ids are int, so a 64-bit key must fit in 32 bits: 4294967297 would become 1.
                id = static_cast<int>(rowRefl->GetInt64(row, key));
                break;
        }
        // The row belongs to the caller's table message, so the store keeps its own copy. New
        // creates an empty message of the same concrete type.
        std::shared_ptr<Message> copy(row.New());
        copy->CopyFrom(row);
        rows.Set(id, std::move(copy));
    }
    // The only write to the store; every failure above returns earlier and leaves the previous
    // rows in place.
    tables_[rowType] = std::move(rows);
    return true;
}

}  // namespace Tessaro
