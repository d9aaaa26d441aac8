/*
 * Turns the saved statistics into a flat list of heading and value lines, then lays one template
 * row per line down the content column. Lines does the wording and number formatting from the
 * records it is given; Rebuild fetches those records, clears the old rows and places the new ones.
 * Rebuild runs whenever the page is enabled and again after a confirmed reset, so rows are
 * replaced as a whole and not updated in place.
 */
#include "game/shell/mainpage/StatsPage.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/services/device/Device.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/content/NumericManager.h"
#include "game/content/enLanguage.h"
#include "game/content/ui/TextLanguage.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

namespace {

std::string Tag() {
    // Without a LocManager the tag of KEY_EN is used, so numbers can still be formatted.
    LocManager* loc = LocManager::Instance();
    return TextLanguage::TagOf(loc ? loc->GetLanguage() : KEY_EN);
}

// A missing object, child or Text is passed over silently. Rebuild counts on this when it sets
// "Value" on heading rows, whose template needs only a "Label".
void SetChildText(engine::SceneObject* obj, std::string_view child, const std::string& text) {
    if (engine::SceneObject* c = obj ? obj->FindChild(child) : nullptr)
        if (engine::Text* t = c->GetComponent<engine::Text>())
            t->SetText(text);
}

}  // namespace

