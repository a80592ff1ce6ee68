/*
 * Runs the main menu from its first frame to the loading of the open world scene. The carousel
 * keeps its position in myplayercount; playerswitch changes it together with the model, guns, stat
 * bars and buttons, and playerSelectfun turns it into a character name for MGameManager. Picking a
 * character fades the selection out and opens the mode panel through a delayed Invoke. The mode
 * flags and level numbers are statics, so they are still there after the scene changes.
 */
#include "flow/A_MMainMenu.h"

#include "flow/GunsSelection.h"
#include "flow/MGameManager.h"
#include "flow/QualityByRAM.h"
#include "flow/VehicleSelection.h"
#include "flow/Wallet.h"
#include "flow/coinsmanger.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Tween.h"
#include "platform/os/SystemServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"
#include "player_vehicles/Equip.h"
#include "services/AdsManager.h"

namespace game {

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

void SetActive(GameObject* go, bool active) {
    if (go)
        go->SetActive(active);
}

// A new fade replaces one still running on the same panel (a quick back and forth).
void Fade(engine::CanvasGroup* group, float alpha, float seconds) {
    if (!group)
        return;
    kits::Tween::Kill(group);
    kits::Tween::Fade(group, alpha, seconds);
}

}  // namespace

// The strings handed to Invoke below, "ActiveModeSelection" and "ShowInter", are among the names
// registered here, so a renamed method needs both places changed.
A_MMainMenu::A_MMainMenu() {
    RegisterMethod("playerswitch", &A_MMainMenu::playerswitch);
    RegisterMethod("playerSelectfun", &A_MMainMenu::playerSelectfun);
    RegisterMethod("BuyCharacters", &A_MMainMenu::BuyCharacters);
    RegisterMethod("tweenfun", &A_MMainMenu::tweenfun);
    RegisterMethod("tweenfun2", &A_MMainMenu::tweenfun2);
    RegisterMethod("OnCoinsAdd", &A_MMainMenu::OnCoinsAdd);
    RegisterMethod("OnCoinsAddInStore", &A_MMainMenu::OnCoinsAddInStore);
    RegisterMethod("OffPlayersInStore", &A_MMainMenu::OffPlayersInStore);
    RegisterMethod("OnPlayersInStore", &A_MMainMenu::OnPlayersInStore);
    RegisterMethod("playeron", &A_MMainMenu::playeron);
    RegisterMethod("playeroff", &A_MMainMenu::playeroff);
    RegisterMethod("DontShowAPPOpen", &A_MMainMenu::DontShowAPPOpen);
    RegisterMethod("SelectVevur", &A_MMainMenu::SelectVevur);
    RegisterMethod("SelectVoriRuze", &A_MMainMenu::SelectVoriRuze);
    RegisterMethod("SelectMegan", &A_MMainMenu::SelectMegan);
    RegisterMethod("ActiveModeSelection", &A_MMainMenu::ActiveModeSelection);
    RegisterMethod("EnableBigVevur", &A_MMainMenu::EnableBigVevur);
    RegisterMethod("EnableBigMegan", &A_MMainMenu::EnableBigMegan);
    RegisterMethod("EnableCharacterSelection", &A_MMainMenu::EnableCharacterSelection);
    RegisterMethod("BackFromGuns", &A_MMainMenu::BackFromGuns);
    RegisterMethod("GoBack", &A_MMainMenu::GoBack);
    RegisterMethod("StartGame", &A_MMainMenu::StartGame);
    RegisterMethod("TurnOnVideo", &A_MMainMenu::TurnOnVideo);
    RegisterMethod("TurnOffVideo", &A_MMainMenu::TurnOffVideo);
    RegisterMethod("CutScenePlay", &A_MMainMenu::CutScenePlay);
    RegisterMethod("DeselectLevelSelection", &A_MMainMenu::DeselectLevelSelection);
    RegisterMethod("LoadGameplay", &A_MMainMenu::LoadGameplay);
    RegisterMethod("SetQuality_OneTime", &A_MMainMenu::SetQuality_OneTime);
    RegisterMethod("ShowAd", &A_MMainMenu::ShowAd);
    RegisterMethod("ShowInter", &A_MMainMenu::ShowInter);
    RegisterMethod("ShowExtraAd", &A_MMainMenu::ShowExtraAd);
    RegisterMethod("RateUS", &A_MMainMenu::RateUS);
    RegisterMethod("MoreApps", &A_MMainMenu::MoreApps);
    RegisterMethod("PrivacyPolicy", &A_MMainMenu::PrivacyPolicy);
    RegisterMethod("NextButtonAudio", &A_MMainMenu::NextButtonAudio);
    RegisterMethod("BackButtonAudio", &A_MMainMenu::BackButtonAudio);
    RegisterMethod("PanelOpenAudio", &A_MMainMenu::PanelOpenAudio);
}

