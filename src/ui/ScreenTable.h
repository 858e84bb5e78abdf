// ScreenTable — the one list of the game's screens. A row is a screen: its identifier (UI_ID;
// the rows are in the order of the identifiers' values), the name of its template ("UI/" +
// name), the class the template carries, the layout function that builds it (src/scenes) and
// what closing it does: Keep (hidden, the same object opens again) or Destroy (the next opening
// makes a fresh copy).
//
//   SCREEN(Id, "TemplateName", Class, Layout, Keep | Destroy)
//   UNOPENED(Id, "TemplateName")   an identifier no flow opens: it has no template
//
// Each layer expands the list with the columns it may name (an argument a macro does not use is
// never compiled): ui/UI_ID.h the identifiers, their names, template names and what closing
// does; scenes/GameTemplates.cpp the classes and layouts, which only it can see. Adding a screen
// is adding its row here (with its class, its layout and their includes in GameTemplates.cpp).
//
// Why a screen is kept or destroyed:
//   - The shop, the event notice, the challenge result and both offers are kept because a video
//     continuation (or the level flow's hand-over of the announced level) runs on AdsManager
//     after the advert and acts on the screen, which must outlive its close.
//   - The gameplay screen is prepared again for every level (Setup restores the magnifier
//     button); the menu is opened after every level and listens to the cash only while open;
//     the settings, the save code and the challenge list are opened again and again; the
//     tutorials and the rating prompt are shown once per profile and kept like the rest.
//   - The chest is kept too: each opening turns its cards face down again (UI_Chest::Setup).
//     The daily gift is made afresh on each opening, as once the calendar has wrapped to its
//     first slot the days to come must look untouched again.
#pragma once

// clang-format off
#define EQ_SCREEN_TABLE(SCREEN, UNOPENED)                                                        \
    SCREEN(GamePlay,      "Canvas_GamePlay",     UI_GamePlay,         LayoutGamePlay,         Keep)    \
    SCREEN(BlockRaycast,  "Popup_BlockRaycast",  UI_BlockRaycast,     LayoutBlockRaycast,     Keep)    \
    SCREEN(MainMenu,      "Canvas_MainMenu",     UI_MainMenu,         LayoutMainMenu,         Keep)    \
    SCREEN(Shop,          "Popup_Shop",          UI_Shop,             LayoutShop,             Keep)    \
    SCREEN(Challenge,     "Popup_Challenge",     UI_Challenge,        LayoutChallenge,        Keep)    \
    SCREEN(Setting,       "Popup_Setting",       UI_Setting,          LayoutSetting,          Keep)    \
    SCREEN(Event,         "Popup_Event",         UI_Event,            LayoutEvent,            Keep)    \
    SCREEN(Victory,       "Popup_Victory",       UI_Victory,          LayoutVictory,          Keep)    \
    SCREEN(ChallengeGame, "Popup_ChallengeGame", UI_ChallengeGame,    LayoutChallengeGame,    Keep)    \
    SCREEN(CashAds,       "Popup_CashAds",       UI_CashAds,          LayoutCashAds,          Keep)    \
    UNOPENED(Reward,      "Popup_Reward")                                                            \
    UNOPENED(GetMoves,    "Popup_GetMoves")                                                          \
    SCREEN(Fail,          "Popup_Fail",          UI_Fail,             LayoutFail,             Keep)    \
    SCREEN(Chest,         "Popup_Chest",         UI_Chest,            LayoutChest,            Keep)    \
    SCREEN(Tutorial_1,    "Canvas_Tutorial_1",   UI_Tutorial_1,       LayoutTutorial_1,       Keep)    \
    SCREEN(OnlyChance,    "Popup_OnlyChance",    UI_GetNowOnlyChance, LayoutGetNowOnlyChance, Keep)    \
    SCREEN(DailyGift,     "Popup_DailyGift",     UI_DailyGift,        LayoutDailyGift,        Destroy) \
    SCREEN(RateUs,        "Popup_RateUs",        UI_RateUs,           LayoutRateUs,           Keep)    \
    SCREEN(Tutorial_2,    "Canvas_Tutorial_2",   UI_Tutorial_2,       LayoutTutorial_2,       Keep)    \
    SCREEN(SaveCode,      "Popup_SaveCode",      UI_SaveCode,         LayoutSaveCode,         Keep)
// clang-format on