std::string StatsPage::Duration(int seconds) {
    if (seconds <= 0)
        return "\u2013";
    // 3725 seconds gives "1:02:05": 3725 / 3600 is 1, 3725 / 60 % 60 is 62 % 60 = 2, and 3725 % 60
    // is 5.
    if (seconds >= 3600)
        return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

std::vector<StatsPage::Line> StatsPage::Lines(
    const PlayerStats& stats, const NpcStatusMap& npcs,
    const std::vector<std::pair<int, std::string>>& names, const DayKey& today) {
    const std::string tag = Tag();
    auto number = [&tag](long long n) { return engine::Device::FormatNumber(n, tag); };
    std::vector<Line> out;
    // Indexed by game number, so the order must follow the numbers in PlayerStats and there must
    // be an entry for each of kGames.
    static constexpr enLanguage kGameNames[] = {KEY_MINESWEEPER, KEY_SUDOKU, KEY_GOMOKU};
    for (int g = 0; g < PlayerStats::kGames; ++g) {
        out.push_back({true, LocManager::T(kGameNames[g]), ""});
        out.push_back({false, LocManager::T(KEY_STATS_PLAYED), number(stats.Played(g))});
        out.push_back({false, LocManager::T(KEY_STATS_WON), number(stats.Won(g))});
        // With no games played the rate is a dash, because 0 percent would read as if games had
        // been lost.
        out.push_back({false, LocManager::T(KEY_STATS_WIN_RATE),
                       stats.Played(g) > 0 ? engine::Device::FormatPercent(stats.WinPercent(g), tag)
                                           : "\u2013"});
        if (g != PlayerStats::kGomoku) {
            out.push_back({false, LocManager::T(KEY_STATS_BEST_TIME), Duration(stats.BestSeconds(g))});
            out.push_back(
                {false, LocManager::T(KEY_STATS_AVERAGE_TIME), Duration(stats.AverageSeconds(g))});
        }
        out.push_back({false, LocManager::T(KEY_STATS_CHALLENGES), number(stats.ChallengesSolved(g))});
        out.push_back({false, LocManager::T(KEY_STATS_STREAK), number(stats.CurrentStreak(g, today))});
        out.push_back({false, LocManager::T(KEY_STATS_BEST_STREAK), number(stats.BestStreak(g))});
        if (g == PlayerStats::kGomoku) {
            bool any = false;
            for (const auto& [id, name] : names) {
                const NpcStatus* s = npcs.Get(id);
                // An opponent without a win or a loss gets no line. The heading waits for the
                // first opponent who has one, so it never stands over an empty list.
                if (!s || s->win + s->lose == 0)
                    continue;
                if (!any)
                    out.push_back({true, LocManager::T(KEY_STATS_OPPONENTS), ""});
                any = true;
                out.push_back({false, name, number(s->win) + " \u2013 " + number(s->lose)});
            }
        }
    }
    return out;
}

void StatsPage::OnEnable() {
    UIPage::OnEnable();
    Rebuild();
}

void StatsPage::Rebuild() {
    engine::SceneObject* content = m_content.get();
    DataManager* data = DataManager::Instance();
    if (!content || !data)
        return;
    for (const auto& child : content->children()) {
        // Hidden before it is destroyed, so an old row can't show among the new ones even if it
        // lingers for a while.
        child->SetActive(false);
        engine::Destroy(child.get());
    }
    std::vector<std::pair<int, std::string>> names;
    // Without a NumericManager the names stay empty, and Lines then leaves out the opponents'
    // section.
    if (NumericManager* numbers = NumericManager::Instance())
        for (const auto& [id, npc] : numbers->GetNpcConfig())
            names.emplace_back(id, LocManager::T(npc->mlocname()));
    float y = 0;
    for (const Line& line : Lines(data->GetStats(), data->GetAllNpcStatus(), names,
                                  DayKey::Of(GlobalStatus::Today()))) {
        engine::SceneObject* row =
            engine::Templates::Instantiate(line.header ? m_headerPrefab : m_rowPrefab, content);
        if (!row) {
            engine::Log::Error(fmt::format("StatsPage: '{}' makes no row",
                                           line.header ? m_headerPrefab : m_rowPrefab));
            return;
        }
        SetChildText(row, "Label", line.label);
        SetChildText(row, "Value", line.value);
        const float h = line.header ? m_headerHeight : m_rowHeight;
        if (auto* rect = row->GetComponent<engine::RectTransform>()) {
            // y is the height used so far, and rows go down by negative offsets: with the default
            // heights the first heading sits at 0, the next rows at -84, -144 and so on.
            rect->SetAnchoredPosition({0.f, -y});
            rect->SetSizeDelta({rect->sizeDelta().x, h});
        }
        y += h;
        row->SetActive(true);
    }
    // The column grows to the sum of the row heights plus a margin of 24, so the scrolled area
    // follows the number of lines.
    if (auto* rect = content->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({rect->sizeDelta().x, y + 24.f});
}

void StatsPage::On_ClickReset() {
    UISound::Click();
    MessageBox* box = CreateFromPrefab<MessageBox>("UI/HelloDialog", true);
    if (!box)
        return;
    // The answer comes later, when the page may be gone. The callback therefore holds a Ref and
    // tests it before rebuilding, while the empty statistics are saved either way.
    engine::Ref<StatsPage> self(this);
    box->SetCallback(0, LocManager::T(KEY_YES), [self] {
        DataManager* data = DataManager::Instance();
        if (!data)
            return;
        data->SaveStats(PlayerStats{});
        if (self)
            self->Rebuild();
    });
    box->SetCallback(1, LocManager::T(KEY_NO), [] {});
    box->Popup(this);
    box->SetText(LocManager::T(KEY_CONFIRM), LocManager::T(KEY_STATS_RESET_ASK));
}

void StatsPage::On_ClickBack() {
    UISound::Click();
    Close();
}

void StatsPage::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<StatsPage>("StatsPage");
    RegisterPageFields(reg);
    reg.Field("m_content", &StatsPage::m_content)
        .Field("m_rowPrefab", &StatsPage::m_rowPrefab)
        .Field("m_headerPrefab", &StatsPage::m_headerPrefab)
        .Field("m_rowHeight", &StatsPage::m_rowHeight)
        .Field("m_headerHeight", &StatsPage::m_headerHeight)
        .Handler("On_ClickReset", &StatsPage::On_ClickReset)
        .Handler("On_ClickBack", &StatsPage::On_ClickBack);
}

}  // namespace Tessaro
