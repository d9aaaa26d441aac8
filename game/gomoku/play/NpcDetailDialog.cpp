/*
 * Shows one opponent at a time and takes the coins or gems for unlocking or challenging it.
 * SetNpcId loads the opponent's row and the player's record, and Display draws them; until a row
 * is loaded, Display and both paying buttons do nothing. Unlocking saves the purchase at once and
 * redraws a little later. A challenge is paid for first and then raised on the event bus after a
 * delay, where GomokuPage picks it up and starts the game.
 */
#include "game/gomoku/play/NpcDetailDialog.h"
#include "game/gomoku/play/NpcListItem.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/content/LocManager.h"
#include "game/content/NumericManager.h"
#include "game/content/enLanguage.h"
#include "game/economy/AnimatedNumber.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/ui/FloatText.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/SpriteManager.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

namespace {

constexpr float kNumberSeconds = 1.0f;
const engine::Color kLit{1, 1, 1, 1};
const engine::Color kDim{0, 0, 0, 0.1254902f};

std::string T(enLanguage key) {
    return LocManager::T(static_cast<int>(key));
}

}  // namespace

// Steps round the table in both directions: of 5 rows, 0 with step -1 gives 4, and 4 with step +1
// gives 0. The second remainder covers steps longer than the table, where the first can be
// negative: index 0, count 3, step -5 gives -2, then 1.
int NpcDetailDialog::WrapIndex(int index, int count, int step) {
    if (count <= 0)
        return 0;
    return ((index + count + step) % count + count) % count;
}

// Loads without drawing, so a dialog already on screen needs Display afterwards, as Move does.
void NpcDetailDialog::SetNpcId(int id) {
    m_npc = NumericManager::Instance()->GetNpcConfig().Find(id);
    m_id = id;
    if (!m_npc) {
        engine::Log::Error(fmt::format("NpcDetailDialog: no opponent {} in the table", id));
        // Replaces the previous opponent's record, so that its unlocked state is not carried over
        // to an id without a row.
        m_status = NpcStatus(id);
        return;
    }
    const NpcStatus* stored = nullptr;
    if (DataManager* data = DataManager::Instance())
        stored = data->GetAllNpcStatus().Get(id);
    // m_status is a copy; changes to it last only once they go through SaveNpcStatus. An opponent
    // with no stored record gets a fresh one.
    m_status = stored ? *stored : NpcStatus(id);
}

// Redraws whenever the dialog is shown, provided SetNpcId has already found a row.
void NpcDetailDialog::OnEnable() {
    UIDialog::OnEnable();
    if (m_npc)
        Display();
}

// In the order they light up. Entries may be null.
std::array<engine::Image*, NpcDetailDialog::kStars> NpcDetailDialog::Stars() const {
    return {m_star0.get(), m_star1.get(), m_star2.get(), m_star3.get(), m_star4.get()};
}

void NpcDetailDialog::Display() {
    if (!m_npc)
        return;
    SpriteManager* sm = SpriteManager::Instance();
    if (m_portrait && sm)
        m_portrait->sprite = sm->GetSprite("npc/" + m_npc->msprite());
    // The description, then the player's record against this opponent.
    SetText(LocManager::T(m_npc->mlocname()),
            LocManager::T(m_npc->mloctext()) + "\n" + NpcListItem::RecordText(m_status));
    ShowBalance();
    // A price of 0 means open to everyone, with no stored unlock needed. On_ClickChallenge makes
    // the same test.
    const bool locked = !m_status.unlocked && m_npc->munlockprice() != 0;
    // The price to unlock is shown only while there is something to unlock (and before its
    // count starts: a hidden number does not count).
    if (m_unlockRow)
        m_unlockRow->SetActive(locked);
    // Each opponent's prices count up from 0, never from the previous opponent's; a number
    // not on screen is set at once.
    auto show = [](AnimatedNumber* n, int value) {
        if (!n)
            return;
        if (n->gameObject()->activeInHierarchy())
            n->Animate(0, value, kNumberSeconds);
        else
            n->SetValue(value);
    };
    show(m_unlockPrice.get(), m_npc->munlockprice());
    show(m_playPrice.get(), m_npc->mplayprice());
    if (m_unlockIcon && sm)
        m_unlockIcon->sprite = sm->GetSprite(m_npc->munlockunit() == "gem" ? "ui/gem" : "ui/coin");
    // Grades 0 to 5 light that many stars; the remainder wraps higher ones, so 6 lights none and 7
    // lights one.
    const int lit = m_npc->mgrade() % 6;
    int i = 0;
    for (engine::Image* star : Stars()) {
        if (star)
            star->color = i < lit ? kLit : kDim;
        // Counts missing stars too, so the others keep their positions.
        ++i;
    }
    // The two buttons exclude each other: unlock while locked, challenge otherwise.
    if (m_btnUnlock)
        m_btnUnlock->SetActive(locked);
    if (m_btnChallenge)
        m_btnChallenge->SetActive(!locked);
}

