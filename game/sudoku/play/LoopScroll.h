#pragma once
// The small adapter through which a recycling list view gets its cells and their data: a data
// bank (the rows), cells that show one row each, and the source that joins them to the
// engine's RecyclingList. The list view makes, pools and reuses the cell objects itself; the
// source fills each cell for its row, routes its taps and moves the list.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"

namespace engine {
class RecyclingList;
class ScrollRect;
}  // namespace engine

// One row of a list's data.
struct LoopListBankData {
    std::any Content;
    std::string UniqueID;
    bool IsEmpty() const { return !Content.has_value() || UniqueID.empty(); }
};

// The rows of a list.
class LoopScrollListBankBase : public engine::Component {
public:
    virtual std::vector<LoopListBankData>& InitLoopListBankDataList() = 0;
    virtual int GetListLength() const = 0;
    virtual LoopListBankData GetLoopListBankData(int index) const = 0;
    virtual const std::vector<LoopListBankData>& GetLoopListBankDatas() const = 0;
    virtual void SetLoopListBankDatas(std::vector<LoopListBankData> newDatas) = 0;
    virtual int GetCellPreferredTypeIndex(int index) const = 0;
    virtual engine::Vector2 GetCellPreferredSize(int index) const = 0;
};

// A cell of a list: shows the row it was given, tells its source when tapped.
class LoopScrollCellBase : public engine::Component {
public:
    engine::Ref<engine::Button> m_Button;  // optional
    int m_IndexID = -1;
    std::string m_UniqueID;
    std::string m_PrefabName;
    std::any m_Content;
    bool m_renameCell = true;
    std::vector<std::function<void()>> m_OnClick_InitOnStart;  // the source's listener
    std::vector<std::function<void()>> m_OnClick_Custom;

    virtual void ScrollCellIndex(int idx, const std::any& content,
                                 const std::string& ClickUniqueID, const std::any& ClickObject);
    virtual void RefreshUI(const std::string& ClickUniqueID, const std::any& ClickContent) {}
    void OnButtonClickCallBack();

    int GetIndexID() const { return m_IndexID; }
    const std::string& GetUniqueID() const { return m_UniqueID; }
    void SetUniqueID(std::string id) { m_UniqueID = std::move(id); }
    void SetPrefabName(std::string name) { m_PrefabName = std::move(name); }
    const std::string& GetPrefabName() const { return m_PrefabName; }
    const std::any& GetContent() const { return m_Content; }
    void SetRenameCell(bool on) { m_renameCell = on; }
};

// Feeds the list view from a bank.
class LoopScrollSourceMulti : public engine::Component {
public:
    using ClickCallback =
        std::function<void(int index, const std::any& content, const std::string& ClickUniqueID)>;

    engine::Ref<engine::RecyclingList> m_scroll;  // the list view
    engine::Ref<LoopScrollListBankBase> m_LoopListBank;
    std::string m_ClickUniqueID;
    std::any m_ClickObject;
    // Lays each full line of cells out right to left, so that rows that run from the end of a
    // sequence to its start read in ascending order along a line.
    bool m_mirrorLines = false;

    void SetOnClick(ClickCallback cb) { m_onClick = std::move(cb); }
    // Takes the bank's rows: the list's count and every visible cell from row 0.
    void RefreshDisplay();
    // Fills the cell object for row idx.
    void ProvideData(engine::SceneObject* cell, int idx);
    void OnButtonScrollIndexCallbackClick(LoopScrollCellBase* cell, int index,
                                          const std::any& content,
                                          const std::string& ClickUniqueID);
    // The cell now showing row idx, or none.
    LoopScrollCellBase* GetScrollIndexCallbackByIndex(int idx) const;
    // Brings row idx into view (its line of cells at the bottom of the view), at once when
    // seconds <= 0, else within that time.
    void ScrollToCell(int idx, float seconds);
    engine::Vector2 PositionFor(int idx) const;
    // The bank row shown at a place of the list view, and the other way round (the same
    // mapping: it only swaps places within a line).
    int RowAt(int place) const;

    void Start() override;
    static void RegisterComponent();

private:
    ClickCallback m_onClick;
};