// --- menu start --------------------------------------------------------------------------------

void A_MMainMenu::Awake() {
    Instance = this;
}

void A_MMainMenu::OnEnable() {
    // The position is static and would otherwise keep its value from an earlier visit to the menu.
    myplayercount = 0;
    if (PlayerPrefs::GetInt(kCharacterKey) == 1)
        ShowCarouselButtons(true);
}

void A_MMainMenu::Start() {
    // The time scale is global, so a pause left by an earlier scene would otherwise carry over
    // into the menu.
    engine::Time::SetTimeScale(1.0f);
    if (AdsManager::Instance) {
        AdsManager::Instance->ShowAdaptiveBanner();
        AdsManager::Instance->HideRectBanners();
    }
    // Only the presence of the key is tested here, so the stored 99 just marks that the first run
    // is over. It is written before the quality choice, which therefore runs once per set of saved
    // preferences.
    if (!PlayerPrefs::HasKey(kFirstTimeKey)) {
        PlayerPrefs::SetInt(kFirstTimeKey, 99);
        SetQuality_OneTime();
    }
}

void A_MMainMenu::SetQuality_OneTime() {
    // The panel's own start-up applies the stored settings; the row written here follows.
    SetActive(settingsPanel, true);
    // The tick is 1 from RAM level 3 up. For quality, a level below 3 gives 0, 3 and 4 give 1, 5
    // gives 2, and 6 or more keeps the initial 3. RAM level 4, for example, stores tick 1 and sets
    // quality 1.
    const int ram = QualityByRAM::RAM_Level;
    PlayerPrefs::SetInt("ticks", ram > 2 ? 1 : 0);
    int level = 3;
    if (ram < 3)
        level = 0;
    else if (ram <= 4)
        level = 1;
    else if (ram == 5)
        level = 2;
    engine::QualitySettings::SetQualityLevel(level);
}

void A_MMainMenu::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        SetActive(ExitDialog, true);
}

void A_MMainMenu::OnApplicationFocus(bool focused) {
    // Regaining focus forces normal speed, so the menu does not stay frozen if time was stopped
    // while the app was away.
    if (focused)
        engine::Time::SetTimeScale(1.0f);
}

// --- carousel and purchase ---------------------------------------------------------------------

void A_MMainMenu::ShowCarouselButtons(bool owned) {
    SetActive(SelectBtn, owned);
    SetActive(BuyBtn, !owned);
    SetActive(PriceChar, !owned);
}