std::string NpcDetailDialog::BalanceText() {
    DataManager* data = DataManager::Instance();
    if (!data)
        return {};
    auto with = [](enLanguage key, int n) {
        std::string text = T(key);
        // Puts the number in place of the first {0}, which is 3 characters long: \"{0} coins\"
        // with 25 becomes \"25 coins\". A text without the mark is returned unchanged.
        if (auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(n));
        return text;
    };
    const PlayerProfile& profile = data->GetProfile();
    return with(enLanguage::KEY_GOMOKU_COINS, profile.coins) + " · " +
           with(enLanguage::KEY_GOMOKU_GEMS, profile.gems);
}

void NpcDetailDialog::ShowBalance() {
    if (m_balance)
        m_balance->SetText(BalanceText());
}

void NpcDetailDialog::Move(int step) {
    const auto& table = NumericManager::Instance()->GetNpcConfig();
    const int count = static_cast<int>(table.size());
    if (count == 0)
        return;
    // An id that is not in the table counts as the first row, so stepping still leads to a valid
    // opponent.
    int index = 0;
    for (int i = 0; i < count; ++i)
        if (table.at(static_cast<std::size_t>(i)).first == m_id)
            index = i;
    SetNpcId(table.at(static_cast<std::size_t>(WrapIndex(index, count, step))).first);
    Display();
}

void NpcDetailDialog::On_ClickPrev() {
    UISound::Click();
    Move(-1);
}

void NpcDetailDialog::On_ClickNext() {
    UISound::Click();
    Move(+1);
}

void NpcDetailDialog::On_ClickUnlock() {
    UISound::Click();
    if (!m_npc)
        return;
    // Paid once: a second tap before the display catches up finds the opponent unlocked.
    if (m_status.unlocked || m_npc->munlockprice() == 0)
        return;
    const bool gems = m_npc->munlockunit() == "gem";
    // A unit other than gem or coin is refused before anything is taken.
    if (!gems && m_npc->munlockunit() != "coin")
        return;
    DataManager* data = DataManager::Instance();
    if (!data)
        return;
    PlayerProfile& profile = data->GetProfile();
    const int price = m_npc->munlockprice();
    // Having exactly the price is enough. If short, the player is offered the shop and nothing is
    // charged.
    if ((gems ? profile.gems : profile.coins) < price) {
        auto* box = CreateFromPrefab<MessageBox>("UI/MessageBox", true);
        if (!box)
            return;
        box->SetCallback(0, T(enLanguage::KEY_BUY), [] {
            if (UIPage* shop = UIPage::CreateFromPrefab("UI/ShopPage", true))
                shop->Show();
        });
        // Shown before its text is set, the same order GomokuPage uses for its result dialogs.
        box->Popup(this);
        if (gems)
            box->SetText(T(enLanguage::KEY_NO_GEM), T(enLanguage::KEY_NO_GEM_TIPS));
        else
            box->SetText(T(enLanguage::KEY_NO_COIN), T(enLanguage::KEY_NO_COIN_TIPS));
        return;
    }
    if (AudioManager* a = AudioManager::Instance())
        a->CollectCoin();
    (gems ? profile.gems : profile.coins) -= price;
    data->SaveProfile(profile);
    EventBus::ProfileChange.Invoke();
    ShowBalance();
    m_status.id = m_id;
    // Set at once, while the buttons change only with the delayed Display; this is what turns away
    // a second tap in between.
    m_status.unlocked = true;
    data->SaveNpcStatus(m_status);
    if (m_firework) {
        m_firework->SetActive(true);
        // A second unlock during the firework restarts its time, so the earlier stop does not cut
        // it short.
        CancelInvoke(&NpcDetailDialog::StopFirework);
        Invoke(&NpcDetailDialog::StopFirework, kFireworkSeconds);
    }
    if (AudioManager* a = AudioManager::Instance())
        a->Victory();
    CancelInvoke(&NpcDetailDialog::Display);
    // Display draws whatever opponent is loaded by then, so moving on with previous or next during
    // the delay does no harm.
    Invoke(&NpcDetailDialog::Display, kRefreshDelay);
}

