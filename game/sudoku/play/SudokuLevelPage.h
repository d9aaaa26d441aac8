#pragma once
// The page the Sudoku screen opens on: five catalogues (grades) to choose from and the levels
// of the one shown, with their results, in a recycling list. A tap on an open level plays it
// on the play page, a child page of this one; a saved unfinished game takes the player back
// into its level at once; the first visit asks how experienced the player is.

#include <array>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/foundation/core/EventArgs.h"
#include "game/foundation/core/Subscriptions.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/UIOnOff.h"
#include "game/foundation/ui/UIPage.h"
#include "game/sudoku/play/LoopScroll.h"
#include "proto/SudokuArea.pb.h"

class SudokuLevelListBank;
class SudokuPage;

class SudokuLevelPage : public Tessaro::UIPage {
public:
    static constexpr int kGrades = 5;

    engine::Ref<LoopScrollSourceMulti> m_scrollSource;
    engine::Ref<SudokuLevelListBank> m_listBank;
    std::vector<engine::Ref<Tessaro::UIOnOff>> m_grades;  // one toggle per catalogue
    std::vector<engine::Ref<engine::Text>> m_gradeTexts;  // optional
    engine::Ref<SudokuPage> m_sudokuPage;
    int m_grade = 0;
    std::shared_ptr<const Tessaro::SudokuAreaItem> m_activeArea;

    void On_ClickGrade0() { On_ClickGrade(0); }
    void On_ClickGrade1() { On_ClickGrade(1); }
    void On_ClickGrade2() { On_ClickGrade(2); }
    void On_ClickGrade3() { On_ClickGrade(3); }
    void On_ClickGrade4() { On_ClickGrade(4); }
    void On_ClickGrade(int grade);
    void On_ClickBackButton();
    void On_ClickItem(int index, const std::any& content, const std::string& ClickUniqueID);
    void On_GameProgress();
    void HandleLoctxtUpdate(int eventId, const Tessaro::EventArgs* args);

    void SelectGrade(int grade);
    void RefreshDisplay();
    void OpenLevel(int area, int level);
    void ChangeTitleText();
    void NewPlayer_Step1();
    void Close() override;

    // Levels with a progress entry in the catalogue shown.
    int ProgressCount() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void RegisterComponent();

private:
    void Subscribe();
    void Unsubscribe();
    bool m_subscribed = false;
    engine::Ref<Tessaro::MessageBox> m_firstRunBox;
    Tessaro::Subscriptions m_events;  // the listeners added while enabled
};