// Flips between the two characters: 1 goes back to 0, and any other value goes to 1. The model,
// the gun screen's animator and gun list, the bars and the buttons change together, so a change to
// one branch usually needs its counterpart in the other.
void A_MMainMenu::playerswitch() {
    GunsSelection* guns = GunsSelection::Instance.Get();
    if (myplayercount == 1) {
        engine::Debug::Log("one running");
        SetActive(spider, false);
        SetActive(vevur, true);
        if (guns) {
            guns->myAnimator = vevur ? vevur->GetComponentInChildren<kits::Animator>(true) : nullptr;
            guns->Guns = vevurGuns;
        }
        myplayercount = 0;
        tweenfun();
        // Character 0 has no purchase key and always counts as owned.
        ShowCarouselButtons(true);
        return;
    }
    engine::Debug::Log("zero running");
    myplayercount = 1;
    SetActive(vevur, false);
    SetActive(spider, true);
    if (guns) {
        guns->myAnimator = spider ? spider->GetComponentInChildren<kits::Animator>(true) : nullptr;
        guns->Guns = spiderGuns;
    }
    tweenfun2();
    // Character 1 depends on the stored flag: 1 offers the select button, 0 the buy button with
    // its price, and any other value leaves the buttons as they are.
    const int owned = PlayerPrefs::GetInt(kCharacterKey);
    if (owned == 1)
        ShowCarouselButtons(true);
    else if (owned == 0)
        ShowCarouselButtons(false);
}

void A_MMainMenu::ScaleStatBars(float a, float b, float c) {
    const float targets[] = {a, b, c};
    // Both limits matter: there are three targets, and the scene may supply fewer bars. With two
    // bars only a and b are used, and bars past the third are not touched.
    for (std::size_t i = 0; i < 3 && i < myslider.size(); ++i) {
        if (!myslider[i])
            continue;
        engine::Transform* bar = myslider[i]->transform();
        // A quick switch would otherwise leave two tweens pulling the same bar to different
        // widths.
        kits::Tween::Kill(bar);
        kits::Tween::ScaleX(bar, targets[i], tweentime);
    }
}

void A_MMainMenu::tweenfun() {
    ScaleStatBars(0.8f, 0.35f, 0.75f);
}

void A_MMainMenu::tweenfun2() {
    ScaleStatBars(0.65f, 0.8f, 0.6f);
}

void A_MMainMenu::BuyCharacters() {
    // A balance of exactly 5000 is enough and 4999 is not.
    if (Wallet::Balance() > kCharacterPrice - 1) {
        // The character and its price are stored together, so a crash cannot keep one without the other.
        {
            // The character and its price reach the store together or not at all.
            engine::PrefsTransaction purchase;
            PlayerPrefs::SetInt(kCharacterKey, 1);
            Wallet::Deduct(kCharacterPrice);
        }
        ShowCarouselButtons(true);
        if (coinsmanger::Instance)
            coinsmanger::Instance->UpdateCoins();
        StartCoroutine(LoadSucessMsg());
        return;
    }
    // Too few coins: nothing is deducted, and the reward coins panel opens instead.
    OnCoinsAddInStore();
}

engine::Routine A_MMainMenu::LoadSucessMsg() {
    SetActive(successMsg, true);
    // Real time keeps the message up for two seconds even if the time scale is zero.
    co_await engine::WaitForSecondsRealtime(2.0f);
    SetActive(successMsg, false);
}

engine::Routine A_MMainMenu::LoadNotEnoughMsg() {
    SetActive(notEnoughMsg, true);
    co_await engine::WaitForSecondsRealtime(2.0f);
    SetActive(notEnoughMsg, false);
}

void A_MMainMenu::OnCoinsAdd() {
    SetActive(textMsgCoins, true);
    SetActive(textMsgCoinsStore, false);
}

void A_MMainMenu::OnCoinsAddInStore() {
    SetActive(textMsgCoins, false);
    SetActive(textMsgCoinsStore, true);
    SetActive(RewardCoinsPanel, true);
    OffPlayersInStore();
}

void A_MMainMenu::OffPlayersInStore() {
    // The models are hidden only if the selection screen is switched on. isStore remembers that,
    // so OnPlayersInStore brings them back only after a hide made here.
    if (characterSelectionGroup && characterSelectionGroup->gameObject()->activeSelf()) {
        isStore = true;
        SetActive(players, false);
    }
}

void A_MMainMenu::OnPlayersInStore() {
    if (isStore) {
        isStore = false;
        SetActive(players, true);
    }
}

void A_MMainMenu::playeron() {
    SetActive(players, true);
}