void NpcDetailDialog::StopFirework() {
    if (m_firework)
        m_firework->SetActive(false);
}

void NpcDetailDialog::On_ClickChallenge() {
    UISound::Click();
    if (!m_npc)
        return;
    // Paid once: the game is on its way.
    if (IsInvoking(&NpcDetailDialog::RaiseChallenge))
        return;
    if (!m_status.unlocked && m_npc->munlockprice() != 0)
        return;
    DataManager* data = DataManager::Instance();
    if (!data)
        return;
    PlayerProfile& profile = data->GetProfile();
    // Checked before the charge, so a player who is short sees a message and keeps the coins.
    if (profile.coins < m_npc->mplayprice()) {
        FloatText::Show(T(enLanguage::KEY_NO_COIN), kLit, 2.0f, 200.0f);
        return;
    }
    if (AudioManager* a = AudioManager::Instance())
        a->CollectCoin();
    profile.coins -= m_npc->mplayprice();
    data->SaveProfile(profile);
    EventBus::ProfileChange.Invoke();
    // Kept apart from m_id, because previous and next can change that during the delay; the game
    // must be against the opponent that was paid for.
    m_pendingChallenge = m_id;
    Invoke(&NpcDetailDialog::RaiseChallenge, kChallengeDelay);
}

void NpcDetailDialog::RaiseChallenge() {
    // The coins are already taken at this point, and the handler in GomokuPage does not charge
    // again.
    EventBus::ChallengeNpc.Invoke(m_pendingChallenge);
}

void NpcDetailDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<NpcDetailDialog>("NpcDetailDialog");
    // Registers the fields shared by dialogs before this dialog's own.
    RegisterDialogFields(reg);
    reg.Field("m_portrait", &NpcDetailDialog::m_portrait)
        .Field("m_unlockPrice", &NpcDetailDialog::m_unlockPrice)
        .Field("m_playPrice", &NpcDetailDialog::m_playPrice)
        .Field("m_unlockIcon", &NpcDetailDialog::m_unlockIcon)
        .Field("m_star0", &NpcDetailDialog::m_star0)
        .Field("m_star1", &NpcDetailDialog::m_star1)
        .Field("m_star2", &NpcDetailDialog::m_star2)
        .Field("m_star3", &NpcDetailDialog::m_star3)
        .Field("m_star4", &NpcDetailDialog::m_star4)
        .Field("m_btnUnlock", &NpcDetailDialog::m_btnUnlock)
        .Field("m_btnChallenge", &NpcDetailDialog::m_btnChallenge)
        .Field("m_unlockRow", &NpcDetailDialog::m_unlockRow)
        .Field("m_balance", &NpcDetailDialog::m_balance)
        .Field("m_firework", &NpcDetailDialog::m_firework)
        .Handler("On_ClickPrev", &NpcDetailDialog::On_ClickPrev)
        .Handler("On_ClickNext", &NpcDetailDialog::On_ClickNext)
        .Handler("On_ClickUnlock", &NpcDetailDialog::On_ClickUnlock)
        .Handler("On_ClickChallenge", &NpcDetailDialog::On_ClickChallenge);
}

}  // namespace Tessaro
