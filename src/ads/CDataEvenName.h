/*
 * Holds the analytics event names as compile-time string views, so that senders share one spelling
 * instead of repeating literals. CData itself sends the level start and end names; any of the
 * names can be passed to CData::LogEvent. Each view points to a string literal, which lives for
 * the whole run, so a name can be kept or passed on without copying the text.
 */
#pragma once

#include <string_view>

namespace bs {

// The fixed analytics event names. The names are what the analytics console shows, so they never
// change; every value equals its field's name except C_P_PP.
class CDataEvenName {
 public:
  // The class is only a scope for the constants, so no object of it can be made.
  CDataEvenName() = delete;

  static constexpr std::string_view C_S_PP = "C_S_PP";
  // Here the field name and the sent text part ways: look for "C_P_001" in the analytics data, not
  // for the name used in the code.
  static constexpr std::string_view C_P_PP = "C_P_001";
  static constexpr std::string_view C_Init = "C_Init";
  static constexpr std::string_view C_Start = "C_Start";
  static constexpr std::string_view C_Play = "C_Play";
  static constexpr std::string_view C_Replay = "C_Replay";
  static constexpr std::string_view C_NextLevel = "C_NextLevel";
  static constexpr std::string_view C_ExitPlay = "C_ExitPlay";
  // CData::GameBegin sends this with the parameters "gameType" and "levelID".
  static constexpr std::string_view C_Game_Level_Start = "C_Game_Level_Start";
  // CData::GameEnd sends this with the same two parameters as the start event, plus "result".
  static constexpr std::string_view C_Game_Level_End = "C_Game_Level_End";
  static constexpr std::string_view C_Ad_showAdAnyway = "C_Ad_showAdAnyway";
  static constexpr std::string_view C_Ad_Rewarded_WillDidShow = "C_Ad_Rewarded_WillDidShow";
  // Not the same event as C_Ad_Rewarded_Show_NoAd below: the texts differ, so the two are counted
  // apart. The interstitial names have the same pair.
  static constexpr std::string_view C_Ad_Rewarded_NoAd = "C_Ad_Rewarded_NoAd";
  static constexpr std::string_view C_Ad_Interstitial_NoAd = "C_Ad_Interstitial_NoAd";
  static constexpr std::string_view C_Ad_Banner_WillDidShow = "C_Ad_Banner_WillDidShow";
  static constexpr std::string_view C_Ad_Banner_WillDidHide = "C_Ad_Banner_WillDidHide";
  static constexpr std::string_view C_Ad_Rewarded_Loading = "C_Ad_Rewarded_Loading";
  // The spelling "Succed" is part of the sent text and is shared by the load and show names of all
  // three ad kinds. Correcting it would start a new event and split the counts from the old one.
  // The Rdm and CashOut names below do spell "Success" in full.
  static constexpr std::string_view C_Ad_Rewarded_Load_Succed = "C_Ad_Rewarded_Load_Succed";
  static constexpr std::string_view C_Ad_Rewarded_Load_Error = "C_Ad_Rewarded_Load_Error";
  static constexpr std::string_view C_Ad_Rewarded_Show_Succed = "C_Ad_Rewarded_Show_Succed";
  static constexpr std::string_view C_Ad_Rewarded_Show_Error = "C_Ad_Rewarded_Show_Error";
  static constexpr std::string_view C_Ad_Rewarded_Show_NoAd = "C_Ad_Rewarded_Show_NoAd";
  static constexpr std::string_view C_Ad_Rewarded_Reward = "C_Ad_Rewarded_Reward";
  static constexpr std::string_view C_Ad_Rewarded_Skip = "C_Ad_Rewarded_Skip";
  static constexpr std::string_view C_Ad_Rewarded_Clicked = "C_Ad_Rewarded_Clicked";
  static constexpr std::string_view C_Ad_Rewarded_Close = "C_Ad_Rewarded_Close";
  static constexpr std::string_view C_Ad_Interstitial_Loading = "C_Ad_Interstitial_Loading";
  static constexpr std::string_view C_Ad_Interstitial_Load_Succed = "C_Ad_Interstitial_Load_Succed";
  static constexpr std::string_view C_Ad_Interstitial_Load_Error = "C_Ad_Interstitial_Load_Error";
  static constexpr std::string_view C_Ad_Interstitial_WillDidShow = "C_Ad_Interstitial_WillDidShow";
  static constexpr std::string_view C_Ad_Interstitial_Show_Succed = "C_Ad_Interstitial_Show_Succed";
  static constexpr std::string_view C_Ad_Interstitial_Show_Error = "C_Ad_Interstitial_Show_Error";
  static constexpr std::string_view C_Ad_Interstitial_Show_NoAd = "C_Ad_Interstitial_Show_NoAd";
  static constexpr std::string_view C_Ad_Interstitial_Show_CD = "C_Ad_Interstitial_Show_CD";
  static constexpr std::string_view C_Ad_Interstitial_Clicked = "C_Ad_Interstitial_Clicked";
  static constexpr std::string_view C_Ad_Interstitial_Close = "C_Ad_Interstitial_Close";
  static constexpr std::string_view C_Ad_Banner_Loading = "C_Ad_Banner_Loading";
  static constexpr std::string_view C_Ad_Banner_Load_Succed = "C_Ad_Banner_Load_Succed";
  static constexpr std::string_view C_Ad_Banner_Load_Error = "C_Ad_Banner_Load_Error";
  static constexpr std::string_view C_Ad_Banner_Show_Succed = "C_Ad_Banner_Show_Succed";
  static constexpr std::string_view C_Ad_Banner_Show_Error = "C_Ad_Banner_Show_Error";
  // A separate event from C_Ad_Banner_WillDidHide above; the two names are easy to mix up.
  static constexpr std::string_view C_Ad_Banner_DidHide = "C_Ad_Banner_DidHide";
  // From here on the names have no "C_" prefix, so code that picks events by that prefix would
  // miss them.
  static constexpr std::string_view Rdm_Init = "Rdm_Init";
  static constexpr std::string_view Rdm_Init_Success = "Rdm_Init_Success";
  static constexpr std::string_view Rdm_Init_Fail = "Rdm_Init_Fail";
  static constexpr std::string_view CashOut_Reward_Open = "CashOut_Reward_Open";
  static constexpr std::string_view CashOut_Reward_Get = "CashOut_Reward_Get";
  static constexpr std::string_view CashOut_Reward_Lost = "CashOut_Reward_Lost";
  static constexpr std::string_view CashOut_Food_Items_Begin = "CashOut_Food_Items_Begin";
  static constexpr std::string_view CashOut_Food_Items_Success = "CashOut_Food_Items_Success";
};

}  // namespace bs