void A_MMainMenu::playerSelectfun() {
    // Any position but 1 selects Vevur, in line with playerswitch.
    if (myplayercount == 1)
        SelectVoriRuze();
    else
        SelectVevur();
    PlayerPrefs::SetInt("IsTutorialPlayed", 1);
    SetActive(GunsSelectionPanel, false);
    // The gun set only picks the event name here; an index outside 0 to 2 logs nothing.
    switch (game::Equip::m_ItemSetIndex) {
        case 0:
            Log_FB_Event("MP5_Selected");
            break;
        case 1:
            Log_FB_Event("Assault_Rifle_Selected");
            break;
        case 2:
            Log_FB_Event("Sniper_Rifle_Selected");
            break;
        default:
            break;
    }
}

// --- choosing a character ----------------------------------------------------------------------

void A_MMainMenu::SelectCharacter(const std::string& name, float modePanelDelay) {
    // The name is handed over before the check, so a missing template is logged but does not stop
    // the selection.
    MGameManager::Instance().playerName = name;
    if (!engine::Resources::Load(name)) {
        // The open world falls back to its default character rather than starting with none.
        engine::Debug::LogError("No character template named '" + name + "'; the open world will spawn " +
                                std::string("Vevur") + " instead");
    }
    NextButtonAudio();
    Fade(characterSelectionGroup, 0.0f, 1.0f);
    // The delay runs alongside the one-second fade: with 1.0 the mode panel opens about when the
    // selection has faded out, with 0 while the fade is still starting.
    Invoke("ActiveModeSelection", modePanelDelay);
}

void A_MMainMenu::SelectVevur() {
    SelectCharacter("Vevur", 0.0f);
}

void A_MMainMenu::SelectVoriRuze() {
    SelectCharacter("VoriRuze", 1.0f);
}

void A_MMainMenu::SelectMegan() {
    SelectCharacter("Megan", 1.0f);
}

void A_MMainMenu::ActiveModeSelection() {
    PanelOpenAudio();
    SetActive(modeSelection, true);
}

// Swaps the selection screen for the close-up of one character. The ad is due after 1.1 s, just
// past the end of the panel's 1.0 s fade.
void A_MMainMenu::EnableBig(GameObject* model) {
    SetActive(model, true);
    currentSelectedCharacter = model;
    if (characterSelectionGroup)
        characterSelectionGroup->gameObject()->SetActive(false);
    if (bigCharacterPanel) {
        bigCharacterPanel->gameObject()->SetActive(true);
        Fade(bigCharacterPanel, 1.0f, 1.0f);
    }
    Invoke("ShowInter", 1.1f);
}

void A_MMainMenu::EnableBigVevur() {
    EnableBig(vevurCharacter);
}

void A_MMainMenu::EnableBigMegan() {
    EnableBig(meganCharacter);
}

void A_MMainMenu::EnableCharacterSelection() {
    if (!characterSelectionGroup)
        return;
    characterSelectionGroup->gameObject()->SetActive(true);
    // The running fade has to be killed before the alpha is set, or its next step would overwrite
    // the zero. SelectCharacter leaves the group active but transparent, so the fade below is also
    // what makes it visible again.
    kits::Tween::Kill(characterSelectionGroup.Get());
    characterSelectionGroup->SetAlpha(0.0f);
    Fade(characterSelectionGroup, 1.0f, 1.0f);
}

void A_MMainMenu::BackFromGuns() {
    // A gun left selected while still locked must not be carried out of the gun screen.
    const int set = game::Equip::m_ItemSetIndex;
    // Set 0 needs no key. With set 2 selected and its gun key not stored as 1, the selection falls
    // back to 0.
    if (set != 0 && PlayerPrefs::GetInt(VehicleSelection::GunKey(set)) != 1)
        game::Equip::m_ItemSetIndex = 0;
    SetActive(GunsSelectionPanel, false);
    if (characterSelectionGroup)
        characterSelectionGroup->gameObject()->SetActive(true);
    SetActive(players, true);
}

void A_MMainMenu::GoBack() {
    SetActive(modeSelection, false);
    BackButtonAudio();
}

