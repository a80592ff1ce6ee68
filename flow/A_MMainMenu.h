/*
 * Holds the menu's scene references as public members, its choices as statics and its button
 * handlers as public methods. The statics outlive the menu object, which lets the next scene read
 * the chosen mode and level. Handlers that differ only in a name, a model or a number share
 * private helpers such as SelectCharacter, EnableBig and ScaleStatBars, so shared behaviour is
 * changed there once.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Vector2.h"
#include "platform/kits/VideoPlayer.h"
#include "platform/ui/UI.h"

namespace game {

/// The main menu's controller: the character carousel and its purchase, the close-up
/// characters, the mode panel, the level-select screens, the first-run quality choice and the
/// menu's sounds, links and ads. The choices reach the open world through the statics below.
class A_MMainMenu : public engine::MonoBehaviour {
public:
    A_MMainMenu();

    // Filled in by Awake and empty before that, so code that may run earlier has to check it.
    static inline engine::Ref<A_MMainMenu> Instance;
    /// The character the carousel shows: 0 "Vevur", 1 "VoriRuze".
    static inline int myplayercount = 0;
    /// Story mode: the story scheduler runs in the open world.
    static inline bool IsLevelFromMainmenu = false;
    /// Free roam: the training school runs in the open world.
    static inline bool IsLevelFromMainmenu_TS = false;
    // Picked by LevelSelection; the _TS twin below is picked by LevelSelection_TS.
    static inline int LevelNumber = 0;
    static inline int LevelNumber_TS = 0;
    static inline bool isFirstAO_Showed = false;

    // Coins taken for the second character; a balance equal to the price is enough.
    static constexpr int kCharacterPrice = 5000;
    static constexpr const char* kFirstTimeKey = "FirstTime";
    // Holds 1 once the second character is bought and 0 while it is still for sale.
    static constexpr const char* kCharacterKey = "Character";
    static constexpr const char* kOpenWorldScene = "OpenWorld";

    // Stays active after SelectCharacter, with only its alpha fading to 0;
    // EnableCharacterSelection fades it back in.
    engine::Ref<engine::CanvasGroup> characterSelectionGroup;
    engine::Ref<engine::GameObject> GunsSelectionPanel;
    engine::Ref<engine::CanvasGroup> bigCharacterPanel;
    engine::Ref<engine::GameObject> vevurCharacter;
    engine::Ref<engine::GameObject> meganCharacter;
    // The model last opened by EnableBig; nothing in this class clears it when the close-up is
    // left.
    engine::Ref<engine::GameObject> currentSelectedCharacter;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClip nextButton;
    engine::AudioClip backButton;
    engine::AudioClip panelOpen;
    // The carousel models for positions 0 and 1; playerswitch shows one and hides the other.
    engine::Ref<engine::GameObject> vevur;
    engine::Ref<engine::GameObject> spider;
    // The gun lists playerswitch hands to GunsSelection, so that the gun screen matches the
    // character shown.
    std::vector<engine::Ref<engine::GameObject>> vevurGuns;
    std::vector<engine::Ref<engine::GameObject>> spiderGuns;
    // The first three entries are the stat bars, in the order of ScaleStatBars' arguments; empty
    // entries are skipped.
    std::vector<engine::Ref<engine::Image>> myslider;
    // Seconds a stat bar takes to reach its new width.
    float tweentime = 0.5f;
    engine::Ref<engine::GameObject> players;
    // True from the moment OffPlayersInStore hides the models until OnPlayersInStore shows them
    // again.
    bool isStore = false;
    engine::Ref<engine::Toggle> checkCutscene;
    engine::Ref<engine::GameObject> VideoObj;
    engine::Ref<kits::VideoPlayer> vPlayer;
    engine::Ref<engine::GameObject> ExitDialog;
    engine::Ref<engine::GameObject> settingsPanel;
    std::vector<engine::Ref<engine::GameObject>> MeshesInCanvas;
    engine::Ref<engine::GameObject> SelectBtn;
    engine::Ref<engine::GameObject> BuyBtn;
    engine::Ref<engine::GameObject> PriceChar;
    engine::Ref<engine::GameObject> successMsg;
    engine::Ref<engine::GameObject> notEnoughMsg;
    engine::Ref<engine::GameObject> modeSelection;
    engine::Ref<engine::GameObject> bigCharacterSelection;
    engine::Ref<engine::GameObject> textMsgCoins;
    engine::Ref<engine::GameObject> textMsgCoinsStore;
    engine::Ref<engine::GameObject> RewardCoinsPanel;
    engine::Ref<engine::GameObject> SelectBtnLevels;
    engine::Ref<engine::GameObject> SelectBtnLevels_TS;
    // The marker of the level button picked last, empty until the first pick;
    // DeselectLevelSelection moves it back.
    engine::Ref<engine::RectTransform> rectBtn;
    engine::Ref<engine::GameObject> LevelSelectioPanel;
    engine::Ref<engine::GameObject> LevelSelectionPanel_TS;
    /// Store addresses opened by RateUS and MoreApps.
    std::string rateUsUrl;
    std::string moreAppsUrl;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    // Carousel and purchase.
    void playerswitch();
    void playerSelectfun();
    void BuyCharacters();
    void tweenfun();
    void tweenfun2();
    void OnCoinsAdd();
    void OnCoinsAddInStore();
    void OffPlayersInStore();
    void OnPlayersInStore();
    void playeron();
    void playeroff() {}
    void DontShowAPPOpen() {}

    // Choosing a character.
    void SelectVevur();
    void SelectVoriRuze();
    void SelectMegan();
    void ActiveModeSelection();
    void EnableBigVevur();
    void EnableBigMegan();
    void EnableCharacterSelection();
    void BackFromGuns();
    void GoBack();

    // Starting the game.
    void StartGame();
    void TurnOnVideo();
    void TurnOffVideo();
    void CutScenePlay();
    void LevelSelection(int levelNo);
    void LevelSelection_TS(int levelNo);
    void DeselectLevelSelection();
    void LoadGameplay();

    // Settings, overlays, ads, links and sounds.
    void SetQuality_OneTime();
    void ToggleState_MeshesInCanvas(bool state);
    void ShowAd();
    void ShowInter();
    void ShowExtraAd();
    void Log_FB_Event(const std::string& s);
    void RateUS();
    void MoreApps();
    void PrivacyPolicy();
    void NextButtonAudio();
    void BackButtonAudio();
    void PanelOpenAudio();

    /// Marker positions of a level button: picked and not.
    static constexpr engine::Vector2 kMarkerPicked{-3.0f, -15.9f};
    static constexpr engine::Vector2 kMarkerIdle{-18.0f, -15.9f};

private:
    // The delay is in seconds and starts together with the one-second fade-out, not after it.
    void SelectCharacter(const std::string& name, float modePanelDelay);
    void ShowCarouselButtons(bool owned);
    void ScaleStatBars(float a, float b, float c);
    void EnableBig(engine::GameObject* model);
    void MarkSelectedLevelButton();
    void PlayOneShot(const engine::AudioClip& clip);
    engine::Routine LoadSucessMsg();
    engine::Routine LoadNotEnoughMsg();

    // A new static needs a line here, or it would keep its value through a reset. A LevelNumber of
    // 7, for example, is 0 again afterwards.
    static inline engine::ResetHook resetStatics{[] {
        Instance.Reset();
        myplayercount = 0;
        IsLevelFromMainmenu = false;
        IsLevelFromMainmenu_TS = false;
        LevelNumber = 0;
        LevelNumber_TS = 0;
        isFirstAO_Showed = false;
    }};
};

}  // namespace game
