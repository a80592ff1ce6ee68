/*
 * Checks how coins are granted, spent and added in the menu, in the open world and through the
 * wallet functions themselves. The balance is the "coins" entry in PlayerPrefs, so a test writes
 * that entry, makes a change and reads it back, often together with the text on screen. The same
 * spending cases run against both the open world and the menu, and WalletLimits covers the ends of
 * the int range.
 */
#include <limits>

#include "flow/Wallet.h"
#include "flow/coinsmanger.h"
#include "platform/audio/AudioListener.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UIQuery.h"
#include "tests/flow/OpenWorldFixture.h"

using namespace engine;
using game::coinsmanger;

namespace {

class MenuWallet : public ContentTest {};

TEST_F(MenuWallet, FirstLaunchGrantsCoinsAndVolumeOnce) {
    Load("MainMenu");
    Frame();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("myotp"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(UIQuery::Find<Text>("coin")->text(), "1000$");

    // Both values differ from the first-launch ones, so a second grant on the next load would
    // show.
    PlayerPrefs::SetInt("coins", 40);
    PlayerPrefs::SetFloat("volume", 0.3f);
    Load("MainMenu");
    Frame();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40) << "no second grant";
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    EXPECT_EQ(UIQuery::Find<Text>("coin")->text(), "40$");
}

// One payment from a balance of 500; left is the balance expected afterwards.
struct SpendCase {
    int amount;
    bool paid;
    int left;
};

class Spending : public OpenWorldTest, public testing::WithParamInterface<SpendCase> {};

TEST_P(Spending, PaysOnlyWhatTheBalanceCovers) {
    const SpendCase& c = GetParam();
    PlayerPrefs::SetInt("coins", 500);
    EXPECT_EQ(gc().SpendCoins(c.amount), c.paid);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), c.left);
    EXPECT_EQ(gc().NotEnoughCoinsToast->activeSelf(), !c.paid);
    // The balance was written straight to PlayerPrefs, which does not touch the label. After a
    // refusal it therefore still shows its old 0$.
    EXPECT_EQ(gc().coin->text(), c.paid ? std::to_string(c.left) + "$" : "0$")
        << "refreshed only by a payment";
}

TEST_P(Spending, TheMenuWalletPaysTheSameWay) {
    const SpendCase& c = GetParam();
    // Has to be set before the menu loads, or the first-launch grant would replace the 500 coins.
    PlayerPrefs::SetInt("myotp", 1);
    PlayerPrefs::SetInt("coins", 500);
    Load("MainMenu");
    Frame();
    EXPECT_EQ(coinsmanger::Instance->SpendCoins(c.amount), c.paid);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), c.left);
    EXPECT_EQ(coinsmanger::Instance->NotEnoughCoinsToast->activeSelf(), !c.paid);
}

// The whole balance may be spent, and one coin more is refused. A price of 0 counts as a payment,
// so no toast appears and the label is refreshed.
INSTANTIATE_TEST_SUITE_P(Amounts, Spending,
                         testing::Values(SpendCase{500, true, 0}, SpendCase{499, true, 1},
                                         SpendCase{501, false, 500}, SpendCase{0, true, 500}));

TEST_F(OpenWorldTest, AddCoinsHasNoLowerBoundAndShowsTheMoneyEffect) {
    PlayerPrefs::SetInt("coins", 300);
    gc().AddCoins(-500);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), -200);
    EXPECT_EQ(gc().coin->text(), "-200$");
    EXPECT_TRUE(gc().MoneyEffect->activeSelf());
    gc().AddCoins(1200);
    EXPECT_EQ(gc().coin->text(), "1000$");
}

TEST_F(OpenWorldTest, CoinVideosDoNothingWithoutTheMonetizationLayer) {
    PlayerPrefs::SetInt("coins", 300);
    UIQuery::FindButton("EarnCashOnRV")->Press();
    // Gives a reward that arrives late the time to show up.
    Advance(1);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 300);
}

}  // namespace

namespace {

struct WalletCase {
    const char* what;
    int balance;
    // A plain function pointer, so the lambdas in the cases cannot capture anything.
    void (*change)();
    int left;
    bool error;
};

class WalletLimits : public GameTest, public testing::WithParamInterface<WalletCase> {};

TEST_P(WalletLimits, TheBalanceNeitherWrapsNorTakesNegativeGifts) {
    const WalletCase& c = GetParam();
    PlayerPrefs::SetInt("coins", c.balance);
    c.change();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), c.left) << c.what;
    EXPECT_EQ(log.ContainsFragment("refuses a negative amount"), c.error) << c.what;
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// 2147483600 + 100 would pass the top by 53, and kMin + 10 - 500 would pass the bottom by 490;
// both stop at the limit. The tests are named by index because the descriptions hold spaces, which
// test names do not allow.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalletLimits,
    testing::Values(
        WalletCase{"a day's reward on a nearly full wallet stops at the top", 2147483600,
                   [] { game::Wallet::Add(100); }, kMax, false},
        WalletCase{"a full wallet stays full", kMax, [] { game::Wallet::Add(kMax); }, kMax, false},
        WalletCase{"a negative add is refused", 300, [] { game::Wallet::Add(-500); }, 300, true},
        WalletCase{"a negative payment is no gift", 300, [] { EXPECT_FALSE(game::Wallet::Spend(-500)); }, 300,
                   true},
        WalletCase{"a deduction has no lower bound", 100, [] { game::Wallet::Deduct(500); }, -400, false},
        WalletCase{"... but stops at the bottom", kMin + 10, [] { game::Wallet::Deduct(500); }, kMin, false}),
    [](const testing::TestParamInfo<WalletCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(OpenWorldTest, OpenWorldCoinsStopAtTheTopOfTheRange) {
    PlayerPrefs::SetInt("coins", 2147483600);
    gc().AddCoins(500);
    EXPECT_EQ(gc().coin->text(), "2147483647$");
    // The negation of kMin does not fit in an int, so this is the hardest negative amount to take.
    // From a full wallet, 2147483647 - 2147483648 leaves -1.
    gc().AddCoins(kMin);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), -1) << "a negative amount still takes coins";
}

}  // namespace