// --- starting the game -------------------------------------------------------------------------

void A_MMainMenu::StartGame() {
    NextButtonAudio();
    engine::SceneManager::LoadScene(kOpenWorldScene);
}

void A_MMainMenu::TurnOnVideo() {
    PlayerPrefs::SetInt("IsVideoPlayed", 1);
    TurnOffVideo();
}

// Also the story mode's way into the game: A_ModeSelection::NextScene gets here through
// TurnOnVideo. The clip is dropped and the video object hidden before the scene load is requested.
void A_MMainMenu::TurnOffVideo() {
    if (vPlayer) {
        vPlayer->gameObject()->SetActive(false);
        vPlayer->clip.clear();
    }
    SetActive(VideoObj, false);
    engine::SceneManager::LoadScene(kOpenWorldScene);
}

void A_MMainMenu::CutScenePlay() {
    PlayerPrefs::SetInt("IsGameStarted", 1);
}

void A_MMainMenu::MarkSelectedLevelButton() {
    // Relies on the pressed level button being the event system's current selection and on its
    // first child being the marker. With no selection or no child, rectBtn keeps its earlier
    // marker.
    GameObject* selected = engine::EventSystem::currentSelectedGameObject();
    if (!selected || selected->transform()->childCount() == 0)
        return;
    rectBtn = engine::RectTransform::Of(selected->transform()->GetChild(0)->gameObject());
    rectBtn->SetAnchoredPosition(kMarkerPicked);
}

void A_MMainMenu::LevelSelection(int levelNo) {
    IsLevelFromMainmenu = true;
    LevelNumber = levelNo;
    SetActive(SelectBtnLevels, true);
    MarkSelectedLevelButton();
}

void A_MMainMenu::LevelSelection_TS(int levelNo) {
    IsLevelFromMainmenu_TS = true;
    LevelNumber_TS = levelNo;
    SetActive(SelectBtnLevels_TS, true);
    MarkSelectedLevelButton();
}

void A_MMainMenu::DeselectLevelSelection() {
    // Moves the last picked marker from x -3 back to x -18, with y staying at -15.9; before the
    // first pick there is nothing to move.
    if (rectBtn)
        rectBtn->SetAnchoredPosition(kMarkerIdle);
}

void A_MMainMenu::LoadGameplay() {
    SetActive(LevelSelectioPanel, false);
    engine::SceneManager::LoadScene(kOpenWorldScene);
}

// --- overlays, ads, links and sounds -----------------------------------------------------------

void A_MMainMenu::ToggleState_MeshesInCanvas(bool state) {
    for (auto& mesh : MeshesInCanvas)
        SetActive(mesh, state);
}

void A_MMainMenu::ShowAd() {
    if (AdsManager::Instance)
        AdsManager::Instance->ShowInterstitialAd();
}

void A_MMainMenu::ShowInter() {
    ShowAd();
}

void A_MMainMenu::ShowExtraAd() {
    if (AdsManager::Instance && AdsManager::Instance->showExtraAds)
        AdsManager::Instance->ShowInterstitialAd();
}

void A_MMainMenu::Log_FB_Event(const std::string& s) {
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event(s);
}

void A_MMainMenu::RateUS() {
    os::SystemServices::OpenURL(rateUsUrl);
}

void A_MMainMenu::MoreApps() {
    os::SystemServices::OpenURL(moreAppsUrl);
}

void A_MMainMenu::PrivacyPolicy() {
    // The menu's policy link has no address; opening nothing is what the player gets.
}

void A_MMainMenu::PlayOneShot(const engine::AudioClip& clip) {
    // A missing source or an empty clip means silence, so each menu sound is optional.
    if (audioSource && clip)
        audioSource->PlayOneShot(clip);
}

void A_MMainMenu::NextButtonAudio() {
    PlayOneShot(nextButton);
}

void A_MMainMenu::BackButtonAudio() {
    PlayOneShot(backButton);
}

void A_MMainMenu::PanelOpenAudio() {
    PlayOneShot(panelOpen);
}

}  // namespace game
